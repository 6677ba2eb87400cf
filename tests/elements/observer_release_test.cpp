// Short of memory, a new element entry gives up the observer list first, and
// the memory the list held counts as free again.

#include <gtest/gtest.h>

#include "config/observer_list_file.h"
#include "elements/element_file.h"
#include "platform/headless.h"
#include "state/program_files.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

TEST(ObserverRelease, DroppedListMakesRoomForTheEntry) {
  HeadlessPlatform headless;
  ProgramState state;
  // A loaded list of 2000 sites holds 76000 bytes of the heap.
  state.observers.state = ObserverListState::kLoaded;
  state.observers.entries.resize(kMaxObservers);
  const std::size_t free = kObserverReleaseReserve - 1;
  headless.heap.SetLargestFreeBlock(free);

  ASSERT_TRUE(NewElementEntry(state, headless.heap, 1));
  EXPECT_EQ(state.observers.state, ObserverListState::kNotLoaded);
  EXPECT_TRUE(state.observers.entries.empty());
  EXPECT_EQ(headless.heap.LargestFreeBlock(),
            free + kMaxObservers * kObserverEntryBytes - sizeof(ElementSet));
}

}  // namespace
}  // namespace satwatch
