// The main loop on the headless platform: the signals of a rise, the quit
// question, Esc in two-site mode, the letters of the menu and the pace of the
// refresh passes.

#include <algorithm>
#include <fstream>
#include <set>

#include "rotator/rotator_output.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/pass_pacer.h"
#include "shell/radio/doppler_panel.h"
#include "shell/radio/radio_control.h"
#include "shell/rotator/rotator_status.h"
#include "shell/station_pass.h"
#include "shell_fixture.h"
#include "state/program_clock.h"
#include "state/program_files.h"
#include "station/station_engine.h"

namespace satwatch {
namespace {

const std::vector<RecordedTone> kAcquisitionSignal{{1000, 150}, {1000, 50}, {1000, 150}};

class EngineBehindTheScreen;

class MainScreenTest : public ShellTest {
  friend class EngineBehindTheScreen;

 protected:
  // Calls `watch` at every poll of the program, keeping the idle guard.
  void WatchEveryPoll(std::function<void()> watch) {
    headless.input.SetPollHook([this, watch] {
      watch();
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }
};

TEST_F(MainScreenTest, RiseSoundsTheAcquisitionSignalOnceAndShowsTheLosTime) {
  LoadSatellites(1);
  const DayNumber rise = NextRise(1, Now());
  SetTime(rise - kOneSecond);
  headless.input.PushPause(3000);
  RunScreen();

  EXPECT_EQ(headless.speaker.Tones(), kAcquisitionSignal);
  const ElementSet& entry = state.satellites[1];
  EXPECT_GT(entry.pass.losTime, rise) << "the set was searched when it rose";
  EXPECT_EQ(Cells(5, 68, 73), " " + entry.pass.losText);
  EXPECT_EQ(ColourAt(69, 5), kYellowOnRed);
}

// A search that finds nothing and F2 with no refused sets say so on the status
// line, in the user's language, until the next key.
class NothingFoundTest : public MainScreenTest {
 protected:
  void ExpectTold(bool english, const char* noMatch, const char* noneRefused) {
    state.settings.english = english;
    LoadSatellites(3);
    std::vector<std::string> rows;
    WatchEveryPoll([&] { rows.push_back(Row(24)); });
    headless.input.PushPause(300);
    headless.input.PushKey(0x1F13);  // Ctrl+S
    headless.input.PushKeys("qqqq\r");
    headless.input.PushPause(300);
    headless.input.PushKey(keys::FunctionKey(2));
    headless.input.PushPause(300);
    RunScreen();
    for (const char* told : {noMatch, noneRefused})
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
        return row.find(told) != std::string::npos;
      })) << told;
  }
};

TEST_F(NothingFoundTest, InEnglish) {
  ExpectTold(true, "No satellite named \"QQQQ\"", "No element set was refused at start");
}

TEST_F(NothingFoundTest, InGerman) {
  ExpectTold(false, "Kein Satellit namens \"QQQQ\"",
             "Beim Start wurde kein Elementsatz abgewiesen");
}

// A radio failure too long for the Doppler window's line is folded, so that
// its reason is read whole inside the window.
TEST_F(MainScreenTest, TheDopplerWindowFoldsALongRadioFailure) {
  const int width = kDopplerWindow.Width() - 2;
  const int rows = kDopplerWindow.Height() - 2;
  const std::string problem = "rigctld 127.0.0.1:14532: no connection (Connection refused)";
  RadioNow now;
  now.transponder.description = "Mode B";
  now.transponder.uplinkLow = 435'000'000;
  now.numbers.uplink = 435'000'000;
  now.numbers.uplinkShift = 0;
  state.radio.tracking = true;
  state.radio.problem = problem;
  const std::vector<std::string> lines = DopplerPanelLines(state, now, "AO-7", width);
  ASSERT_LE(lines.size(), static_cast<std::size_t>(rows));
  std::string told;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), static_cast<std::size_t>(width)) << lines[i];
    if (lines[i].starts_with("Radio ")) {
      for (std::size_t k = i; k < lines.size(); ++k) {
        const std::size_t begin = lines[k].find_first_not_of(' ');
        const std::size_t end = lines[k].find_last_not_of(' ');
        told += (told.empty() ? "" : " ") + lines[k].substr(begin, end - begin + 1);
      }
      break;
    }
  }
  EXPECT_EQ(told, "Radio " + problem);
}

