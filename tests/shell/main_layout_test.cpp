// The main screen on terminals other than 80 x 25: one row less at 80 x 24,
// more list rows and the whole name lines on a large one.

#include "shell/main_screen/main_layout.h"

#include <gtest/gtest.h>

#include <set>

#include "shell/main_screen/main_menu.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

TEST(MainLayout, RowsAndColumnsFollowTheScreenSize) {
  struct Case {
    int columns, rows;
    int listRows, menuRow, helpRow, rotorRow, fieldsColumn;
    bool wide;
  } cases[] = {
      {80, 25, 16, 22, 24, 25, 13, false},  // the classic screen
      {80, 24, 16, 22, 23, 24, 13, false},  // the blank row above the help goes
      {99, 30, 21, 27, 29, 30, 13, false}, {100, 30, 21, 27, 29, 30, 27, true},
      {160, 50, 41, 47, 49, 50, 27, true},
  };
  for (const Case& c : cases) {
    const MainLayout layout = MainLayoutFor(c.columns, c.rows);
    EXPECT_EQ(layout.listRows, c.listRows) << c.columns << " x " << c.rows;
    EXPECT_EQ(layout.downMarkRow, kFirstListRow + c.listRows);
    EXPECT_EQ(layout.menuRow, c.menuRow);
    EXPECT_EQ(layout.helpRow, c.helpRow);
    EXPECT_EQ(layout.rotorRow, c.rotorRow);
    EXPECT_EQ(layout.fieldsColumn, c.fieldsColumn);
    EXPECT_EQ(layout.wide, c.wide);
    EXPECT_EQ(layout.clockColumn + 23, c.columns);  // the date and time end at the edge
  }
}

TEST(MainLayout, FreeAreaBesideAWideTable) {
  const ScreenRect free = FreeTableArea(MainLayoutFor(160, 50));
  EXPECT_EQ(free, (ScreenRect{102, kFirstListRow, 160, 46}));
  EXPECT_LE(FreeTableArea(MainLayoutFor(80, 25)).Width(), 0);
  EXPECT_LE(FreeTableArea(MainLayoutFor(101, 40)).Width(), 0);
}

TEST(MainLayout, OrbitNumbersKeepABlankBeforeThem) {
  struct Case {
    Real orbit;
    int width;
    const char* text;
  } cases[] = {
      {9574, 6, "  9574"},      {99999, 6, " 99999"},      {100000, 6, "  100k"},
      {670129, 6, "  670k"},    {1234567, 6, " 1234k"},    {670129, 8, "  670129"},
      {1234567, 8, " 1234567"}, {12345678, 8, "  12345k"},
  };
  for (const Case& c : cases) EXPECT_EQ(OrbitNumberText(c.orbit, c.width), c.text) << c.orbit;
}

class SizedMainScreen : public ShellTest {
 protected:
  void Resize(int columns, int rows) {
    screen().Resize(columns, rows);
    screen().UseWholeScreen();
  }
  std::string Name(int index) {
    const ElementSet& entry = state.satellites[index];
    return entry.nameLine.empty() ? entry.name : entry.nameLine;
  }
};

TEST_F(SizedMainScreen, At80x24TheHelpLineMovesUpOneRow) {
  LoadSatellites(30);
  Resize(80, 24);
  RunScreen();
  EXPECT_EQ(screen().Rows(), 24);
  EXPECT_EQ(Cells(22, 3, 14), " Prediction ");
  EXPECT_EQ(Cells(23, 2, 9), "1/30    ");
  EXPECT_EQ(Cells(23, 10, 24), "Selection: Pred");
  EXPECT_EQ(Cells(21, 1, 1), std::string(1, kDownArrow));
  // The sixteen list rows stay, with their numbers.
  EXPECT_EQ(Cells(20, 2, 12), state.satellites[16].name);
  EXPECT_NE(Cells(20, 13, 80).find_first_of("0123456789"), std::string::npos);
}

TEST_F(SizedMainScreen, At160x50TheListShowsWholeNamesAndMoreRows) {
  LoadSatellites(60);
  Resize(160, 50);
  RunScreen();
  EXPECT_EQ(Cells(3, 2, 10), "Satellite");
  EXPECT_NE(Row(3).find("Height   Orbit"), std::string::npos);
  for (int k = 1; k <= 41; ++k) {
    std::string name = Name(k);
    name.resize(24, ' ');
    EXPECT_EQ(Cells(kFirstListRow + k - 1, 2, 25), name) << k;
  }
  // A whole name line, more than the table's eleven characters.
  EXPECT_EQ(Cells(kFirstListRow, 2, 15), "OSCAR 7 (AO-7)");
  EXPECT_EQ(Cells(46, 1, 1), std::string(1, kDownArrow));
  EXPECT_EQ(Cells(47, 3, 14), " Prediction ");
  EXPECT_EQ(Cells(49, 2, 9), "1/60    ");
  EXPECT_EQ(Cells(49, 10, 50), "Selection: Prediction for OSCAR 7 (AO-7) ");
  // The date and time stand against the right edge.
  EXPECT_EQ(Cells(1, 137, 139), "Su,");
  // Nothing of the table right of its last column: that room is free.
  EXPECT_EQ(Cells(kFirstListRow, 102, 160), std::string(59, ' '));
}

TEST_F(SizedMainScreen, PageDownMovesByTheRowsShown) {
  LoadSatellites(100);
  Resize(160, 50);
  headless.input.PushKey(keys::kPgDn);
  headless.input.PushPause(300);
  RunScreen();
  EXPECT_EQ(state.run.firstVisible, 42);
  EXPECT_EQ(state.run.selectedSatellite, 82);
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// Left alone for half a minute the live table rests at one pass a second;
// a key brings the five passes a second back.
TEST_F(SizedMainScreen, AnIdleTableRestsAndAKeyWakesIt) {
  LoadSatellites(16);
  std::set<DayNumber> early, resting, woken;
  const DayNumber start = Now();
  headless.input.SetPollHook([&] {
    const DayNumber age = Now() - start;
    const DayNumber row1 = state.satellites[1].track.lastRangeTime;
    if (age > 1 * kOneSecond && age < 3 * kOneSecond) early.insert(row1);
    if (age > 40 * kOneSecond && age < 44 * kOneSecond) resting.insert(row1);
    if (age > 46 * kOneSecond && age < 48 * kOneSecond) woken.insert(row1);
    if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
      throw std::runtime_error("the program kept waiting after the script ended");
  });
  headless.input.PushPause(45000);
  headless.input.PushKey(keys::kRight);  // a key: awake again
  headless.input.PushPause(4000);
  RunScreen();
  EXPECT_GE(early.size(), 9u);  // five passes a second
  EXPECT_LE(resting.size(), 5u);
  EXPECT_GE(resting.size(), 3u);  // one a second
  EXPECT_GE(woken.size(), 9u);
}

}  // namespace
}  // namespace satwatch
