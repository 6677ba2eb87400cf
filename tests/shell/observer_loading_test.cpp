/*
 * Tests LoadObserverList against a headless platform whose directory holds the OBSERVER.DAT file,
 * written by each test. Poll hooks run while the loader waits for input, and they sample the
 * screen, the status line and the colours. They also push keys, either to dismiss the error window
 * or to cancel with Esc. After each load the tests check the list's state, its entries, the heap
 * and that the screen is restored.
 */
#include "shell/sites/observer_loading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/observer_entries.h"
#include "config/fatal_error.h"
#include "config/observer_list_file.h"
#include "platform/headless.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// The heap's largest free block at the start, checked again after a cancel to show that all memory
// was given back.
constexpr std::size_t kBudget = 1000000;

class ObserverLoading : public ::testing::Test {
 protected:
  ObserverLoading() { headless.heap.SetLargestFreeBlock(kBudget); }

  // Binary mode writes the text byte for byte, with no change to the line endings.
  void WriteFile(const std::string& text) {
    std::ofstream(headless.Directory() / "OBSERVER.DAT", std::ios::binary) << text;
  }

  static std::string Entries(int count) { return ObserverEntries(count); }

  // Loads; returns the stop line, or "" when the list was read.
  std::string Load() {
    try {
      LoadObserverList(state, headless.platform());
    } catch (const FatalFileError& error) {
      // A fatal file error ends up as its message, which the tests compare with "".
      return error.what();
    }
    return "";
  }

  const std::vector<ObserverEntry>& entries() const { return state.observers.entries; }
  ObserverListState listState() const { return state.observers.state; }

  HeadlessPlatform headless;
  ProgramState state;
};

// A missing file is not an error. The status line still reads "reading observers" afterwards,
// unlike the cleared status after a full read below.
TEST_F(ObserverLoading, NoFileLeavesTheListMissing) {
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(listState(), ObserverListState::kMissing);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(state.ui.statusLine, "reading observers");
}

// The tracker is running when T reads the list: a bad entry is shown in the
// loading window until a key, and the program goes on without the list.
TEST_F(ObserverLoading, ABadValueIsShownAndTheProgramGoesOn) {
  // The shown text is a fixed 38-column slice of row 10, so the two-digit line number pushes the
  // last letter of the message out.
  const struct {
    const char* name;
    std::string text;
    const char* shown;
  } cases[] = {
      {"bad latitude", Entries(11) + "'X' 1, 2x, 3;\n", "OBSERVER.DAT : line  12 : observer la "},
      {"first entry", "'X' 1, 2x, 3;\n", "OBSERVER.DAT : line  1 : observer lat "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.text);
    const std::string before = headless.screen.Text();
    std::string shown;
    // Samples the error row while the loader waits for a key, then queues a key to close the
    // window.
    headless.input.SetPollHook([&] {
      shown = headless.screen.RowText(10).substr(21, 38);
      headless.input.PushKeys("x");  // the user has read it
    });
    bool loaded = true;
    // A bad value makes the loader return false instead of throwing.
    EXPECT_NO_THROW(loaded = LoadObserverList(state, headless.platform()));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(listState(), ObserverListState::kNotLoaded);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(headless.screen.Text(), before) << "the window is closed again";
    EXPECT_EQ(headless.screen.Window(), (ScreenRect{1, 1, 80, 25}));
    EXPECT_FALSE(headless.speaker.Tones().empty());
  }
}

TEST_F(ObserverLoading, StatusLineWindowAndColours) {
  WriteFile(Entries(100));
  const std::string before = headless.screen.Text();
  std::vector<std::string> shownCounts;
  std::string title, status;
  std::uint8_t attribute = 0;
  // Samples the title on row 7, its colour and the count field on row 9, keeping a count only when
  // it changes.
  headless.input.SetPollHook([&] {
    title = headless.screen.RowText(7).substr(19, 41);
    status = state.ui.statusLine;
    attribute = headless.screen.AttributeAt(20, 7);
    const std::string count = headless.screen.RowText(9).substr(31, 4);
    if (shownCounts.empty() || shownCounts.back() != count) shownCounts.push_back(count);
  });
  ASSERT_EQ(Load(), "");
  EXPECT_NE(title.find(" Loading Observer "), std::string::npos) << title;
  EXPECT_EQ(status, "reading observers");
  EXPECT_EQ(attribute, 0x1F) << "white on blue";
  // The count starts blank and then moves in steps of 32. For 100 entries the last value seen is
  // 96.
  EXPECT_EQ(shownCounts, (std::vector<std::string>{"    ", "32  ", "64  ", "96  "}));
  EXPECT_EQ(headless.screen.Text(), before) << "the window is closed again";
  EXPECT_EQ(state.ui.statusLine, "");
  EXPECT_EQ(headless.screen.Attribute(), 0x70) << "black on light grey";
  EXPECT_EQ(headless.screen.Window(), (ScreenRect{1, 1, 80, 25}));

  // Dropping the list first lets the second Load open its window again, which the German and
  // monochrome checks below depend on.
  state.settings.english = false;
  state.settings.monochrome = true;
  DropObserverList(state.observers, headless.heap);
  ASSERT_EQ(Load(), "");
  EXPECT_NE(title.find(" Observer laden "), std::string::npos) << title;
  EXPECT_EQ(status, "Observer lesen");
  EXPECT_EQ(attribute, 0x0F) << "white on black";
}

TEST_F(ObserverLoading, EscCancelsAndTheNextRequestReadsAgain) {
  WriteFile(Entries(100));
  int polls = 0;
  headless.input.SetPollHook([&] {
    // On the 40th poll a plain key is queued ahead of the Esc.
    if (++polls == 40) {
      headless.input.PushKeys("x");
      headless.input.PushKey(keys::kEsc);
    }
  });
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(listState(), ObserverListState::kNotLoaded);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(headless.heap.LargestFreeBlock(), kBudget);
  EXPECT_LT(polls, 100) << "reading stopped at the Esc";

  // With a hook that does nothing, no key arrives and all 100 entries are read.
  headless.input.SetPollHook([] {});
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(listState(), ObserverListState::kLoaded);
  EXPECT_EQ(entries().size(), 100u);
}

}  // namespace
}  // namespace satwatch