TEST_F(MainScreenTest, NoSignalInTheFirstPass) {
  LoadSatellites(1);
  const DayNumber rise = NextRise(1, Now());
  SetTime(rise + 30 * kOneSecond);
  // Shown below the horizon by an earlier screen: only the first pass of this
  // one keeps the rise from sounding.
  state.satellites[1].track.listElevation1 = -5;
  headless.input.PushPause(2000);
  RunScreen();
  EXPECT_TRUE(headless.speaker.Tones().empty());
}

TEST_F(MainScreenTest, QuitQuestionAnsweredNoKeepsTheProgramRunning) {
  LoadSatellites(3);
  bool asked = false;
  WatchEveryPoll([&] { asked = asked || Row(10).find("  Quit Program? ") != std::string::npos; });
  PushQuit("N");
  headless.input.PushKeys("M");  // answered only by a running screen
  headless.input.PushPause(400);
  RunScreen();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(state.satellites[1].selected) << "M marks the highlighted satellite";
  EXPECT_EQ(Cells(5, 1, 1), "*");
  EXPECT_EQ(screen().GetCursorShape(), CursorShape::kNormal) << "left with the normal cursor";
}

TEST_F(MainScreenTest, EscLeavesTwoSiteModeWithoutAskingToQuit) {
  LoadSatellites(3);
  std::string twoSiteHeader, twoSiteHelp;
  WatchEveryPoll([&] {
    if (state.run.twoSiteMode) {
      twoSiteHeader = Row(3);
      twoSiteHelp = Cells(24, 10, 80);
    }
  });
  headless.input.PushKeys("T");  // no OBSERVER.DAT: the second site of the settings
  headless.input.PushPause(500);
  headless.input.PushKey(keys::kEsc);
  headless.input.PushPause(500);
  RunScreen();  // a second Esc asks to quit; had the first asked, Y would not end it

  EXPECT_EQ(twoSiteHeader.substr(0, 34), " Satellite     Az.    El.    QRB  ");
  EXPECT_EQ(twoSiteHelp.substr(0, 41), "Selection: Tracking for own observer site");
  EXPECT_FALSE(state.run.twoSiteMode);
  EXPECT_EQ(state.observers.state, ObserverListState::kMissing);
  EXPECT_EQ(Row(3).substr(0, 30), " Satellite     Az.   El. Phase");
  EXPECT_EQ(state.run.menuItem, 4);
  EXPECT_EQ(Cells(kMenuRow, 42, 54), "  Two Sites  ");
}

// Letters choose their entry by language and state; one without its effect
// here runs the highlighted entry (the locator, entry 5, does nothing yet).
TEST_F(MainScreenTest, MenuLettersByLanguageAndMode) {
  struct Case {
    bool english, twoSites;
    std::string keys;
    int menuItem;
    bool twoSitesAfter;
  };
  const Case cases[] = {
      {true, false, "W", 3, false},  {true, false, "I", 2, false}, {true, false, "L", 5, false},
      {true, false, "T", 4, true},   {true, true, "O", 4, false},  {true, false, "O", 5, false},
      {true, false, "V", 5, false},  {true, false, "S", 5, false}, {true, false, "Z", 5, false},
      {false, false, "Z", 4, true},  {false, true, "E", 4, false}, {false, false, "T", 5, false},
      {false, false, "P", 5, false}, {true, false, "m", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.english ? "English " : "German ") + c.keys);
    state = ProgramState{};
    InitialiseProgram(state, platform());
    LoadSettingsText(state, kSettings);
    LoadSatellites(2);
    state.settings.english = c.english;
    state.run.twoSiteMode = c.twoSites;
    state.observers.state = ObserverListState::kMissing;
    for (int n = 0; n < 4; ++n) headless.input.PushKey(keys::kRight);  // entry 5
    headless.input.PushKeys(c.keys);
    headless.input.PushPause(600);
    // The locator window or the element screen.
    if ((c.menuItem == 5 && c.keys != "m") || c.menuItem == 2) headless.input.PushKey(keys::kEsc);
    if (c.menuItem == 3) headless.input.PushKey(keys::kEsc);  // the map's box: no WELT.MAP here
    if (c.twoSitesAfter) headless.input.PushKey(keys::kEsc);  // leaves two-site mode first
    headless.input.PushPause(300);
    PushQuit(c.english ? "Y" : "J");
    RunMainScreen(state, platform());
    EXPECT_EQ(state.run.menuItem, c.menuItem);
    EXPECT_EQ(state.run.twoSiteMode, false);
    EXPECT_TRUE(headless.input.ScriptEmpty());
  }
}

