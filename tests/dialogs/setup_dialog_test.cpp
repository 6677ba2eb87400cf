#include "dialogs/setup_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/form_keys.h"
#include "config/read_reporter.h"
#include "core/locator.h"
#include "core/observer.h"
#include "dialogs/dialog_fields.h"
#include "elements/element_file.h"
#include "platform/headless.h"
#include "state/program_files.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

constexpr char kCtrlY[] = "\x19";
constexpr char kEsc[] = "\x1b";

class SetupDialogTest : public ::testing::Test {
 protected:
  SetupDialogTest() {
    Settings& s = state.settings;
    s.locator = "JO50SE";
    const GeoPosition site = LocatorToPosition(s.locator);
    s.ownSite.longitude = site.longitude;
    s.ownSite.latitude = site.latitude;
    PrepareSite(state, 1);
    s.mapPoints = 50;
    s.timeShift = 1.0L / 24;
    host.screen.SetAttribute(0x70);
    host.screen.SetWindow(1, 1, 80, 25);
    host.screen.ClearWindow();
  }

  void Run(std::string_view keys) {
    host.input.PushKeys(keys);
    RunSetupDialog(state, host.platform());
  }
  // Moves from the first field down to the field with this label.
  void DownTo(std::string_view label) {
    PushDownTo(host.input, BuildDialogFields(state.settings.english).setup, label);
  }
  // The dialog's rows as the user saw them, captured when the first key was read.
  void CaptureDialog() {
    host.input.SetPollHook([this] {
      if (dialog.empty()) dialog = host.screen.Text();
    });
  }
  std::string DialogRow(int row) const {
    std::istringstream lines(dialog);
    std::string line;
    for (int i = 0; i < row && std::getline(lines, line);) ++i;
    return line;
  }

