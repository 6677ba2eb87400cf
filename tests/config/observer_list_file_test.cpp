/*
 * Checks ReadObserverText, which parses observer-list text into an ObserverList, takes each
 * entry's memory from a Heap, and reports progress and polls for cancellation through a
 * ReadReporter. The fixture keeps the text, the list, the heap, the reporter and the language flag
 * between calls, and Load turns any problem into its report line. DropObserverList returns every
 * entry's bytes, so the heap's largest free block shows how many entries are still held. The cases
 * cover line syntax, the list state a given entry count leads to, progress and cancel, running
 * short of memory, and bad-value messages.
 */
#include "config/observer_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/observer_entries.h"
#include "config/read_reporter.h"
#include "platform/heap.h"

namespace satwatch {
namespace {

// Large enough that memory never limits reading unless a test lowers it with SetLargestFreeBlock;
// expected free space is always this minus entries times kObserverEntryBytes.
constexpr std::size_t kBudget = 1000000;

// Keeps what the reader tells and cancels after a given number of lines.
class RecordingReporter : public ReadReporter {
 public:
  // Records each count the reader announces, in the order announced.
  void ObserversRead(std::size_t count) override { counts.push_back(count); }
  // Each call counts one line and returns true only on the call whose number equals
  // cancelAfterLines; the default of -1 is never reached because lines counts up from 1.
  bool CancelRequested() override { return ++lines == cancelAfterLines; }
  std::vector<std::size_t> counts;
  int lines = 0;
  int cancelAfterLines = -1;
};

class ObserverListFile : public ::testing::Test {
 protected:
  void Text(const std::string& text) { text_ = text; }

  static std::string Entries(int count) { return ObserverEntries(count); }

  // Reads the text; returns the problem's line, or "" when the list was read.
  std::string Load() {
    // The english flag picks the language of the report: with it false, "line  12" becomes "Zeile
    // 12".
    const auto problem = ReadObserverText(text_, list, heap, reporter, english);
    // A successful read and a cancelled read both give "", so only the list state tells them
    // apart.
    return problem ? problem->report : "";
  }

  const std::vector<ObserverEntry>& entries() const { return list.entries; }
  ObserverListState listState() const { return list.state; }

  ObserverList list;
  Heap heap{kBudget};
  RecordingReporter reporter;
  bool english = true;