// Sets refused at the start are gone from the table: their notice comes
// before the stale sets' notice, which follows after the next key.
TEST_F(MainScreenTest, TheRefusedSetsNoticeComesBeforeTheStaleOne) {
  LoadSatellites(3);
  state.settings.staleDays = 14;
  state.satellites[2].epoch -= 400;
  state.run.notice = "2 element sets refused (F2 lists them)";
  std::vector<std::string> shown;
  WatchEveryPoll([&] {
    const std::string line = Cells(24, 10, 79);
    if (shown.empty() || shown.back() != line) shown.push_back(line);
  });
  headless.input.PushPause(300);
  headless.input.PushKeys("x");
  headless.input.PushPause(300);
  headless.input.PushKeys("x");
  headless.input.PushPause(300);
  PushQuit("Y");
  RunMainScreen(state, platform());
  std::vector<std::string> notices;
  for (const std::string& line : shown)
    if (line.find("element sets") != std::string::npos) notices.push_back(line);
  ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(shown);
  EXPECT_EQ(notices[0].find("2 element sets refused (F2 lists them)"), 0u);
  EXPECT_EQ(notices[1].find("1 of 3 element sets older than 14 days"), 0u);
}

// A table read again (Ctrl+L after a download) has its next passes searched
// at once, not only on scrolling; until then the digit says "not searched",
// not "0".
TEST_F(MainScreenTest, AReloadedTableHasItsNextPassesSearchedAtOnce) {
  LoadSatellites(4);
  std::istringstream all(ReadDemoFile("ELEMENTE.DAT"));
  std::string text, line;
  for (int n = 0; n < 12 && std::getline(all, line); ++n) text += line + "\n";
  std::ofstream(headless.Directory() / "ELEMENTE.DAT", std::ios::binary) << text;
  std::string digitsAfter, aosAfter;
  WatchEveryPoll([&] {
    const std::size_t left = headless.input.ScriptSize();
    if (left == 5) state.run.elementFileChanged = true;  // as the file watch finds it
    if (left == 3 && aosAfter.empty()) {
      for (int row = 5; row <= 8; ++row) digitsAfter += Cells(row, 80, 80);
      for (int i = 1; i <= 4; ++i) aosAfter += state.satellites[i].pass.aosText + " ";
    }
  });
  headless.input.PushPause(1500);
  headless.input.PushKeys("\x0c");  // Ctrl+L
  headless.input.PushPause(3000);
  RunScreen();  // Esc, a pause, Y
  ASSERT_EQ(state.satellites.count, 4);
  ASSERT_FALSE(aosAfter.empty());
  EXPECT_EQ(aosAfter.find(kNoPassText), std::string::npos) << aosAfter;
  EXPECT_EQ(digitsAfter.find('*'), std::string::npos) << digitsAfter;
}

TEST_F(MainScreenTest, GermanLabelsAndHelpLine) {
  LoadSatellites(2);
  state.settings.english = false;
  headless.input.PushPause(300);
  PushQuit("J");
  RunMainScreen(state, platform());
  // Labels at columns 3, 16, 29, 42, 55 and 68.
  EXPECT_EQ(Row(kMenuRow), std::string("  ") + " Vorhersage " + " " + " Information " +
                               "  Weltkarte " + " " + "  zwei Orte  " + "   Locator  " + " " +
                               " Einstellung ");
  EXPECT_EQ(Cells(24, 10, 38), "Anwahl: Vorhersage f\x81r " + Name(1).substr(0, 6));
  EXPECT_NE(Row(10).find("  Programm beenden? "), std::string::npos);
}

