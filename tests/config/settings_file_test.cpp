/*
 * Checks the settings reader: ReadSettingsText parses "KEY = value;" lines into Settings and hands
 * back the increment separately, LoadSettingsText reads text into a ProgramState and then works
 * out both sites, and LoadSettings reads the file through the platform's files. Keys are matched
 * without regard to case, German aliases lead to the same fields, unknown keys are skipped, and
 * text after the semicolon is ignored. The first bad value stops reading with "satellit.ini : line
 * N : message" in the language in force on that line. SEQUENCE and ORDER blocks collect satellite
 * names up to a line containing END.
 */
#include "config/settings_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/locator.h"
#include "platform/headless.h"
#include "state/program_files.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  // Reads the text; returns the problem's line, or "" when the file was read.
  std::string Read(const std::string& text) {
    // Returns the report line, or "" once the text was read and the sites worked out.
    const auto problem = LoadSettingsText(state, text);
    return problem ? problem->report : "";
  }
  HeadlessPlatform headless;
  ProgramState state;
};

// The call sign is upper-cased and cut to 13 characters, and a decimal comma reads as a point.
// POINTS is held to 25 through 255. TIME is cut to whole hours toward zero and stored as a
// fraction of a day, so 1.9 becomes 1/24 and 12 becomes 0.5. INCREMENT is given in seconds and
// stored in minutes, so 30 becomes 0.5. An AOS of 1 or 2 reads as on, while 256 reads as off.
TEST_F(SettingsFile, EveryKeyAndAlias) {
  struct Case {
    const char* line;
    std::function<bool(const ProgramState&)> holds;
  };
  const Case cases[] = {
      {"CALL = dl1abc;", [](auto& s) { return s.settings.callSign == "DL1ABC"; }},
      {"CALL = A123456789012345;", [](auto& s) { return s.settings.callSign == "A123456789012"; }},
      {"HEIGHT = 120;", [](auto& s) { return s.settings.ownSite.height == 120; }},
      {"LONGITUDE = -7,25;", [](auto& s) { return s.settings.ownSite.longitude == -7.25L; }},
      {"LATITUDE = 51,5;", [](auto& s) { return s.settings.ownSite.latitude == 51.5L; }},
      {"POINTS = 100;", [](auto& s) { return s.settings.mapPoints == 100; }},
      // A path keeps its letters as written.
      {"update = /home/Me/Fresh Sets.TLE ; note",
       [](auto& s) { return s.settings.updateFile == "/home/Me/Fresh Sets.TLE"; }},
      {"UPDATE=amateur.tle", [](auto& s) { return s.settings.updateFile == "amateur.tle"; }},
      {"STALE = 3,5;", [](auto& s) { return s.settings.staleDays == 3.5L; }},
      {"PUNKTE = 10;", [](auto& s) { return s.settings.mapPoints == 25; }},
      {"POINTS = 1000;", [](auto& s) { return s.settings.mapPoints == 255; }},
      {"POINTS = -5;", [](auto& s) { return s.settings.mapPoints == 25; }},
      {"TIME = 1.9;", [](auto& s) { return s.settings.timeShift == 1.0L / 24; }},
      {"ZEIT = -1.9;", [](auto& s) { return s.settings.timeShift == -1.0L / 24; }},
      {"TIME = 12;", [](auto& s) { return s.settings.timeShift == 0.5L; }},
      {"TIME = -12;", [](auto& s) { return s.settings.timeShift == -0.5L; }},
      {"INCREMENT = 30;", [](auto& s) { return s.prediction.incrementMinutes == 0.5L; }},
      {"AOS = 1;", [](auto& s) { return s.settings.aosEnabled; }},
      {"AOS = 2;", [](auto& s) { return s.settings.aosEnabled; }},
      {"AOS = 256;", [](auto& s) { return !s.settings.aosEnabled; }},
      {"SOUND = 0;", [](auto& s) { return !s.settings.soundEnabled; }},
      {"TRACK = 0;", [](auto& s) { return !s.settings.trackEnabled; }},
      {"SPUR = 0;", [](auto& s) { return !s.settings.trackEnabled; }},
      {"FOOTPRINT = 0;", [](auto& s) { return !s.settings.footprintEnabled; }},
      {"FLECK = 0;", [](auto& s) { return !s.settings.footprintEnabled; }},
      {"CHECKSUM = 0;", [](auto& s) { return !s.settings.checksumEnabled; }},
      {"CHECKSUMME = 0;", [](auto& s) { return !s.settings.checksumEnabled; }},
      {"COPRO387 = 1;",
       [](auto& s) { return s.settings.coprocessorMath && s.math == &CoprocessorMathFunctions(); }},
      {"MILES = 1;", [](auto& s) { return s.settings.useMiles; }},
      {"MEILEN = 1;", [](auto& s) { return s.settings.useMiles; }},
      {"ENGLISH = 0;", [](auto& s) { return !s.settings.english && !s.ui.formsEnglish; }},
      {"MONO = 1;", [](auto& s) { return s.settings.monochrome; }},
      {"TERMINATOR = 1;", [](auto& s) { return s.settings.terminatorEnabled; }},
      {"ROTOR = 1;", [](auto& s) { return s.settings.rotorEnabled; }},
      {"DOPPLER1 = 145,8;", [](auto& s) { return s.settings.dopplerFrequency[0] == 145.8L; }},
      {"DOPPLER2 = 436.795;", [](auto& s) { return s.settings.dopplerFrequency[1] == 436.795L; }},
      {"DOPPLER3 = 1E3;", [](auto& s) { return s.settings.dopplerFrequency[2] == 1000; }},
      {"LOCATOR2 = jo61eb;", [](auto& s) { return s.settings.secondLocator == "JO61EB"; }},
      {"  height=7;trailing", [](auto& s) { return s.settings.ownSite.height == 7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case starts from a fresh state, so a value set by an earlier case cannot make a later
    // predicate pass.
    state = ProgramState{};
    ASSERT_EQ(Read(std::string(c.line) + "\n"), "");
    EXPECT_TRUE(c.holds(state));
  }
}

// FOO and CALLSIGN are skipped silently: CALLSIGN is not taken as CALL, so a key must match as a
// whole word. The defaults are an empty call, 50 points, English, a 1-minute increment and
// software math.
TEST_F(SettingsFile, DefaultsStandWithoutTheirLines) {
  ASSERT_EQ(Read("# nothing but a comment\n\nFOO = 1;\nCALLSIGN = X;\n"), "");
  const Settings defaults;
  EXPECT_EQ(state.settings.callSign, "");
  EXPECT_EQ(state.settings.mapPoints, 50);
  EXPECT_EQ(state.settings.soundEnabled, defaults.soundEnabled);
  EXPECT_TRUE(state.settings.english);
  EXPECT_EQ(state.prediction.incrementMinutes, 1);
  EXPECT_EQ(state.math, &kSoftwareMathFunctions);
}

// An alias reports under its main key (SPUR as TRACK, FLECK as FOOTPRINT, MEILEN as MILES, PUNKTE
// as POINTS). The line count includes comment and blank lines, and a file without a final newline
// still works. A space before the semicolon, a missing semicolon, a fraction in a whole-number key
// and numbers out of range are all rejected. POINTS = 40000 is rejected, although 1000 is cut down
// to 255.
TEST_F(SettingsFile, BadValuesStopWithTheKeysMessageAndLineNumber) {
  struct Case {
    const char* text;
    const char* stop;
  };
  const Case cases[] = {
      {"CALL = ;", "satellit.ini : line  1 : Call expacted/invalid!!!"},
      {"# c\nLOCATOR = JO61;", "satellit.ini : line  2 : Bad LOCATOR!!! (AA00AA..RR99XX)"},
      {"LOCATOR = ;", "satellit.ini : line  1 : LOCATOR expected!!!"},
      {"LOCATOR = SO50AA;", "satellit.ini : line  1 : Bad LOCATOR!!! (AA00AA..RR99XX)"},
      {"\n\nLOCATOR2 = JO50AY;", "satellit.ini : line  3 : Bad LOCATOR2!!! (AA00AA..RR99XX)"},
      {"HEIGHT = 120 ;", "satellit.ini : line  1 : Bad HEIGHT!!!"},
      {"HEIGHT = 120", "satellit.ini : line  1 : Bad HEIGHT!!!"},
      {"a\nb\nc\nd\n\n\nHEIGHT = -3;", "satellit.ini : line  7 : HEIGHT to small!!!"},
      {"LONGITUDE = east;", "satellit.ini : line  1 : Bad LONGITUDE!!!"},
      {"LATITUDE = ;", "satellit.ini : line  1 : Bad LATITUDE!!!"},
      {"POINTS = 1,5;", "satellit.ini : line  1 : Bad POINTS!!"},
      {"PUNKTE = 40000;", "satellit.ini : line  1 : Bad POINTS!!"},
      {"TIME = x;", "satellit.ini : line  1 : Bad Timeshift!!!"},
      {"TIME = 12.5;", "satellit.ini : line  1 : Timeshift to large (-12..+12)"},
      {"ZEIT = -13;", "satellit.ini : line  1 : Timeshift to large (-12..+12)"},
      {"INCREMENT = ;", "satellit.ini : line  1 : Bad INCREMENT!!!"},
      {"AOS = J;", "satellit.ini : line  1 : Bad AOS!!!"},
      {"SOUND = Y;", "satellit.ini : line  1 : Bad SOUND!!!"},
      {"SPUR = ;", "satellit.ini : line  1 : Bad TRACK!!!"},
      {"FLECK = 1.0;", "satellit.ini : line  1 : Bad FOOTPRINT!!!"},
      {"CHECKSUMME = N;", "satellit.ini : line  1 : Bad CHECKSUM!!!"},
      {"COPRO387 = ;", "satellit.ini : line  1 : Bad COPRO387!!!"},
      {"MEILEN = ja;", "satellit.ini : line  1 : Bad MILES!!!"},
      {"ENGLISH = yes;", "satellit.ini : line  1 : Bad ENGLISH!!!"},
      {"MONO = ;", "satellit.ini : line  1 : Bad MONO!!!"},
      {"TERMINATOR = ;", "satellit.ini : line  1 : Bad TERMINATOR!!!"},
      {"ROTOR = ;", "satellit.ini : line  1 : Bad ROTOR!!!"},
      {"DOPPLER1 = ;", "satellit.ini : line  1 : Bad DOPPLER1!!!"},
      {"DOPPLER2 = 1..2;", "satellit.ini : line  1 : Bad DOPPLER2!!!"},
      {"DOPPLER3 = 435 MHz;", "satellit.ini : line  1 : Bad DOPPLER3!!!"},
      // Numbers that overflow or lie beyond where a site can be.
      {"HEIGHT = 1e4000;", "satellit.ini : line  1 : Bad HEIGHT!!!"},
      {"HEIGHT = 1e300;", "satellit.ini : line  1 : Bad HEIGHT!!!"},
      {"HEIGHT = -1e5000;", "satellit.ini : line  1 : Bad HEIGHT!!!"},
      {"LATITUDE = 95;", "satellit.ini : line  1 : Bad LATITUDE!!!"},
      {"LATITUDE = -90.5;", "satellit.ini : line  1 : Bad LATITUDE!!!"},
      {"LATITUDE = -100;", "satellit.ini : line  1 : Bad LATITUDE!!!"},
      {"LONGITUDE = 3e9;", "satellit.ini : line  1 : Bad LONGITUDE!!!"},
      {"LONGITUDE = -180.01;", "satellit.ini : line  1 : Bad LONGITUDE!!!"},
      {"INCREMENT = 1e4000;", "satellit.ini : line  1 : Bad INCREMENT!!!"},
      {"INCREMENT = 1e300;", "satellit.ini : line  1 : Bad INCREMENT!!!"},
      {"DOPPLER1 = 1e4000;", "satellit.ini : line  1 : Bad DOPPLER1!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    state = ProgramState{};
    EXPECT_EQ(Read(c.text), c.stop);
  }
}

// The edges are inclusive: latitude -90 and 90, longitude -180 and 180. 599940 seconds divided by
// 60 gives the 9999 minutes expected.
TEST_F(SettingsFile, SiteAtTheEdgesOfTheFieldIsRead) {
  ASSERT_EQ(Read("LATITUDE = -90;\nLONGITUDE = 180;\nHEIGHT = 8848;\nINCREMENT = 599940;\n"), "");
  EXPECT_EQ(state.settings.ownSite.latitude, -90);
  EXPECT_EQ(state.settings.ownSite.longitude, 180);
  EXPECT_EQ(state.settings.ownSite.height, 8848);
  EXPECT_EQ(state.prediction.incrementMinutes, 9999);
  ASSERT_EQ(Read("LATITUDE = 90;\nLONGITUDE = -180;\n"), "");
  EXPECT_EQ(state.settings.ownSite.latitude, 90);
  EXPECT_EQ(state.settings.ownSite.longitude, -180);
}

TEST_F(SettingsFile, GermanMessagesFromTheEnglishLineOn) {
  struct Case {
    const char* text;
    const char* stop;
  };
  const Case cases[] = {
      {"ENGLISH = 0;\n#\n\n\nHEIGHT = x;", "satellit.ini : Zeile 5 : H\x94he falsch!!!"},
      {"ENGLISH = 0;\nHEIGHT = -1;", "satellit.ini : Zeile 2 : H\x94he zu klein!!!"},
      {"ENGLISH = 0;\nLONGITUDE = ;", "satellit.ini : Zeile 2 : L\x84nge falsch!!!"},
      {"ENGLISH = 0;\nTIME = 13;",
       "satellit.ini : Zeile 2 : Zeitverschiebung zu gro\xE1 (-12..+12)"},
      {"ENGLISH = 0;\nLOCATOR = ;", "satellit.ini : Zeile 2 : Locator fehlt!!!"},
      {"ENGLISH = 0;\nLOCATOR2 = X;",
       "satellit.ini : Zeile 2 : LOCATOR2 falsch!!! (AA00AA..RR99XX)"},
      {"ENGLISH = 0;\nMILES = J;", "satellit.ini : Zeile 2 : MILEN falsch!!!"},
      {"ENGLISH = 0;\nCALL = ;", "satellit.ini : Zeile 2 : Call falsch/fehlend!!!"},
      {"ENGLISH = 0;\nPOINTS = a;", "satellit.ini : Zeile 2 : POINTS falsch!!!"},
      // Switching back takes effect at once as well.
      {"ENGLISH = 0;\nENGLISH = 1;\nAOS = J;", "satellit.ini : line  3 : Bad AOS!!!"},
      // The ENGLISH line itself is reported in the language before it.
      {"ENGLISH = 0;\nENGLISH = J;", "satellit.ini : Zeile 2 : ENGLISH falsch!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    state = ProgramState{};
    EXPECT_EQ(Read(c.text), c.stop);
  }
}

// Whichever order the lines come in, the locator overrides LONGITUDE and LATITUDE, and the site is
// set to the position LocatorToPosition gives for it.
TEST_F(SettingsFile, LocatorWinsOverLongitudeAndLatitude) {
  for (const char* text : {"LONGITUDE = 1;\nLATITUDE = 2;\nLOCATOR = jo61eb;\n",
                           "LOCATOR = JO61EB ; home\nLONGITUDE = 1;\nLATITUDE = 2;\n"}) {
    SCOPED_TRACE(text);
    state = ProgramState{};
    ASSERT_EQ(Read(text), "");
    EXPECT_EQ(state.settings.locator, "JO61EB");
    const GeoPosition corner = LocatorToPosition("JO61EB");
    EXPECT_EQ(state.settings.ownSite.longitude, corner.longitude);
    EXPECT_EQ(state.settings.ownSite.latitude, corner.latitude);
    // In JO61EB, J is the 10th field from -180, worth 20 degrees each, giving 0. The 6 squares of
    // 2 degrees give 12, and E is 4 twelfths of a degree, giving 12 + 4/12. Latitude is O at 50,
    // plus 1 degree, plus B as 1/24.
    EXPECT_NEAR(static_cast<double>(corner.longitude), 12 + 4.0 / 12, 1e-12);
    EXPECT_NEAR(static_cast<double>(corner.latitude), 51 + 1.0 / 24, 1e-12);
  }
}

TEST_F(SettingsFile, SitesAreResolvedAtTheEnd) {
  // Neither locator nor position: the own site stays at 0/0 and gets its locator;
  // the second site is a copy of the own site.
  ASSERT_EQ(Read("HEIGHT = 80;\n"), "");
  // With neither a locator nor a position, the own site stays at 0/0 and gets the locator of that
  // point, JJ00AA. The second site is a copy of it, height included.
  EXPECT_EQ(state.settings.ownSite.longitude, 0);
  EXPECT_EQ(state.settings.ownSite.latitude, 0);
  EXPECT_EQ(state.settings.locator, "JJ00AA");
  EXPECT_EQ(state.settings.secondLocator, "JJ00AA");
  EXPECT_EQ(state.settings.secondSite.height, 80);

  state = ProgramState{};
  ASSERT_EQ(Read("LONGITUDE = 11,5;\nLATITUDE = 50.2;\nHEIGHT = 300;\n"), "");
  // 11.5 east is 191.5 from -180: field J, square 5, then 1.5 times 12 gives S. 50.2 north is
  // 140.2 from -90: field O, square 0, then 0.2 times 24 gives 4.8, which is E.
  EXPECT_EQ(state.settings.locator, "JO50SE");
  EXPECT_EQ(state.settings.ownSite.longitude, 11.5L);  // a position keeps its exact value
  EXPECT_EQ(state.settings.secondSite.longitude, 11.5L);
  EXPECT_EQ(state.settings.secondSite.latitude, state.settings.ownSite.latitude);
  EXPECT_EQ(state.settings.secondSite.height, 300);

  // A second locator gives the second site its own position and keeps its height.
  state = ProgramState{};
  state.settings.secondSite.height = 42;
  state.settings.secondSite.longitude = 99;
  // The second site takes its position from LOCATOR2 and keeps the height it already had (42), not
  // the HEIGHT line. The preset longitude 99 is replaced.
  ASSERT_EQ(Read("LOCATOR = JO50SE;\nLOCATOR2 = AA00AA;\nHEIGHT = 300;\n"), "");
  // AA00AA is the south-west corner of the grid, -180 and -90.
  EXPECT_NEAR(static_cast<double>(state.settings.secondSite.longitude), -180, 1e-12);
  EXPECT_NEAR(static_cast<double>(state.settings.secondSite.latitude), -90, 1e-12);
  EXPECT_EQ(state.settings.secondSite.height, 42);
  EXPECT_EQ(state.settings.secondLocator, "AA00AA");

  // The locator is cleared before each load; the second site's position too.
  state = ProgramState{};
  state.settings.locator = "RR99XX";
  state.settings.secondSite.latitude = 33;
  state.settings.secondLocator = "JO50SE";
  ASSERT_EQ(Read("LONGITUDE = 11,5;\nLATITUDE = 50.2;\n"), "");
  EXPECT_EQ(state.settings.locator, "JO50SE");
  // The second site ends at 50 + 1/6, the south edge of square JO50SE, not at the own site's exact
  // 50.2; the preset latitude of 33 is gone.
  EXPECT_NEAR(static_cast<double>(state.settings.secondSite.latitude), 50 + 1.0 / 6, 1e-12);
}

// A name is the first word of its line, upper-cased and cut to 11 characters, so VERYLONGNAME123
// becomes VERYLONGNAM. The rest of the header line and of each name line is ignored, and comments
// and blank lines inside a block are skipped. A line containing END in any case, even FRIEND, ends
// the block, and so does the end of the file. FOLGE fills the same list as ORDER, and key lines
// outside blocks are read as usual.
TEST_F(SettingsFile, NameLists) {
  ASSERT_EQ(Read("SEQUENCE = ignored rest\n"
                 "ao-7 comment\n"
                 "# a comment inside\n"
                 "\n"
                 "VERYLONGNAME123\n"
                 "25544\n"
                 "end\n"
                 "FOLGE\n"
                 "ISS\n"
                 "FRIEND\n"  // contains END: ends the list
                 "HEIGHT = 5;\n"
                 "ORDER\n"
                 "SO-50\n"),  // end of file ends the list
            "");
  EXPECT_EQ(state.settings.selectionNames,
            (std::vector<std::string>{"AO-7", "VERYLONGNAM", "25544"}));
  EXPECT_EQ(state.settings.orderNames, (std::vector<std::string>{"ISS", "SO-50"}));
  EXPECT_EQ(state.settings.ownSite.height, 5);
}

TEST_F(SettingsFile, NameListHoldsAtMost32AndThe33rdEndsIt) {
  std::string text = "SEQUENCE\n";
  for (int i = 1; i <= 33; ++i) text += "SAT" + std::to_string(i) + "\n";
  text += "HEIGHT = 9;\nEND\nSEQUENCE\nMORE\nEND\n";
  ASSERT_EQ(Read(text), "");
  const auto& names = state.settings.selectionNames;
  ASSERT_EQ(names.size(), 32u);  // the second block finds the list full
  EXPECT_EQ(names.front(), "SAT1");
  EXPECT_EQ(names.back(), "SAT32");
  EXPECT_EQ(state.settings.ownSite.height, 9);  // read as an ordinary line after the 33rd

  // A second block appends to the first.
  state = ProgramState{};
  // ENDE also ends a block because it contains END, and the FOLGE block adds to the names the
  // ORDER block already read.
  ASSERT_EQ(Read("ORDER\nA\nEND\nFOLGE\nB\nENDE\n"), "");
  EXPECT_EQ(state.settings.orderNames, (std::vector<std::string>{"A", "B"}));
}

TEST_F(SettingsFile, ErrorLineCountsListAndCommentLines) {
  EXPECT_EQ(Read("SEQUENCE\nA\n# x\n\nEND\nAOS = J;"), "satellit.ini : line  6 : Bad AOS!!!");
}

TEST(LoadSettings, FileThatCannotBeReadIsNotCalledMissing) {
  HeadlessPlatform headless;
  ProgramState state;
  std::filesystem::create_directory(headless.Directory() / "SATELLIT.INI");
  const auto problem = LoadSettings(state, headless.platform().files);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->lead + problem->report,
            "satellit.ini satellit.ini : line  0 : cannot be read: Is a directory");
}

TEST(LoadSettings, MissingFileNamesTheFileTwice) {
  HeadlessPlatform headless;
  ProgramState state;
  const auto problem = LoadSettings(state, headless.platform().files);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->report, "satellit.ini : line  0 : not found!");
  EXPECT_EQ(problem->lead + problem->report, "satellit.ini satellit.ini : line  0 : not found!");
  EXPECT_EQ(problem->file, "satellit.ini");
  EXPECT_EQ(problem->line, 0);

  // Before anything is read, the not-found message follows the language already set in the state.
  state.settings.english = false;
  EXPECT_EQ(LoadSettings(state, headless.platform().files)->report,
            "satellit.ini : Zeile 0 : nicht gefunden!");
}

TEST(ReadSettingsText, ProblemNamesFileLineAndMessage) {
  Settings settings;
  // ReadSettingsText keeps the values read before the problem and does not work out the sites, so
  // the locator stays empty.
  const SettingsFileResult result = ReadSettingsText("CALL = X;\n\nHEIGHT = -3;\n", settings);
  ASSERT_TRUE(result.problem);
  EXPECT_EQ(result.problem->file, "satellit.ini");
  EXPECT_EQ(result.problem->line, 3);
  EXPECT_EQ(result.problem->message, "HEIGHT to small!!!");
  EXPECT_EQ(settings.callSign, "X");  // read before the problem
  EXPECT_EQ(settings.locator, "");    // the sites are not resolved

  Settings plain;
  const SettingsFileResult increment = ReadSettingsText("INCREMENT = 90;\n", plain);
  EXPECT_EQ(increment.problem, std::nullopt);
  // The increment is returned only when an INCREMENT line is present: 90 seconds gives 1.5
  // minutes, and empty text gives none.
  EXPECT_EQ(increment.incrementMinutes, 1.5L);
  EXPECT_EQ(ReadSettingsText("", plain).incrementMinutes, std::nullopt);
}

TEST(LoadSettings, DemoFileLoadsCaseBlind) {
  // Reads the demo folder kept with the sources, which checks that the file is found and its keys
  // read regardless of letter case.
  HeadlessPlatform headless(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data" / "demo");
  ProgramState state;
  ASSERT_EQ(LoadSettings(state, headless.platform().files), std::nullopt);
  const Settings& s = state.settings;
  EXPECT_EQ(s.callSign, "DL1ABC");
  EXPECT_EQ(s.locator, "JO50SE");
  EXPECT_EQ(s.ownSite.height, 500);
  EXPECT_TRUE(s.aosEnabled);
  EXPECT_TRUE(s.terminatorEnabled);
  EXPECT_EQ(state.prediction.incrementMinutes, 1);
  EXPECT_EQ(s.dopplerFrequency[1], 436.795L);
  EXPECT_EQ(s.selectionNames.size(), 4u);
  EXPECT_EQ(s.orderNames.front(), "ZARYA");
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// RIGCTLD is lower-cased as host:port and the VFO names come out capitalised. Without radio keys
// the defaults are empty, 0 and false. Port 99999, a VFO name containing a space, a step of 0 and
// a HOLD of UPLINK are each rejected with the message of their key.
TEST(ReadSettingsText, RadioKeys) {
  Settings settings;
  const SettingsFileResult result = ReadSettingsText(
      "RIGCTLD = LocalHost:4532;\nRIGCTLD_UP = 192.168.1.5:4600;\nRIGSPLIT = 1;\n"
      "RIGVFO_DOWN = main;\nRIGVFO_UP = sub;\nRIGSTEP = 25;\nHOLD = DOWNLINK;\n",
      settings);
  ASSERT_EQ(result.problem, std::nullopt);
  const RadioLinkSettings& radio = settings.radio;
  EXPECT_EQ(radio.rigctld, "localhost:4532");
  EXPECT_EQ(radio.rigctldUp, "192.168.1.5:4600");
  EXPECT_TRUE(radio.split);
  EXPECT_EQ(radio.vfoDown, "Main");
  EXPECT_EQ(radio.vfoUp, "Sub");
  EXPECT_EQ(radio.step, 25);
  EXPECT_TRUE(radio.holdDownlink);

  Settings defaults;
  ASSERT_EQ(ReadSettingsText("CALL = X;\n", defaults).problem, std::nullopt);
  EXPECT_EQ(defaults.radio.rigctld, "");
  EXPECT_EQ(defaults.radio.step, 0);
  EXPECT_FALSE(defaults.radio.holdDownlink);

  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case& c : {Case{"RIGCTLD = host:99999;", "Bad RIGCTLD!!! (host:port)"},
                        Case{"RIGVFO_UP = VFO A;", "Bad RIGVFO!!! (VFOA, VFOB, MAIN, SUB)"},
                        Case{"RIGSTEP = 0;", "Bad RIGSTEP!!! (1..100000 Hz)"},
                        Case{"HOLD = UPLINK;", "Bad HOLD!!! (DOWNLINK or NONE)"}}) {
    Settings s;
    const SettingsFileResult bad = ReadSettingsText(std::string(c.line) + "\n", s);
    ASSERT_TRUE(bad.problem) << c.line;
    EXPECT_EQ(bad.problem->message, c.message);
  }
}

}  // namespace
}  // namespace satwatch