  // Every set of the demo element file.
  void LoadDemoElements() {
    std::ifstream file(std::string(SATWATCH_SOURCE_DIR) + "/data/demo/ELEMENTE.DAT",
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    ReadElementText(state, host.heap, text.str(), SilentReporter());
  }

  HeadlessPlatform host;
  ProgramState state;
  std::string dialog;
};

TEST_F(SetupDialogTest, EscAtOnceChangesNothing) {
  const Settings before = state.settings;
  state.settings.ownSite.height = 123;  // a site recomputed from the locator would keep it,
  state.settings.ownSite.siteX = 42;    // but PrepareSite would replace this
  const std::string screenBefore = host.screen.Text();
  CaptureDialog();
  Run(kEsc);
  const Settings& after = state.settings;
  EXPECT_EQ(after.locator, before.locator);
  EXPECT_EQ(after.ownSite.siteX, 42);
  EXPECT_EQ(after.mapPoints, 50);
  EXPECT_EQ(after.timeShift, before.timeShift);
  EXPECT_EQ(after.aosEnabled, before.aosEnabled);
  EXPECT_EQ(after.soundEnabled, before.soundEnabled);
  EXPECT_EQ(after.english, before.english);
  EXPECT_EQ(host.screen.Text(), screenBefore);  // the window is closed again
  EXPECT_EQ(host.screen.Window(), (ScreenRect{1, 1, 80, 25}));
  // What the user saw.
  EXPECT_NE(DialogRow(7).find(" Setup "), std::string::npos);
  // Read row by row as Enter walks them, the station first; every value at
  // least one blank behind its label and clear of the next field.
  EXPECT_EQ(DialogRow(8).substr(11, 15), "Call sign    : ");
  EXPECT_EQ(DialogRow(8).substr(41, 23), "Locator      : JO50SE  ");
  EXPECT_EQ(DialogRow(10).substr(11, 15), "Height (m)   : ");
  EXPECT_EQ(DialogRow(10).substr(41, 18), "Time shift   :   1");
  EXPECT_EQ(DialogRow(12).substr(11, 19), "Points       :   50");
  EXPECT_EQ(DialogRow(12).substr(41, 19), "AOS on?      : NO  ");
  EXPECT_EQ(DialogRow(18).substr(41, 19), "English on?  : YES ");
  EXPECT_EQ(DialogRow(21).substr(11, 19), "Save?        : NO  ");
}

// A key that arrives while a mouse button is held: the wait for the release
// reads on, and Esc answers whether the button is let go or not.
TEST_F(SetupDialogTest, KeysWhileAButtonIsHeldAreReadOn) {
  struct Case {
    const char* label;
    bool releaseBeforeEsc;
  } cases[] = {{"Esc with the button held", false}, {"release, then Esc", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HeadlessPlatform fresh;
    ProgramState local;
    local.settings = state.settings;
    fresh.input.SetMousePresent(true);
    local.ui.mousePresent = true;
    int polls = 0;
    fresh.input.SetPollHook([&polls] {
      if (++polls > 100000) throw std::runtime_error("the dialog stopped reading its input");
    });
    fresh.input.PushMouseMove(10 * 8, 10 * 8);
    fresh.input.PushMouseButtons(kMouseLeft);
    fresh.input.PushKeys("x");
    if (c.releaseBeforeEsc) fresh.input.PushMouseButtons(0);
    fresh.input.PushKeys(kEsc);
    if (!c.releaseBeforeEsc) fresh.input.PushMouseButtons(0);
    ASSERT_NO_THROW(RunSetupDialog(local, fresh.platform()));
    EXPECT_EQ(local.settings.locator, "JO50SE");
  }
}

TEST_F(SetupDialogTest, LowerCaseLocatorMovesTheOwnSite) {
  DownTo("Locator      : ");
  Run(std::string(kCtrlY) + "jo62qm" + kEsc);
  EXPECT_EQ(state.settings.locator, "JO62QM");
  EXPECT_NEAR(static_cast<double>(state.settings.ownSite.longitude), 13.0 + 1.0 / 3, 1e-9);
  EXPECT_NEAR(static_cast<double>(state.settings.ownSite.latitude), 52.5, 1e-9);
  ObserverSite expected = state.settings.ownSite;
  PrepareSite(*state.math, expected);
  EXPECT_EQ(state.settings.ownSite.siteX, expected.siteX);
  EXPECT_NE(state.settings.ownSite.siteX, 0);
}

// A locator the settings reader would refuse never moves the site: Enter, Up
// and Down show the reader's message and keep the cursor on the field (the
// corrected text typed after the box lands in the locator), Esc keeps the old
// locator.
TEST_F(SetupDialogTest, InvalidLocatorIsRefusedAsTheReaderRefusesIt) {
  const std::string up = "\x05", down = "\x18";  // Ctrl-E and Ctrl-X, as Up and Down
  struct Case {
    const char* name;
    bool english;
    std::string keys;
    const char* locator;  // afterwards
    const char* message;  // in the error box, or "" for none
  };
  const Case cases[] = {
      {"esc", true, std::string(kCtrlY) + "zz99" + kEsc, "JO50SE", ""},
      {"enter", true, std::string(kCtrlY) + "ZZ99ZZ\r" + "x" + kCtrlY + "jo62qm" + kEsc, "JO62QM",
       "Bad LOCATOR!!! (AA00AA..RR99XX)"},
      {"up", true, std::string(kCtrlY) + "JO5" + up + "x" + kCtrlY + "JO62QM" + kEsc, "JO62QM",
       "Bad LOCATOR!!! (AA00AA..RR99XX)"},
      {"down german", false, std::string(kCtrlY) + "SS00AA" + down + "x" + kEsc, "JO50SE",
       "LOCATOR falsch!!! (AA00AA..RR99XX)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessPlatform fresh;
    ProgramState local;
    local.settings = state.settings;
    local.settings.english = c.english;
    PrepareSite(local, 1);
    const ObserverSite before = local.settings.ownSite;
    std::string shown;
    fresh.input.SetPollHook([&] {
      const std::string row = fresh.screen.RowText(10);
      if (shown.empty() && row.find("LOCATOR") != std::string::npos) shown = row;
    });
    fresh.input.PushKeys("\r" + c.keys);  // from the call sign to the locator
    RunSetupDialog(local, fresh.platform());
    EXPECT_TRUE(fresh.input.ScriptEmpty());
    EXPECT_EQ(local.settings.locator, c.locator);
    if (*c.message) {
      EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    } else {
      EXPECT_EQ(shown, "");
    }
    if (std::string(c.locator) == "JO50SE") {
      EXPECT_EQ(local.settings.ownSite.longitude, before.longitude);
      EXPECT_EQ(local.settings.ownSite.latitude, before.latitude);
    }
  }
}

TEST_F(SetupDialogTest, TimeShiftKeepsItsFraction) {
  DownTo("Time shift   : ");
  Run(std::string(kCtrlY) + "1.5" + kEsc);
  EXPECT_NEAR(static_cast<double>(state.settings.timeShift * 24), 1.5, 1e-12);
}

TEST_F(SetupDialogTest, PointCountHeldTo25To255) {
  const struct {
    const char* typed;
    int points;
  } cases[] = {{"10", 25}, {"300", 255}, {"100", 100}, {"-5", 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DownTo("Points       : ");
    Run(std::string(kCtrlY) + c.typed + kEsc);
    EXPECT_EQ(state.settings.mapPoints, c.points);
  }
}

// F10 cancels setup as it cancels the prediction form: nothing edited counts,
// the field being edited included, and nothing is saved.
TEST_F(SetupDialogTest, F10CancelsEverythingEdited) {
  const Settings before = state.settings;
  DownTo("Points       : ");
  host.input.PushKeys(std::string(kCtrlY) + "100\x18Y");  // Points, Down, a switch
  host.input.PushKey(keys::FunctionKey(10));
  RunSetupDialog(state, host.platform());
  EXPECT_EQ(state.settings.mapPoints, before.mapPoints);
  EXPECT_EQ(state.settings.timeShift, before.timeShift);
  EXPECT_EQ(state.settings.aosEnabled, before.aosEnabled);
  EXPECT_EQ(state.settings.soundEnabled, before.soundEnabled);
  EXPECT_FALSE(std::filesystem::exists(host.Directory() / "SATELLIT.INI"));
  EXPECT_EQ(host.screen.Window(), (ScreenRect{1, 1, 80, 25}));
}

TEST_F(SetupDialogTest, SwitchesAreWrittenBack) {
  state.settings.rotorEnabled = true;
  state.run.rotorTracking = true;
  // Field 4 on, 5 off, 6 off, 7 off, 8 on, 9 off: Enter moves on each time.
  DownTo("AOS on?      : ");
  Run("Y\rN\rN\rN\rY\rN\x1b");
  const Settings& s = state.settings;
  EXPECT_TRUE(s.aosEnabled);
  EXPECT_FALSE(s.trackEnabled);
  EXPECT_FALSE(s.footprintEnabled);
  EXPECT_FALSE(s.soundEnabled);
  EXPECT_TRUE(s.useMiles);
  EXPECT_FALSE(s.rotorEnabled);
  EXPECT_FALSE(state.run.rotorTracking);  // the rotator no longer follows
}

TEST_F(SetupDialogTest, EnglishOffSwitchesLabelsAndYesNo) {
  DownTo("English on?  : ");
  // English, SGP4, precise, save: Enter on the last ends the dialog.
  Run("N\rN\rN\r\r");
  EXPECT_FALSE(state.settings.english);
  EXPECT_FALSE(state.ui.formsEnglish);

  CaptureDialog();
  Run(kEsc);
  EXPECT_NE(DialogRow(7).find(" Programmeinstellungen "), std::string::npos);
  EXPECT_EQ(DialogRow(8).substr(11, 15), "Rufzeichen   : ");
  EXPECT_EQ(DialogRow(12).substr(11, 19), "Punkte       :   50");
  EXPECT_EQ(DialogRow(10).substr(41, 18), "Zeitversch.  :   1");
  EXPECT_EQ(DialogRow(12).substr(41, 19), "AOS ein?     : NEIN");
  EXPECT_EQ(DialogRow(14).substr(41, 19), "Fleck ein?   : JA  ");
  EXPECT_EQ(DialogRow(18).substr(41, 19), "English ein? : NEIN");
  EXPECT_EQ(DialogRow(20).substr(11, 19), "SGP4 ein?    : NEIN");
  EXPECT_EQ(DialogRow(20).substr(41, 19), "Genau ein?   : NEIN");
}

TEST_F(SetupDialogTest, NewLocatorWithAosOnSearchesEveryNextPass) {
  LoadDemoElements();
  ASSERT_GT(state.satellites.count, 0);
  state.settings.aosEnabled = true;

  Run(kEsc);  // unchanged locator: nothing is searched
  for (int i = 1; i <= state.satellites.count; ++i) {
    EXPECT_EQ(state.satellites[i].pass.aosText, "*****");
    EXPECT_EQ(state.satellites[i].pass.losText, "*****");
  }

  DownTo("Locator      : ");
  Run(std::string(kCtrlY) + "JO62QM" + kEsc);
  for (int i = 1; i <= state.satellites.count; ++i) {
    const ElementSet& entry = state.satellites[i];
    EXPECT_TRUE(entry.pass.aosText != "*****" || entry.pass.losText != "*****") << entry.name;
  }
  EXPECT_FALSE(state.clock.override.active);
}

// Switching the orbit model or the refinement forgets every next pass and,
// with AOS on, searches it again; the model goes to every satellite but the
// Sun, and back.
TEST_F(SetupDialogTest, OrbitModelAndRefinementSwitchesSearchPassesAgain) {
  LoadDemoElements();
  ASSERT_GT(state.satellites.count, 0);
  state.settings.aosEnabled = true;
  const auto forgetAll = [&] {
    for (int i = 1; i <= state.satellites.count; ++i) state.satellites[i].pass.Forget();
  };
  const auto searched = [&] {
    int n = 0;
    for (int i = 1; i <= state.satellites.count; ++i) {
      const NextPass& pass = state.satellites[i].pass;
      n += pass.aosText != "*****" || pass.losText != "*****";
    }
    return n;
  };

  struct Step {
    const char* keys;  // from the SGP4 field
    bool sgp4, precise;
  } steps[] = {{"Y\x1b", true, false}, {"\rY\x1b", true, true}, {"N\rN\x1b", false, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    forgetAll();
    DownTo("SGP4 on?     : ");
    Run(step.keys);
    EXPECT_EQ(state.settings.sgp4Model, step.sgp4);
    EXPECT_EQ(state.settings.precisePasses, step.precise);
    EXPECT_EQ(state.satellites[1].sgp4 != nullptr, step.sgp4);
    EXPECT_EQ(state.satellites[state.satellites.count].sgp4 != nullptr, step.sgp4);
    EXPECT_EQ(state.satellites[0].sgp4, nullptr);
    EXPECT_EQ(searched(), state.satellites.count);
  }
  forgetAll();
  Run(kEsc);  // nothing changed: nothing searched
  EXPECT_EQ(searched(), 0);
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

TEST_F(SetupDialogTest, CallSignHeightAndSaveWriteTheSettingsFile) {
  { std::ofstream(host.Directory() / "SATELLIT.INI") << "# mine\nCALL = DL1ABC;\nLOCAL = 7;\n"; }
  DownTo("Call sign    : ");
  Run("\x19"
      "dk9xy\r"  // Ctrl+Y clears the old call sign
      "\r"       // the locator as it was
      "\x19"
      "812\r"                                   // the height in metres
      "\r\r\r\r\r\r\r\r\r\r\r"                  // time shift to precise as they were
      "Y\r");                                   // save; Enter on the last field ends the dialog
  EXPECT_EQ(state.settings.callSign, "DK9XY");  // in capitals, as the file is read
  EXPECT_EQ(state.settings.ownSite.height, 812);
  std::ifstream in(host.Directory() / "SATELLIT.INI");
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved.substr(0, saved.find("LOCATOR")), "# mine\nCALL = DK9XY;\nLOCAL = 7;\n");
  EXPECT_NE(saved.find("\nHEIGHT = 812;\n"), std::string::npos) << saved;
  EXPECT_TRUE(std::filesystem::exists(host.Directory() / "SATELLIT.BAK"));
  EXPECT_NE(state.run.notice.find("Settings saved in SATELLIT.INI"), std::string::npos);
}

// The settings file cannot hold a ';' (it ends a value) or a '#' in a call
// sign: the form says so on the field and keeps the cursor there, and Esc
// leaves the old call sign.
TEST_F(SetupDialogTest, ACallSignTheFileCannotHoldIsRefused) {
  for (const char* typed : {"dl1;x", "dl1x#y"}) {
    SCOPED_TRACE(typed);
    state.settings.callSign = "DL1ABC";
    std::string shown;
    host.input.SetPollHook([&] {
      const std::string row = host.screen.RowText(10);
      if (shown.empty() && row.find("Call") != std::string::npos) shown = row;
    });
    DownTo("Call sign    : ");
    Run(std::string("\x19") + typed + "\r" + "x" + "\x1b");  // the box takes the x
    EXPECT_TRUE(host.input.ScriptEmpty());
    EXPECT_NE(shown.find("Call expacted/invalid!!!"), std::string::npos) << shown;
    EXPECT_EQ(state.settings.callSign, "DL1ABC");
  }
}

TEST_F(SetupDialogTest, WithoutSaveNothingIsWritten) {
  DownTo("Call sign    : ");
  Run("x\x1b");
  EXPECT_FALSE(host.files().Find("SATELLIT.INI").has_value());
}

}  // namespace
}  // namespace satwatch
