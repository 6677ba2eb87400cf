/*
 * Drives the program on the headless platform from start-up to quit and checks the start-up
 * defaults functions directly. StartUpTest copies the demo data files into the headless directory
 * and gives the program a SnapshotClock, so every Sleep records the screen as it stood at that
 * wait. Run initialises, queues a pause, Esc and Y, then runs the program, and the tests search
 * the recorded shots afterwards. A poll hook throws once input has been polled 2000 times with the
 * script empty, so a program that never quits fails the test instead of hanging.
 * GlobalDefaultsTest calls SetGlobalDefaults and InitialiseModel on a bare ProgramState without
 * running the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/fatal_error.h"
#include "platform/headless.h"
#include "shell/startup/program_defaults.h"
#include "shell/startup/run_program.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// Built at compile time from SATWATCH_SOURCE_DIR, so the build must define that macro; every
// fixture copies its files from this folder.
const std::filesystem::path kDemo = std::filesystem::path(SATWATCH_SOURCE_DIR) / "data" / "demo";

// The screen as it stood at every wait of the program.
class SnapshotClock : public Clock {
 public:
  // Each shot pairs the length of a wait with a copy of the screen, since the member is a
  // TextScreen value and not a reference.
  struct Shot {
    int ms;
    TextScreen screen;
  };
  // Only references are held, so the scripted clock and the screen must outlive this object; the
  // fixture declares its HeadlessPlatform first for that reason.
  SnapshotClock(ScriptedClock& clock, TextScreen& screen) : clock_(clock), screen_(screen) {}
  CalendarDate Today() override { return clock_.Today(); }
  double SecondsOfDay() override { return clock_.SecondsOfDay(); }
  // The screen is recorded before the wait is passed on, so a shot shows what stood during the
  // wait, and its ms lets a test tell one wait from another, such as 1000 from 500.
  void Sleep(int ms) override {
    shots.push_back({ms, screen_});
    clock_.Sleep(ms);
  }
  std::vector<Shot> shots;

 private:
  ScriptedClock& clock_;
  TextScreen& screen_;
};

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    // std::filesystem::copy_file with default options fails if the target already exists, so these
    // copies rely on the headless directory starting without these four names.
    for (const char* name : {"SATELLIT.INI", "ELEMENTE.DAT", "SATMODE.DAT", "ROTOR.INI"})
      std::filesystem::copy_file(kDemo / name, headless.Directory() / name);
    // Polls only count once the script is empty, and the counter is never reset, so in a test that
    // runs the program several times the 2000 idle polls are shared across all runs.
    headless.input.SetPollHook([this] {
      if (headless.input.ScriptEmpty() && ++idlePolls > 2000)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  // Replaces only the first occurrence of `from` in SATELLIT.INI and writes the whole file back;
  // binary mode keeps its line endings byte for byte.
  void ChangeSetting(const std::string& from, const std::string& to) {
    const auto path = headless.Directory() / "SATELLIT.INI";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string content = text.str();
    const auto at = content.find(from);
    // A fatal assertion inside a void helper only leaves the helper, so the calling test goes on
    // with the file unchanged after this failure is recorded.
    ASSERT_NE(at, std::string::npos) << from;
    content.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary) << content;
  }

  // Runs the program until the user quits (Esc, then yes to the quit question).
  // The keys come after a pause: a key pressed while ROTOR.INI is read would
  // open the antenna data window.
  void Run() {
    InitialiseProgram(state, platform);
    headless.input.PushPause(100);
    headless.input.PushKey(keys::kEsc);
    headless.input.PushKeys("Y");
    // Nothing here catches, so a FatalFileError or the poll hook's runtime_error reaches the test
    // itself, which is what the EXPECT_THROW cases rely on.
    RunProgram(state, platform);
  }

  // The first wait whose screen shows `text` on `row`.
  const TextScreen* ShotShowing(int row, const std::string& text) const {
    // Shots are scanned in recording order; the returned pointer points into clock.shots and is
    // only valid until that vector is cleared or grows.
    for (const auto& shot : clock.shots)
      if (shot.screen.RowText(row).find(text) != std::string::npos) return &shot.screen;
    return nullptr;
  }

  HeadlessPlatform headless;
  // Declared after headless so the references it binds point at members that are already
  // constructed.
  SnapshotClock clock{headless.clock, headless.screen};
  // The platform takes the snapshot clock in place of headless.clock, so every wait the program
  // makes goes through SnapshotClock::Sleep; the other parts are the headless platform's own.
  Platform platform{headless.screen, headless.input,   clock,         headless.speaker,
                    headless.heap,   headless.files(), &headless.port};
  ProgramState state;
  int idlePolls = 0;
};

// The character repeated 78 times between the corners of the frame's top and bottom rows.
constexpr unsigned char kFrameTop = 205;

TEST_F(StartUpTest, StartScreenWhileInitialising) {
  Run();
  std::size_t index = 0;
  // Finds the first wait whose row 6 shows the initialising text; RowText takes 1-based rows.
  while (index < clock.shots.size() &&
         clock.shots[index].screen.RowText(6).find("Initializing") == std::string::npos)
    ++index;
  // Both this shot and the one after it must exist, because the black screen is read from the next
  // index.
  ASSERT_LT(index + 1, clock.shots.size());
  const SnapshotClock::Shot& shot = clock.shots[index];
  EXPECT_EQ(shot.ms, 1000);
  const TextScreen& s = shot.screen;

  // Corner, 78 fill characters and corner make exactly the 80 columns of the row.
  EXPECT_EQ(s.RowText(1), "\xC9" + std::string(78, static_cast<char>(kFrameTop)) + "\xBB");
  EXPECT_EQ(s.RowText(25), "\xC8" + std::string(78, static_cast<char>(kFrameTop)) + "\xBC");
  // substr offsets are 0-based, so offset 25 is screen column 26, where the 28-character title
  // starts.
  EXPECT_EQ(s.RowText(2).substr(25, 28), "satwatch - satellite tracker");
  EXPECT_EQ(s.RowText(2).substr(1, 24), std::string(24, ' '));
  EXPECT_EQ(s.RowText(3).substr(22, 35), " " + std::string(33, '-') + " ");
  // One frame character, the 25-character label, 53 blanks and the closing frame character give 1
  // + 25 + 53 + 1 = 80.
  EXPECT_EQ(s.RowText(6), "\xBA Initializing...         " + std::string(53, ' ') + "\xBA");
  EXPECT_EQ(s.RowText(9), "\xBA" + std::string(78, ' ') + "\xBA");
  // AttributeAt takes the column first and the row second, both 1-based.
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(s.AttributeAt(column, 1), 0x70);
  for (int column = 1; column <= 26; ++column) EXPECT_EQ(s.AttributeAt(column, 6), 0x70);
  EXPECT_EQ(s.GetCursorShape(), CursorShape::kNormal);

  // Then the screen goes black for half a second before the main screen.
  const SnapshotClock::Shot& black = clock.shots[index + 1];
  EXPECT_EQ(black.ms, 500);
  EXPECT_EQ(black.screen.GetCursorShape(), CursorShape::kHidden);
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(black.screen.RowText(row), std::string(80, ' ')) << row;
    // Only the background half of the attribute is checked, so any foreground on the black rows
    // passes.
    EXPECT_EQ(black.screen.AttributeAt(1, row) & 0xF0, 0x00) << row;
  }

  // Quitting leaves the screen cleared light grey on black.
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(headless.screen.RowText(row), std::string(80, ' ')) << row;
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(headless.screen.AttributeAt(column, row), 0x07) << column << "," << row;
  }
  EXPECT_EQ(headless.screen.Attribute(), 0x07);
  // More than one satellite shows that the demo element file was really read during start-up.
  EXPECT_GT(state.satellites.count, 1);
}

TEST_F(StartUpTest, LanguageAndMonochromeOnTheStartScreen) {
  const struct {
    const char* name;
    std::string english, mono;
    const char* title;
    std::uint8_t fileColour;
  } cases[] = {
      {"demo", "ENGLISH = 1;", "MONO = 0;", "satwatch - satellite tracker", 0x71},
      {"German", "ENGLISH = 0;", "MONO = 0;", "satwatch - Satellitenverfolgung", 0x71},
      {"mono", "ENGLISH = 1;", "MONO = 1;", "satwatch - satellite tracker", 0x70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives across all cases, so the screen, the recorded shots and the program state
    // are reset here; the data files persist and are put back at the end of each case.
    headless.screen = TextScreen{};
    clock.shots.clear();
    state = ProgramState{};
    // The demo case replaces each setting with itself, which still needs SATELLIT.INI to contain
    // exactly these texts or ChangeSetting fails.
    ChangeSetting("ENGLISH = 1;", c.english);
    ChangeSetting("MONO = 0;", c.mono);
    Run();
    // While ROTOR.INI is read: the label stays English, the file name shows its colour.
    const TextScreen* s = ShotShowing(6, "ROTOR.INI");
    ASSERT_NE(s, nullptr);
    // The label stays English even in the German case; only the title and the initialising text
    // change language.
    EXPECT_EQ(s->RowText(6).substr(0, 22), "\xBA Reading : ROTOR.INI ");
    // The 12 characters of frame, blank and label put the file name at column 13, so its nine
    // characters fill columns 13 to 21.
    for (int column = 13; column <= 21; ++column)
      EXPECT_EQ(s->AttributeAt(column, 6), c.fileColour);
    EXPECT_EQ(s->AttributeAt(3, 6), 0x70);
    EXPECT_EQ(s->RowText(2).substr(25, std::string(c.title).size()), c.title);
    // After the title the row holds 55 minus the title's length characters: for the 28-character
    // English title that is 26 blanks and the frame character.
    EXPECT_EQ(s->RowText(2).substr(25 + std::string(c.title).size()),
              std::string(54 - std::string(c.title).size(), ' ') + "\xBA");
    const TextScreen* init =
        ShotShowing(6, c.english == "ENGLISH = 1;" ? "Initializing...         "
                                                   : "Initialisierung l\x84uft...");
    // EXPECT_NE suffices here because the pointer is not dereferenced afterwards.
    EXPECT_NE(init, nullptr);
    ChangeSetting(c.english, "ENGLISH = 1;");
    ChangeSetting(c.mono, "MONO = 0;");
  }
}

TEST_F(StartUpTest, ElementFileStopShowsTheSatelliteLabel) {
  const struct {
    std::string english;
    const char* label;
    std::uint8_t nameColour;
  } cases[] = {{"ENGLISH = 1;", "Satellite:", 0x71}, {"ENGLISH = 0;", "Satellit: ", 0x71}};
  // Removed once before the loop, so every case stops at the element file.
  std::filesystem::remove(headless.Directory() / "ELEMENTE.DAT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    headless.screen = TextScreen{};
    state = ProgramState{};
    ChangeSetting("ENGLISH = 1;", c.english);
    EXPECT_THROW(Run(), FatalFileError);
    // Frame and label take 12 characters and the file name 12 more, so the first 25 characters end
    // with the blank after the name.
    EXPECT_EQ(headless.screen.RowText(6).substr(0, 25), "\xBA Reading : ELEMENTE.DAT ");
    EXPECT_EQ(headless.screen.AttributeAt(13, 6), c.nameColour);
    // The German label is padded to the same ten characters as the English one, so both fill the
    // first 12 characters of row 9.
    EXPECT_EQ(headless.screen.RowText(9).substr(0, 12), std::string("\xBA ") + c.label);
    EXPECT_EQ(headless.screen.AttributeAt(3, 9), 0x70);
    ChangeSetting(c.english, "ENGLISH = 1;");
  }
}

TEST_F(StartUpTest, MissingFiles) {
  const struct {
    const char* file;
    bool stops;
  } cases[] = {{"SATMODE.DAT", false}, {"ROTOR.INI", true}, {"SATELLIT.INI", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove(headless.Directory() / c.file);
    headless.screen = TextScreen{};
    state = ProgramState{};
    clock.shots.clear();
    if (c.stops) {
      EXPECT_THROW(Run(), FatalFileError);
      EXPECT_NE(headless.screen.RowText(6).find(c.file), std::string::npos);
    } else {
      Run();
      EXPECT_NE(ShotShowing(6, "Initializing"), nullptr);
    }
    // The file is put back from the demo folder, so each case lacks only its own file.
    std::filesystem::copy_file(kDemo / c.file, headless.Directory() / c.file);
    while (!headless.input.ScriptEmpty()) headless.input.ReadKey();
  }
}

class GlobalDefaultsTest : public ::testing::Test {
 protected:
  // No snapshot clock or Run here: the defaults functions are called on the headless platform
  // directly.
  HeadlessPlatform headless;
  ProgramState state;
};

TEST_F(GlobalDefaultsTest, PredictionStartsToday) {
  const struct {
    int year, month, day;
    const char *dayText, *monthText, *yearText;
  } cases[] = {
      {2018, 1, 21, "21", " 1", "18"},
      {2010, 3, 5, " 5", " 3", "10"},
      {1999, 12, 31, "31", "12", "99"},
      {2000, 10, 1, " 1", "10", " 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    headless.clock.SetDateTime(c.year, c.month, c.day, 12);
    SetGlobalDefaults(state, headless.platform());
    EXPECT_EQ(state.prediction.dayText, c.dayText);
    EXPECT_EQ(state.prediction.monthText, c.monthText);
    EXPECT_EQ(state.prediction.yearText, c.yearText);
    // The cached date keeps the full year even though the year text has only two digits.
    EXPECT_EQ(state.clock.cachedDate.year, c.year);
  }
}

// The batch commands' start: the defaults for the date given, with the model's
// start values, and nothing shown or read from the host.
TEST_F(GlobalDefaultsTest, ModelDefaultsTakeTheDateGivenAndTouchNoScreen) {
  headless.clock.SetDateTime(2018, 1, 21, 12);
  // Without a mouse SetGlobalDefaults writes its two lines to the screen, so the blank row 1
  // checked at the end shows that InitialiseModel does not.
  headless.input.SetMousePresent(false);
  // These values all differ from the defaults, so each check below proves that InitialiseModel
  // resets it.
  state.settings.coprocessorMath = true;
  state.run.rotorTarget = 2;
  state.clock.override = {true, 12345};
  state.prediction.outputFileName = "LIST";
  CalendarDate date;
  date.year = 2010;
  date.month = 3;
  date.day = 5;
  // The date passed in, not the clock's 2018 date, supplies the prediction texts.
  InitialiseModel(state, date);
  EXPECT_EQ(state.prediction.dayText, " 5");
  EXPECT_EQ(state.prediction.monthText, " 3");
  EXPECT_EQ(state.prediction.yearText, "10");
  EXPECT_EQ(state.prediction.outputFileName, "");
  EXPECT_FALSE(state.clock.override.active);
  EXPECT_FALSE(state.clock.dateRead);
  EXPECT_FALSE(state.settings.coprocessorMath);
  EXPECT_EQ(state.math, &kSoftwareMathFunctions);
  EXPECT_EQ(state.run.rotorTarget, 1);
  EXPECT_EQ(headless.screen.RowText(1), std::string(kScreenColumns, ' '));
}

TEST_F(GlobalDefaultsTest, EverythingBackToItsStart) {
  // Every field is first set to a value away from its default, so each expectation below shows
  // SetGlobalDefaults resetting it.
  state.settings.english = false;
  state.settings.monochrome = true;
  state.settings.callSign = "DL1ABC";
  state.settings.selectionNames = {"AO-7"};
  state.settings.ownSite.latitude = 50;
  state.ui.formsEnglish = false;
  state.run.twoSiteMode = state.run.rotorTracking = state.run.predictionToFile = true;
  state.run.firstVisible = 17;
  state.run.timeStep = 1;
  state.prediction.durationDaysText = "07";
  state.prediction.incrementMinutes = 5;
  state.prediction.outputFileName = "LIST";
  state.ui.colourTable.fill(7);
  state.ui.graphicsActive = true;
  state.observers.state = ObserverListState::kLoaded;
  state.clock.override = {true, 12345};

  SetGlobalDefaults(state, headless.platform());

  EXPECT_TRUE(state.settings.english);
  EXPECT_TRUE(state.ui.formsEnglish);
  EXPECT_FALSE(state.settings.monochrome);
  EXPECT_TRUE(state.settings.soundEnabled);
  EXPECT_FALSE(state.settings.aosEnabled);
  EXPECT_EQ(state.settings.mapPoints, 50);
  EXPECT_EQ(state.settings.callSign, "");
  EXPECT_TRUE(state.settings.selectionNames.empty());
  EXPECT_EQ(state.settings.ownSite.latitude, 0);
  EXPECT_FALSE(state.run.twoSiteMode || state.run.rotorTracking || state.run.predictionToFile ||
               state.run.passListForm);
  EXPECT_EQ(state.run.firstVisible, 1);
  // One 8640th of a day is 86400 / 8640 = 10 seconds.
  EXPECT_EQ(state.run.timeStep, 1.0L / 8640.0L);
  EXPECT_EQ(state.prediction.durationDaysText, "01");
  EXPECT_EQ(state.prediction.durationHoursText, "00");
  EXPECT_EQ(state.prediction.durationMinutesText, "00");
  EXPECT_EQ(state.prediction.incrementMinutes, 1);
  EXPECT_EQ(state.prediction.elevationMin, 0);
  EXPECT_EQ(state.prediction.elevationMax, 90);
  EXPECT_FALSE(state.prediction.shortOutput);
  EXPECT_EQ(state.prediction.outputFileName, "");
  // The colour table is reset to the identity mapping, entry n holding n for all 16 entries.
  for (int n = 0; n < 16; ++n) EXPECT_EQ(state.ui.colourTable[static_cast<std::size_t>(n)], n);
  EXPECT_FALSE(state.ui.graphicsActive);
  EXPECT_EQ(state.observers.state, ObserverListState::kNotLoaded);
  EXPECT_FALSE(state.clock.override.active);
}

TEST_F(GlobalDefaultsTest, MouseLinesOnlyWithoutAMouse) {
  for (bool mouse : {true, false}) {
    SCOPED_TRACE(mouse);
    // The screen is cleared for each case, so the German lines can only come from this call.
    headless.screen = TextScreen{};
    headless.input.SetMousePresent(mouse);
    SetGlobalDefaults(state, headless.platform());
    EXPECT_EQ(state.ui.mousePresent, mouse);
    const std::string first = "kein Maustreiber installiert!!!";
    const std::string second =
        "Bedienung erfolgt \x81"
        "ber Tastatur...";
    EXPECT_EQ(headless.screen.RowText(1).substr(0, first.size()) == first, !mouse);
    EXPECT_EQ(headless.screen.RowText(2).substr(0, second.size()) == second, !mouse);
  }
}

}  // namespace
}  // namespace satwatch