// An element file without a single set still gives a screen whose keys and
// mouse do no harm.
TEST_F(MainScreenTest, EmptyTableAnswersEveryKey) {
  LoadSatellites(0);
  ASSERT_EQ(state.satellites.count, 0);
  for (KeyWord key : {keys::kDown, keys::kUp, keys::kPgDn, keys::kPgUp, keys::kRight})
    headless.input.PushKey(key);
  headless.input.PushKeys(
      "M \x13"
      "a\r");                              // mark, pause (any key ends it), search
  headless.input.PushMouseMove(0, 4 * 8);  // column 1, row 5
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  RunScreen();
  EXPECT_EQ(Cells(2, 1, 20), " 0 stored satellites");
  EXPECT_EQ(Cells(5, 1, 80), std::string(80, ' '));
  EXPECT_FALSE(state.satellites[0].selected) << "the Sun's entry is not a list row";
}

// The prediction (by its letter, by Enter on its menu entry) and the rotor
// have no satellite to work on: nothing happens.
TEST_F(MainScreenTest, EmptyTableCommandsNeedingASatelliteDoNothing) {
  LoadSatellites(0);
  state.settings.english = true;
  state.settings.rotorEnabled = true;
  headless.input.PushKeys("P\rS\x12");
  headless.input.PushPause(300);
  RunScreen();
  EXPECT_FALSE(state.run.predictionRunning);
  EXPECT_FALSE(state.clock.override.active);
  EXPECT_FALSE(state.run.rotorTracking);
  EXPECT_EQ(Cells(2, 1, 20), " 0 stored satellites");
}

// Five passes a second, the input waited for between the rows, and a clock
// field that is never more than one row's share of a pass behind the time.
TEST_F(MainScreenTest, PassesKeepAPaceAndTheClockFieldKeepsUp) {
  LoadSatellites(16);
  std::set<DayNumber> passTimes;  // when row 1 was computed
  int staleClock = 0, clockChecks = 0;
  const DayNumber start = Now();
  WatchEveryPoll([&] {
    const DayNumber now = Now();
    if (now < start + 0.5L * kOneSecond || now > start + 2.5L * kOneSecond) return;
    passTimes.insert(state.satellites[1].track.lastRangeTime);
    const std::string shown = Cells(1, 57, 80);
    ++clockChecks;
    const DayNumber rowShare = kOneSecond * kPassMilliseconds / 1000 / kListRows;
    if (shown != FormatDateTime(state, now) && shown != FormatDateTime(state, now - rowShare))
      ++staleClock;
  });
  headless.input.PushPause(3000);
  RunScreen();

  EXPECT_GE(passTimes.size(), 9u);
  EXPECT_LE(passTimes.size(), 11u);
  EXPECT_GT(clockChecks, 100);
  EXPECT_EQ(staleClock, 0);
  // Waiting, not spinning: a few polls per row.
  EXPECT_LT(headless.input.PollCount(), 3 * 16 * 5 * 4);
}

// The station engine stepped every 100 ms of the scripted clock while the
// screen polls its keys, as its thread does on the host's clock.
class EngineBehindTheScreen {
 public:
  explicit EngineBehindTheScreen(MainScreenTest& test)
      : test_(test),
        engine_({nullptr, nullptr, nullptr, test.platform().rotatorPort, nullptr,
                 &test.platform().files}) {
    test_.state.station.engine = &engine_;
    FollowWithRotator(test_.state);
  }
  ~EngineBehindTheScreen() { test_.state.station.engine = nullptr; }
  void StepWhenDue() {
    const DayNumber now = HostDayNumber(test_.state, test_.platform());
    if (now - last_ < 0.1L * kOneSecond) return;
    last_ = now;
    SyncStation(test_.state, test_.platform());
    engine_.Step(now);
  }

 private:
  MainScreenTest& test_;
  StationEngine engine_;
  DayNumber last_ = 0;
};