 private:
  std::string text_;
};

// Comment, blank and unquoted lines give no entry; text after the semicolon is ignored; a leading
// "=" and spaces before a number are allowed; a decimal comma reads as a point, so "455,5" is
// 455.5. The 'END' line, the name starting with END and the name starting with '#' give no entry,
// yet reading goes on past them.
TEST_F(ObserverListFile, EntriesCommentsAndEndLines) {
  Text(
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
  // Names are cut to 25 characters: "A name far longer than tw" is exactly 25.
  EXPECT_EQ(entries()[2].name, "A name far longer than tw");
  EXPECT_EQ(entries()[3].name, "Lower case stays");
  // "= -2.5e1" shows that an exponent is read: -2.5 times 10 gives -25.
  EXPECT_FLOAT_EQ(entries()[3].latitude, -25.0f);
  // Four entries were kept, so four entry sizes are taken from the budget.
  EXPECT_EQ(heap.LargestFreeBlock(), kBudget - 4 * kObserverEntryBytes);

  // Dropping resets the state, empties the entries and gives back every byte taken.
  DropObserverList(list, heap);
  EXPECT_EQ(listState(), ObserverListState::kNotLoaded);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(heap.LargestFreeBlock(), kBudget);
}

// No entry gives kMissing, one entry gives kNotLoaded with nothing kept, two or more give kLoaded,
// and at most 2000 entries are kept.
TEST_F(ObserverListFile, StateAfterLoading) {
  struct Case {
    const char* label;
    std::string text;
    ObserverListState state;
    std::size_t entries;
  } cases[] = {
      {"no entry", "# nothing here\n'END'\n", ObserverListState::kMissing, 0},
      {"one entry offers no choice", Entries(1), ObserverListState::kNotLoaded, 0},
      {"two entries", Entries(2), ObserverListState::kLoaded, 2},
      {"at most 2000", Entries(2050), ObserverListState::kLoaded, 2000},
  };
  for (const Case& c : cases) {
    // The list and the heap are reset so that no case sees entries or memory left by the one
    // before.
    list = ObserverList{};
    Text(c.text);
    heap.SetLargestFreeBlock(kBudget);
    EXPECT_EQ(Load(), "") << c.label;
    EXPECT_EQ(listState(), c.state) << c.label;
    EXPECT_EQ(entries().size(), c.entries) << c.label;
    // In the one-entry case the full budget is free again, so the single entry's memory is
    // returned as well.
    EXPECT_EQ(heap.LargestFreeBlock(), kBudget - c.entries * kObserverEntryBytes) << c.label;
  }
  // This checks the 2050-entry case that ran last: the last entry kept is "Site 2000", so the
  // first 2000 are kept in order.
  EXPECT_EQ(entries().back().name, "Site 2000");
}

TEST_F(ObserverListFile, CountsEvery32AndAtTheEndAndCancelsWhenAsked) {
  Text(Entries(100));
  ASSERT_EQ(Load(), "");
  // Counts are announced at each multiple of 32 and once at the end: 100 entries give 32, 64, 96
  // and then 100.
  EXPECT_EQ(reporter.counts, (std::vector<std::size_t>{32, 64, 96, 100}));
  EXPECT_EQ(reporter.lines, 100) << "asked after every line";

  // The list is not reset here, so the second load runs over the 100 entries already read.
  reporter = RecordingReporter{};
  reporter.cancelAfterLines = 40;
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(listState(), ObserverListState::kNotLoaded);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(heap.LargestFreeBlock(), kBudget);
  EXPECT_EQ(reporter.counts, (std::vector<std::size_t>{32, 40}));
}

TEST_F(ObserverListFile, ShortOfMemoryKeepsWhatWasRead) {
  Text(Entries(100));
  // Reading stops before a line once less than 5000 bytes are free.
  const std::size_t start = kObserverHeapReserve + 10 * kObserverEntryBytes;
  heap.SetLargestFreeBlock(start);
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(entries().size(), 11u);
  EXPECT_EQ(listState(), ObserverListState::kLoaded);
  DropObserverList(list, heap);
  // Dropping gives back exactly what the eleven entries took.
  EXPECT_EQ(heap.LargestFreeBlock(), start);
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
      // Overflowing numbers and places no site can be.
      {"'X' 1e4000, 2, 3;", "OBSERVER.DAT : line  12 : observer longitude"},
      {"'X' 180.5, 2, 3;", "OBSERVER.DAT : line  12 : observer longitude"},
      {"'X' 1, 95, 3;", "OBSERVER.DAT : line  12 : observer latitude"},
      {"'X' 1, -90.1, 3;", "OBSERVER.DAT : line  12 : observer latitude"},
      {"'X' 1, 2, 1e39;", "OBSERVER.DAT : line  12 : observer height"},
      {"'X' 1, 2, 20000;", "OBSERVER.DAT : line  12 : observer height"},
  };
  for (const Case& c : cases) {
    list = ObserverList{};
    Text(Entries(11) + c.line + "\n" + Entries(3));
    EXPECT_EQ(Load(), c.stop) << c.line;
  }
  english = false;
  list = ObserverList{};
  Text(Entries(11) + "'X' 1, 2x, 3;\n");
  EXPECT_EQ(Load(), "OBSERVER.DAT : Zeile 12 : observer latitude");
}

TEST_F(ObserverListFile, ProblemNamesFileLineAndMessage) {
  // The problem also carries the file, the line and the message as separate fields, and the
  // entries read before the bad line stay in the list.
  const auto problem = ReadObserverText(Entries(2) + "'X' 1, 2x, 3;\n", list, heap, reporter, true);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->file, "OBSERVER.DAT");
  EXPECT_EQ(problem->line, 3);
  EXPECT_EQ(problem->message, "observer latitude");
  EXPECT_EQ(entries().size(), 2u) << "the entries before the bad line stay";
}

}  // namespace
}  // namespace satwatch
