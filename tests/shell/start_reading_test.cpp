// The start screen's side of the readers: the stop line, the element file's
// progress and dropped sets, the pause after them, and the rotator settings'
// wait for a key with the antenna data screen.

#include "shell/startup/start_reading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "config/fatal_error.h"
#include "config/line_scanner.h"
#include "platform/headless.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// The ISS set of January 2018 with its last check digit wrong.
constexpr const char* kIssBadDigit =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95615\n";
// Read in whole, while the ISS set placed after it is dropped, so a load of both leaves one
// satellite.
constexpr const char* kAo7 =
    "OSCAR 7 (AO-7)\n"
    "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990\n"
    "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916\n";

class StartReading : public ::testing::Test {
 protected:
  Platform& platform() { return headless.platform(); }
  void WriteFile(const std::string& text, const char* name = "ROTOR.INI") {
    std::ofstream(headless.Directory() / name, std::ios::binary) << text;
  }
  HeadlessPlatform headless;
  ProgramState state;
};

TEST_F(StartReading, ReportWritesTheLineAtTheCursorAndThrowsIt) {
  struct Case {
    FileProblem problem;
    const char* row;
  };
  const Case cases[] = {
      {LineProblem(true, "rotor.ini", 2, "Bad X!!!"), "rotor.ini : line  2 : Bad X!!! "},
      {LineProblem(false, "OBSERVER.DAT", 12, "x"), "OBSERVER.DAT : Zeile 12 : x "},
      {MissingFileProblem(true, "rotor.ini"), "rotor.ini rotor.ini : line  0 : not found! "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // A fresh screen for each case, so rows written by an earlier case cannot satisfy a later one.
    headless.screen = TextScreen{};
    headless.screen.GotoXY(1, 3);
    try {
      ReportLineError(platform(), c.problem);
      ADD_FAILURE() << "no stop";
    } catch (const FatalFileError& error) {
      EXPECT_EQ(error.what(), c.problem.report);
    }
    const std::string expected = c.row;
    EXPECT_EQ(headless.screen.RowText(3).substr(0, expected.size()), expected);
    // Writing the report ends its row, so the cursor moves from row 3 to row 4.
    EXPECT_EQ(headless.screen.WhereY(), 4);  // the row is ended
  }
}

TEST_F(StartReading, MissingSettingsNameTheFileTwiceOnTheirRow) {
  headless.screen.GotoXY(12, 5);
  try {
    LoadSettingsAtStart(state, platform());
    FAIL() << "no stop";
  } catch (const FatalFileError& error) {
    EXPECT_STREQ(error.what(), "satellit.ini : line  0 : not found!");
  }
  // The text starts at the cursor's column 12 (index 11), not at the start of the row.
  EXPECT_EQ(headless.screen.RowText(5).substr(11, 48),
            "satellit.ini satellit.ini : line  0 : not found!");
}

TEST_F(StartReading, ProgressOnRowEight) {
  // Positions the reporter writes are relative to this window, so its row 8 lands on screen row 9.
  headless.screen.SetWindow(2, 2, 79, 24);  // the start screen's frame interior
  StartScreenReporter reporter(platform());
  reporter.SatelliteRead("OSCAR 7 (AO-7)", 1);
  // Row 8 of the window is screen row 9, column 12 is screen column 13.
  EXPECT_EQ(headless.screen.RowText(9).substr(12, 19), "OSCAR 7 (AO-7)    1");
  reporter.SatelliteRead("SO-50", 2);
  EXPECT_EQ(headless.screen.RowText(9).substr(12, 10), "SO-50    2");
  // A shorter name clears the rest of the row, so nothing of the longer earlier line stays behind
  // it.
  EXPECT_EQ(headless.screen.RowText(9).substr(22), std::string(58, ' '));  // cleared behind

  headless.screen.SetWindow(1, 1, 80, 25);
  reporter.SatelliteRead("GSAT0213 (PRN E04)", 700);
  EXPECT_EQ(headless.screen.RowText(8).substr(11, 23), "GSAT0213 (PRN E04)  700");
  // A name line too long for the row is cut so that the count stays on it.
  reporter.SatelliteRead(std::string(80, 'N'), 3);
  // From column 12 the row holds 69 columns; the count takes 5, leaving 64 for the name.
  EXPECT_EQ(headless.screen.RowText(8).substr(11), std::string(64, 'N') + "    3");
}

TEST_F(StartReading, ErrorRowsCycleThroughTen) {
  StartScreenReporter reporter(platform());
  for (int i = 1; i <= 12; ++i) reporter.SetRejected("S" + std::to_string(i + 10) + " (ZARYA)");
  // Rejected sets take rows 10 to 19 in turn, so the tenth, S20, lands on row 19, and the eleventh
  // and twelfth wrap back to rows 10 and 11.
  EXPECT_EQ(headless.screen.RowText(19).substr(1, 5), "S20 (");
  EXPECT_EQ(headless.screen.RowText(10).substr(1, 5), "S21 (");  // 11th back on the first row
  EXPECT_EQ(headless.screen.RowText(11).substr(1, 5), "S22 (");
  EXPECT_EQ(headless.screen.RowText(11).substr(1, 26), "S22 (ZARYA) checksum error");
  // Each rejected set gets its own tone: twelve sets, twelve tones.
  EXPECT_EQ(headless.speaker.Tones().size(), 12u);
}

TEST_F(StartReading, RejectedSetsGetARowAToneAndAPause) {
  WriteFile(std::string(kAo7) + kIssBadDigit, "ELEMENTE.DAT");
  LoadElementFileAtStart(state, platform());
  EXPECT_EQ(state.satellites.count, 1);
  EXPECT_EQ(headless.screen.RowText(10).substr(1, 26), "ISS (ZARYA) checksum error");
  ASSERT_EQ(headless.speaker.Tones().size(), 1u);
  EXPECT_EQ(headless.speaker.Tones()[0], (RecordedTone{1000, 100}));
  // One second's pause after a dropped set; the headless clock only adds up the sleep.
  EXPECT_EQ(headless.clock.TotalSleptMs(), 1000);

  // Without a dropped set there is no pause.
  WriteFile(kAo7, "ELEMENTE.DAT");
  // The total grows across loads, so it is taken before the second one.
  const std::int64_t slept = headless.clock.TotalSleptMs();
  LoadElementFileAtStart(state, platform());
  EXPECT_EQ(headless.clock.TotalSleptMs(), slept);
}

// F2's lines say the reason in the user's language and tell the line of the
// set from the line of the file.
TEST_F(StartReading, RefusedSetsAreListedInTheUsersLanguage) {
  WriteFile(std::string(kAo7) + kIssBadDigit, "ELEMENTE.DAT");
  for (const bool english : {true, false}) {
    state.settings.english = english;
    LoadElementFileAtStart(state, platform());
    // The second load leaves one entry, not two, so each load starts the list afresh.
    ASSERT_EQ(state.run.refusedSets.size(), 1u);
    EXPECT_EQ(state.run.refusedSets[0],
              english ? "ISS (ZARYA): check digit wrong on line 2: 4 expected, 5 found (set from "
                        "line 5)"
                      : "ISS (ZARYA): Pr\x81"
                        "fziffer falsch in Zeile 2: 4 erwartet, 5 gefunden (Satz ab Zeile 5)");
  }
  struct Case {
    const char* reason;
    bool english;
    const char* text;
  };
  // A reason the function knows is translated; an unknown one passes through as it is, with only
  // the text around it in German.
  const Case cases[] = {
      {"elements the model cannot move", true,
       "X: elements the model cannot move (set from line 26)"},
      {"elements the model cannot move", false,
       "X: Elemente, die das Modell nicht bewegen kann (Satz ab Zeile 26)"},
      {"a reason of another reader", false, "X: a reason of another reader (Satz ab Zeile 26)"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusedSetText("X", c.reason, 26, c.english), c.text);
}

TEST_F(StartReading, SetsBeyondTheTableAreCountedOnTheProgressRow) {
  std::ifstream all(std::string(SATWATCH_SOURCE_DIR) + "/data/elements/all.tle", std::ios::binary);
  WriteFile(std::string(std::istreambuf_iterator<char>(all), std::istreambuf_iterator<char>()),
            "ELEMENTE.DAT");
  for (const bool english : {true, false}) {
    state.settings.english = english;
    const std::int64_t slept = headless.clock.TotalSleptMs();
    LoadElementFileAtStart(state, platform());
    // The table holds 700 sets, and the 279 sets after them are counted but not read.
    EXPECT_EQ(state.satellites.count, 700);
    const std::string row = english ? "279 more sets left unread: the table holds 700"
                                    : "279 weitere S\x84tze nicht gelesen: die Tabelle fa\xE1t 700";
    // The row is padded with spaces to 69 columns, clearing everything from column 12 to the end.
    EXPECT_EQ(headless.screen.RowText(8).substr(11), row + std::string(69 - row.size(), ' '));
    // The pause comes even though no set was refused.
    EXPECT_EQ(headless.clock.TotalSleptMs() - slept, 1000);  // held long enough to be read
  }
}

TEST_F(StartReading, BadVerboseValueStops) {
  // A catalog number with a letter in it stops the load instead of dropping the set.
  WriteFile("Satellite: AO-07\nCatalog number: 40000x\n", "ELEMENTE.DAT");
  EXPECT_THROW(LoadElementFileAtStart(state, platform()), FatalFileError);
  // The line follows the progress of the set it stopped in.
  EXPECT_EQ(headless.screen.RowText(8).substr(11, 58),
            "AO-07    1elemente.dat : line  2 : Katalognummer falsch!!!");
}

TEST_F(StartReading, MissingFileStopsEvenWithTheRotatorOff) {
  state.settings.rotorEnabled = false;
  EXPECT_THROW(LoadRotorSettingsAtStart(state, platform()), FatalFileError);
  // The 42-character line is all there is on row 1; nothing follows it.
  EXPECT_EQ(headless.screen.RowText(1).find_last_not_of(' '), 41u);
  EXPECT_EQ(headless.screen.RowText(1).substr(0, 42), "rotor.ini rotor.ini : line  0 : not found!");
}

TEST_F(StartReading, LoadWaitsHalfASecondAndShowsNothingWithoutAKey) {
  // Lines ending in CR LF are read as well.
  WriteFile("MODE = 0;\r\nTIMER = 45;\r\n");
  const std::string before = headless.screen.Text();
  LoadRotorSettingsAtStart(state, platform());
  EXPECT_EQ(state.rotator.updateMode, 0);
  EXPECT_EQ(state.rotator.updateInterval, 45);
  EXPECT_EQ(headless.clock.TotalSleptMs(), 500);
  // Without a key the wait is only the sleep, and the screen stays exactly as it was.
  EXPECT_EQ(headless.screen.Text(), before);
}

TEST_F(StartReading, KeyDuringTheWaitShowsTheAntennaData) {
  WriteFile(
      "PORT = LPT2;\nMODE = 2;\nTIMER = 60;\nHORIZONTAL = 30;\nVERTICAL = 20;\n"
      "OFFSET_HORIZONTAL = -7.26;\nSOUTH = 1;\n");
  // The type-ahead key is seen during the wait and opens the window; the scripted space then
  // closes it.
  headless.input.PushTypeAhead("x");  // pressed while the program waits
  headless.input.PushKeys(" ");       // dismisses the window
  LoadRotorSettingsAtStart(state, platform());

  const TextScreen& screen = headless.screen;
  auto row = [&](int r) { return screen.RowText(r).substr(19, 41); };
  EXPECT_EQ(row(7).substr(0, 1), "\xC9");
  EXPECT_NE(row(7).find(" Rotor "), std::string::npos);
  // The mode text of mode 2 is longer than the window is wide and runs on.
  EXPECT_EQ(row(8), "\xBA                                       \xBA");
  EXPECT_EQ(row(9), "\xBA Port              : LPT2              \xBA");
  EXPECT_EQ(row(10), "\xBA MODE              : TIMER + antenna sy\xBA");
  // The mode text runs past the frame and goes on at the first column of the next row.
  EXPECT_EQ(row(11), "\xBAstem                                   \xBA");
  EXPECT_EQ(row(12), "\xBA HORIZONTAL        :  30.0\xF8            \xBA");
  EXPECT_EQ(row(13), "\xBA VERTICAL          :  20.0\xF8            \xBA");
  // -7.26 shows rounded to one decimal, in five columns.
  EXPECT_EQ(row(14), "\xBA OFFSET_HORIZONTAL :  -7.3\xF8            \xBA");
  EXPECT_EQ(row(15), "\xBA OFFSET_VERTICAL   :   0.0\xF8            \xBA");
  EXPECT_EQ(row(16), "\xBA TIMER             : 60sec             \xBA");
  EXPECT_EQ(row(17), "\xBA SOUTH             : Yes               \xBA");
  EXPECT_EQ(row(18).substr(0, 1), "\xC8");
  EXPECT_EQ(screen.AttributeAt(30, 9), 0x1F);  // white on blue
  EXPECT_TRUE(headless.input.ScriptEmpty());
  // After the window closes, the window spans columns 1 to 80 and rows 2 to 25.
  EXPECT_EQ(screen.Window(), (ScreenRect{1, 2, 80, 25}));
}

}  // namespace
}  // namespace satwatch
