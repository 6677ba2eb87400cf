#include "config/observer_list_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/fatal_error.h"
#include "platform/headless.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

constexpr std::size_t kBudget = 1000000;

class ObserverListFile : public ::testing::Test {
 protected:
  ObserverListFile() { headless.heap.SetLargestFreeBlock(kBudget); }

  void WriteFile(const std::string& text) {
    std::ofstream(headless.Directory() / "OBSERVER.DAT", std::ios::binary) << text;
  }

  static std::string Entries(int count, int firstNumber = 1) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += "'Site " + std::to_string(firstNumber + i) + "' 10.5, 50.25, 100;\n";
    }
    return text;
  }

  // Loads; returns the stop line, or "" when the list was read.
  std::string Load() {
    try {
      LoadObserverList(state, headless.platform());
    } catch (const FatalFileError& error) {
      return error.what();
    }
    return "";
  }

  const std::vector<ObserverEntry>& entries() const { return state.observers.entries; }
  ObserverListState listState() const { return state.observers.state; }

  HeadlessPlatform headless;
  ProgramState state;
};

TEST_F(ObserverListFile, EntriesCommentsAndEndLines) {
  WriteFile(
      "# comment line\n"
      "\n"
      "not a site\n"
      "'Berlin' 13.4, 52.5, 34;  everything after the semicolon\n"
      "  = 'Kiruna, Sweden' -20.25, 67.85, 455,5;\n"
      "'END'\n"
      "'ENDERBY LAND' 1, 2, 3;\n"
      "'#commented out' 1, 2, 3;\n"
      "'A name far longer than twenty-five characters' 1, 2, 3;\n"
      "'Lower case stays' =1.5, = -2.5e1, 0;\n");
  ASSERT_EQ(Load(), "");
  ASSERT_EQ(listState(), ObserverListState::kLoaded);
  ASSERT_EQ(entries().size(), 4u);
  EXPECT_EQ(entries()[0].name, "Berlin");
  EXPECT_FLOAT_EQ(entries()[0].longitude, 13.4f);
  EXPECT_FLOAT_EQ(entries()[0].latitude, 52.5f);
  EXPECT_FLOAT_EQ(entries()[0].height, 34.0f);
  EXPECT_EQ(entries()[1].name, "Kiruna, Sweden");
  EXPECT_FLOAT_EQ(entries()[1].longitude, -20.25f);
  EXPECT_FLOAT_EQ(entries()[1].latitude, 67.85f);
  EXPECT_FLOAT_EQ(entries()[1].height, 455.5f);
  EXPECT_EQ(entries()[2].name, "A name far longer than tw");
  EXPECT_EQ(entries()[3].name, "Lower case stays");
  EXPECT_FLOAT_EQ(entries()[3].latitude, -25.0f);
  EXPECT_EQ(headless.heap.LargestFreeBlock(), kBudget - 4 * kObserverEntryBytes);

  DropObserverList(state, headless.platform());
  EXPECT_EQ(listState(), ObserverListState::kNotLoaded);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(headless.heap.LargestFreeBlock(), kBudget);
}

TEST_F(ObserverListFile, StateAfterLoading) {
  struct Case {
    const char* label;
    std::string text;
    bool fileExists;
    ObserverListState state;
    std::size_t entries;
  } cases[] = {
      {"no file", "", false, ObserverListState::kMissing, 0},
      {"no entry", "# nothing here\n'END'\n", true, ObserverListState::kMissing, 0},
      {"one entry offers no choice", Entries(1), true, ObserverListState::kNotLoaded, 0},
      {"two entries", Entries(2), true, ObserverListState::kLoaded, 2},
      {"at most 2000", Entries(2050), true, ObserverListState::kLoaded, 2000},
  };
  for (const Case& c : cases) {
    state.observers = ObserverList{};
    std::filesystem::remove(headless.Directory() / "OBSERVER.DAT");
    if (c.fileExists) WriteFile(c.text);
    headless.heap.SetLargestFreeBlock(kBudget);
    EXPECT_EQ(Load(), "") << c.label;
    EXPECT_EQ(listState(), c.state) << c.label;
    EXPECT_EQ(entries().size(), c.entries) << c.label;
    EXPECT_EQ(headless.heap.LargestFreeBlock(), kBudget - c.entries * kObserverEntryBytes)
        << c.label;
  }
  EXPECT_EQ(entries().back().name, "Site 2000");
}

TEST_F(ObserverListFile, StatusLineWindowAndColours) {
  WriteFile(Entries(100));
  const std::string before = headless.screen.Text();
  std::vector<std::string> shownCounts;
  std::string title, status;
  std::uint8_t attribute = 0;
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
  EXPECT_EQ(shownCounts, (std::vector<std::string>{"    ", "32  ", "64  ", "96  "}));
  EXPECT_EQ(headless.screen.Text(), before) << "the window is closed again";
  EXPECT_EQ(state.ui.statusLine, "");
  EXPECT_EQ(headless.screen.Attribute(), 0x70) << "black on light grey";
  EXPECT_EQ(headless.screen.Window(), (ScreenRect{1, 1, 80, 25}));

  state.settings.english = false;
  state.settings.monochrome = true;
  DropObserverList(state, headless.platform());
  ASSERT_EQ(Load(), "");
  EXPECT_NE(title.find(" Observer laden "), std::string::npos) << title;
  EXPECT_EQ(status, "Observer lesen");
  EXPECT_EQ(attribute, 0x0F) << "white on black";
}

TEST_F(ObserverListFile, EscCancelsAndTheNextRequestReadsAgain) {
  WriteFile(Entries(100));
  int polls = 0;
  headless.input.SetPollHook([&] {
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

  headless.input.SetPollHook([] {});
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(listState(), ObserverListState::kLoaded);
  EXPECT_EQ(entries().size(), 100u);
}

TEST_F(ObserverListFile, ShortOfMemoryKeepsWhatWasRead) {
  WriteFile(Entries(100));
  // Reading stops before a line once less than 5000 bytes are free.
  const std::size_t start = kObserverHeapReserve + 10 * kObserverEntryBytes;
  headless.heap.SetLargestFreeBlock(start);
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(entries().size(), 11u);
  EXPECT_EQ(listState(), ObserverListState::kLoaded);
  DropObserverList(state, headless.platform());
  EXPECT_EQ(headless.heap.LargestFreeBlock(), start);
}

TEST_F(ObserverListFile, BadValuesStopWithTheirLine) {
  struct Case {
    std::string line;
    const char* stop;
  } cases[] = {
      {"'X' 1, 2x, 3;", "OBSERVER.DAT : line  12 : observer latitude"},
      {"'X' , 2, 3;", "OBSERVER.DAT : line  12 : observer longitude"},
      {"'X' 1 , 2, 3;", "OBSERVER.DAT : line  12 : observer longitude"},
      {"'X' 1, 2, 3", "OBSERVER.DAT : line  12 : observer height"},
      {"'X' 1, 2, 3 ;", "OBSERVER.DAT : line  12 : observer height"},
      {"'no closing quote 1, 2, 3;", "OBSERVER.DAT : line  12 : observer longitude"},
  };
  for (const Case& c : cases) {
    state.observers = ObserverList{};
    WriteFile(Entries(11) + c.line + "\n" + Entries(3));
    EXPECT_EQ(Load(), c.stop) << c.line;
  }
  state.settings.english = false;
  state.observers = ObserverList{};
  WriteFile(Entries(11) + "'X' 1, 2x, 3;\n");
  EXPECT_EQ(Load(), "OBSERVER.DAT : Zeile 12 : observer latitude");
}

}  // namespace
}  // namespace satwatch