// A rotator that cannot be reached is reported on the status line, and the
// help line the loop writes after every row leaves that report standing for a
// while before it takes the line back.
TEST_F(MainScreenTest, RotatorFailureStaysReadableBeforeTheHelpLineReturns) {
  LoadSatellites(3);
  state.settings.rotorEnabled = true;
  state.run.rotorTracking = true;
  state.run.rotorTarget = 1;
  state.rotator.lastUpdateTime = Now() - 1;
  platform().rotatorPort = nullptr;  // no printer port on this host
  EngineBehindTheScreen engine(*this);
  std::string early, late;
  const DayNumber start = Now();
  WatchEveryPoll([&] {
    engine.StepWhenDue();
    const DayNumber age = Now() - start;
    if (age > 2 * kOneSecond && early.empty()) early = Row(24);
    if (age > (kRotatorFailureHoldSeconds + 2) * kOneSecond && late.empty()) late = Row(24);
  });
  headless.input.PushPause(static_cast<int>(kRotatorFailureHoldSeconds + 3) * 1000);
  RunScreen();

  EXPECT_NE(early.find("Rotator"), std::string::npos) << early;
  EXPECT_EQ(late.find("Rotator"), std::string::npos) << late;
  EXPECT_NE(late.find(HelpLine(state, 1, 1).substr(0, 20)), std::string::npos) << late;
}

TEST_F(MainScreenTest, ParkedRotatorSaysSoOnTheStatusLine) {
  LoadSatellites(3);
  state.settings.rotorEnabled = true;
  state.run.rotorTracking = true;
  state.run.rotorTarget = 1;
  state.rotator.parkSet = true;
  state.rotator.parkAzimuth = 200;
  state.rotator.parkElevation = 5;
  EngineBehindTheScreen engine(*this);
  std::string early;
  const DayNumber start = Now();
  WatchEveryPoll([&] {
    engine.StepWhenDue();
    if (Now() - start > 1 * kOneSecond && early.empty()) early = Row(24);
  });
  headless.input.PushPause(2000);
  RunScreen();
  // The satellite's next pass lies ahead: the rotator parks at once.
  const StationRotatorView& pass = state.station.view.rotator;
  ASSERT_TRUE(pass.passFound);
  ASSERT_GT(pass.aos, start);
  EXPECT_NE(early.find("Rotor parked 200\xF8/5\xF8"), std::string::npos) << early;
  EXPECT_EQ(headless.port.Bytes().size(), std::size_t{kPortWritesPerPosition});
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// Ctrl+D opens the Doppler window over the table for the highlighted
// satellite's transponder, drawn on every pass; Ctrl+D again gives the cells
// back to the table.
TEST_F(MainScreenTest, DopplerWindowOverTheTableAndBack) {
  LoadSatellites(3);  // AO-7 first, highlighted
  std::ofstream(headless.Directory() / "TRANSPONDERS.DAT")
      << "# test\n7530 432125000 432175000 145925000 145975000 SSB/CW yes 0 0  Mode B\n";
  std::string title, satellite, down;
  std::string rowWhileOpen, rowAfter;
  WatchEveryPoll([&] {
    if (state.radio.panelShown) {
      title = Cells(kDopplerWindow.top, kDopplerWindow.left, kDopplerWindow.right);
      satellite = Row(kDopplerWindow.top + 2);
      down = Row(kDopplerWindow.top + 3);
      rowWhileOpen = Cells(kDopplerWindow.top + 1, 1, kDopplerWindow.left - 1);
    } else if (!title.empty()) {
      rowAfter = Cells(kDopplerWindow.top + 1, kDopplerWindow.left, 80);
    }
  });
  headless.input.PushKeys("\x04");
  headless.input.PushPause(600);
  headless.input.PushKeys("\x04");
  headless.input.PushPause(400);
  RunScreen();

  EXPECT_NE(title.find(" Doppler "), std::string::npos) << title;
  EXPECT_NE(satellite.find("Sat  145.950000  432.150000"), std::string::npos) << satellite;
  EXPECT_NE(down.find("Down 145.9"), std::string::npos) << down;
  EXPECT_FALSE(rowWhileOpen.empty());
  EXPECT_EQ(rowAfter.find('\xB3'), std::string::npos) << "the frame is gone: " << rowAfter;
}

}  // namespace
}  // namespace satwatch
