// The highlighted satellite: cursor keys, paging, the search by name, the
// mark, and the mouse on the scroll marks, the list and the menu bar.

#include "shell/main_screen/list_selection.h"

#include <utility>
#include <vector>

#include "shell/main_screen/main_layout.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

constexpr KeyWord kCtrlS = 0x1F13;

int X(int column) { return (column - 1) * 8; }
int Y(int row) { return (row - 1) * 8; }

class ListSelection : public ShellTest {
 protected:
  using Position = std::pair<int, int>;  // firstVisible, selectedSatellite

  // Records every (firstVisible, selectedSatellite) the list passes through.
  void RecordPositions() {
    headless.input.SetPollHook([this] {
      const Position now{state.run.firstVisible, state.run.selectedSatellite};
      if (positions.empty() || positions.back() != now) positions.push_back(now);
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  // The names on the list rows and the row whose name is highlighted.
  void ExpectList(int first, int selected) {
    const int shown = std::min(state.satellites.count - first + 1, kListRows);
    for (int k = 0; k < kListRows; ++k) {
      const int row = kFirstListRow + k;
      SCOPED_TRACE("row " + std::to_string(row));
      if (k < shown) {
        EXPECT_EQ(Cells(row, 2, 12), Name(first + k));
        EXPECT_EQ(ColourAt(2, row) == kWhiteOnMagenta, first + k == selected);
      } else {
        EXPECT_EQ(Cells(row, 1, 80), std::string(80, ' ')) << "no row beyond N";
      }
    }
    EXPECT_EQ(Cells(4, 1, 1), first > 1 ? std::string(1, kUpArrow) : " ");
    EXPECT_EQ(Cells(kFirstListRow + shown, 1, 1),
              state.satellites.count - first - 15 > 0 ? std::string(1, kDownArrow) : " ");
    EXPECT_EQ(Cells(24, 2, 9).substr(0, Cells(24, 2, 9).find(' ')),
              std::to_string(selected) + "/" + std::to_string(state.satellites.count));
  }

  void Push(KeyWord key, int times = 1) {
    for (int n = 0; n < times; ++n) headless.input.PushKey(key);
  }

  // 40 satellites paged to 17..32, then the left button pressed on the down
  // mark and held for 120 ms.
  void PressDownMarkAfterPaging() {
    LoadSatellites(40);
    RecordPositions();
    Push(keys::kPgDn);  // 17..32, 32 on the last row
    headless.input.PushPause(300);
    headless.input.PushMouseMove(X(1), Y(21));  // the down mark
    headless.input.PushMouseButtons(kMouseLeft);
    headless.input.PushPause(120);
  }

  std::vector<Position> positions;
};

TEST_F(ListSelection, CursorKeysScrollAtTheEdgesOfTheList) {
  LoadSatellites(40);
  RecordPositions();
  Push(keys::kDown, 16);
  headless.input.PushPause(300);
  RunScreen();
  ExpectList(2, 17);
  EXPECT_NE(state.satellites[17].pass.aosText, "*****") << "came into view: next pass searched";
  EXPECT_EQ(state.satellites[18].pass.aosText, "*****");
  EXPECT_TRUE(state.settings.soundEnabled) << "the sound comes back after the pass";
  EXPECT_EQ(positions.back(), Position(2, 17));

  positions.clear();
  Push(keys::kUp, 16);
  Push(keys::kUp);  // on satellite 1: nothing
  headless.input.PushPause(300);
  RunScreen();
  ExpectList(1, 1);
  EXPECT_EQ(positions[positions.size() - 2], Position(2, 2));
}

TEST_F(ListSelection, PagingWithMoreThanSixteenSatellites) {
  LoadSatellites(40);
  RecordPositions();
  Push(keys::kPgDn, 3);
  Push(keys::kPgUp, 3);
  headless.input.PushPause(300);
  RunScreen();
  const std::vector<Position> expected{{1, 1}, {17, 32}, {25, 40}, {9, 9}, {1, 1}};
  EXPECT_EQ(positions, expected);
  ExpectList(1, 1);
}

TEST_F(ListSelection, PagingWithFewerThanSixteenSatellites) {
  LoadSatellites(10);
  Push(keys::kPgDn);
  headless.input.PushPause(300);
  RunScreen();
  ExpectList(1, 10);
  Push(keys::kPgUp);
  headless.input.PushPause(300);
  RunScreen();
  ExpectList(1, 1);
}

TEST_F(ListSelection, SatellitesComingIntoViewAboveTheHorizonStaySilent) {
  LoadSatellites(40);
  // An instant when a satellite of the second page is up and none of the
  // first two pages rises or sets within the next four seconds.
  auto quiet = [&](DayNumber t) {
    for (int i = 1; i <= 32; ++i)
      if ((ElevationAt(i, t) > 0) != (ElevationAt(i, t + 4 * kOneSecond) > 0)) return false;
    return true;
  };
  DayNumber t = Now();
  int up = 0;
  while (up == 0) {
    t += kOneMinute;
    for (int i = 17; i <= 32 && up == 0; ++i)
      if (ElevationAt(i, t) > 1 && quiet(t)) up = i;
  }
  SetTime(t);
  state.satellites[up].track.listElevation1 = -5;  // below the horizon when last in view
  headless.input.PushPause(500);                   // past the first pass, which never sounds
  Push(keys::kPgDn);
  headless.input.PushPause(600);
  RunScreen();
  ExpectList(17, 32);
  EXPECT_GT(state.satellites[up].track.listElevation1, 0) << "shown while up";
  EXPECT_TRUE(headless.speaker.Tones().empty());
  EXPECT_TRUE(state.settings.soundEnabled);
}

TEST_F(ListSelection, SearchByNameShowsTheFoundSatelliteWithTheLastSixteen) {
  LoadSatellites(40);
  // The shortest beginning of satellite 35's name that no earlier name has.
  std::string prefix;
  for (char ch : Name(35)) {
    prefix += ch;
    bool earlier = false;
    for (int i = 1; i < 35; ++i) earlier = earlier || Name(i).starts_with(prefix);
    if (!earlier) break;
  }
  std::string lower = prefix;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));

  Push(keys::kPgDn);
  Push(keys::kUp, 2);
  headless.input.PushPause(300);
  std::string window;
  headless.input.PushKey(kCtrlS);
  headless.input.PushKeys("zz\b\b" + lower);  // typed in small letters, corrected
  headless.input.PushKey(keys::kEnter);
  headless.input.PushPause(300);
  // No match: nothing changes.
  headless.input.PushKey(kCtrlS);
  headless.input.PushKeys("QQQQ");
  headless.input.PushKey(keys::kEnter);
  headless.input.PushPause(300);
  BeforeEventsLeft(12, [&] { window = Row(10) + "\n" + Row(12); });
  RunScreen();

  EXPECT_EQ(window.substr(19, 31), "\xC9\xCD\xCD\xCD\xCD\xCD " + std::string("satellite search") +
                                       " \xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(window.substr(81 + 21, 6 + prefix.size()), "Name: " + lower);
  ExpectList(25, 35);
  EXPECT_NE(state.satellites[25].pass.aosText, "*****") << "next passes of the shown satellites";
}

TEST_F(ListSelection, PointerSelectsRowsAndMenuEntriesAndButtonsAct) {
  LoadSatellites(20);
  headless.input.PushMouseMove(X(5), Y(7));  // the name of satellite 3
  headless.input.PushPause(300);
  headless.input.PushMouseMove(X(30), Y(22));  // over " Worldmap "
  headless.input.PushPause(300);
  headless.input.PushMouseMove(X(1), Y(7));  // the mark column of satellite 3
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  headless.input.PushMouseMove(X(45), Y(23));  // below "Two Sites": entry 4, clicked
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(700);
  std::string menuOverWorldmap;
  BeforeEventsLeft(13, [&] { menuOverWorldmap = std::to_string(state.run.menuItem); });
  headless.input.PushMouseButtons(kMouseRight);  // Esc: leaves two-site mode
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(800);                 // the command waits half a second
  headless.input.PushMouseButtons(kMouseRight);  // Esc: the quit question
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  headless.input.PushKeys("Y");
  RunMainScreen(state, platform());

  EXPECT_EQ(menuOverWorldmap, "3");
  EXPECT_EQ(state.run.selectedSatellite, 3);
  EXPECT_TRUE(state.satellites[3].selected);
  EXPECT_FALSE(state.satellites[1].selected);
  EXPECT_EQ(state.run.menuItem, 4);
  EXPECT_FALSE(state.run.twoSiteMode) << "switched on by the click, off by the right button";
  EXPECT_EQ(state.observers.state, ObserverListState::kMissing) << "two-site mode was on";
  EXPECT_TRUE(headless.input.ScriptEmpty());
}

TEST_F(ListSelection, ButtonHeldOnAScrollMarkKeepsScrolling) {
  PressDownMarkAfterPaging();
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  headless.input.PushMouseMove(X(1), Y(4));  // the up mark
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushPause(70);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  RunScreen();

  // Down on the last row scrolls; Up moves the highlight first.
  const auto afterPage = std::find(positions.begin(), positions.end(), Position(17, 32));
  ASSERT_NE(afterPage, positions.end());
  const std::vector<Position> held(afterPage, positions.end());
  const std::vector<Position> expected{{17, 32}, {18, 33}, {19, 34}, {20, 35}, {20, 34}, {20, 33}};
  EXPECT_EQ(held, expected);
  ExpectList(20, 33);
}

// Held on the down mark, the hand drifts one column to the right onto the menu
// row and is released there: the list has scrolled, and no menu command ran.
TEST_F(ListSelection, ButtonDriftingOffAScrollMarkRunsNoMenuCommand) {
  PressDownMarkAfterPaging();
  headless.input.PushMouseMove(X(2), Y(21));  // still held, off the mark
  headless.input.PushPause(300);
  headless.input.PushMouseMove(X(30), Y(22));  // still held, over " Worldmap "
  headless.input.PushPause(300);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  RunScreen();

  const auto afterPage = std::find(positions.begin(), positions.end(), Position(17, 32));
  ASSERT_NE(afterPage, positions.end());
  EXPECT_GT(positions.back().first, 17) << "the held button scrolled";
  EXPECT_FALSE(state.run.predictionRunning) << "no prediction dialog ran";
  EXPECT_FALSE(state.run.twoSiteMode);
  EXPECT_EQ(headless.screen.Text().find("Prediction for"), std::string::npos);
  EXPECT_TRUE(headless.input.ScriptEmpty());
}

// Rewritten after scrolling, a row shows its new name and no numbers left
// over from the satellite that stood there before.
TEST_F(ListSelection, RewrittenRowsKeepNoNumbersOfTheSatelliteBefore) {
  LoadSatellites(40);
  MainScreen screen;
  screen.visible = kListRows;
  state.run.firstVisible = 17;
  for (int k = 0; k < kListRows; ++k)
    WriteAt(headless.platform(), 1, kFirstListRow + k, std::string(80, '9'));
  RewriteShownRows(state, headless.platform(), screen);
  for (int k = 0; k < kListRows; ++k) {
    const int row = kFirstListRow + k;
    SCOPED_TRACE("row " + std::to_string(row));
    const std::string name = " " + state.satellites[17 + k].name;
    EXPECT_EQ(Cells(row, 1, static_cast<int>(name.size())), name);
    EXPECT_EQ(Cells(row, static_cast<int>(name.size()) + 1, 80),
              std::string(80 - name.size(), ' '));
  }
}

}  // namespace
}  // namespace satwatch
