// OBSERVER.DAT, read as the choice of the second site reads it, in both
// languages (the first byte picks one). Dropping the list gives back every
// byte the reading charged to the memory budget.

#include "config/observer_list_file.h"
#include "config/read_reporter.h"
#include "fuzz/fuzz_input.h"
#include "platform/heap.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool english = size > 0 && (data[0] & 1);
  Heap heap;
  const std::size_t before = heap.LargestFreeBlock();
  ObserverList list;
  const auto problem =
      ReadObserverText(fuzz::Text(data, size), list, heap, SilentReporter(), english);
  if (problem) fuzz::Require(!problem->report.empty(), "a problem has its report");
  fuzz::Require(list.entries.size() <= static_cast<std::size_t>(kMaxObservers),
                "the list stays within its size");
  for (const ObserverEntry& entry : list.entries)
    fuzz::Require(entry.name.size() <= 25, "a name holds at most 25 characters");
  DropObserverList(list, heap);
  fuzz::Require(heap.LargestFreeBlock() == before, "dropping the list frees what it took");
  return 0;
}
