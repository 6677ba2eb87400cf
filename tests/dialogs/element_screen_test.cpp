#include "dialogs/element_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "config/read_reporter.h"
#include "core/observer.h"
#include "core/pass_search.h"  // ToReal48
#include "core/sgp4_orbit.h"
#include "core/time_base.h"
#include "core/units.h"
#include "dialogs/element_form.h"
#include "elements/element_file.h"
#include "elements/element_geometry.h"
#include "platform/control_keys.h"
#include "platform/headless.h"
#include "state/program_clock.h"
#include "state/program_files.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/key_reader.h"

namespace satwatch {
namespace {

// The window's interior starts at screen column 12, row 6.
constexpr int kLeft = 11;
constexpr int kTop = 5;
constexpr std::uint8_t kBlackOnCyan = 0x30;
constexpr std::uint8_t kWhiteOnCyan = 0x3F;
constexpr std::uint8_t kYellowOnCyan = 0x3E;
constexpr std::uint8_t kBlackOnMagenta = 0x50;
constexpr std::uint8_t kWhiteOnMagenta = 0x5F;

class ElementScreenTest : public ::testing::Test {
 protected:
  ElementScreenTest() {
    // The first three sets of the demo element file.
    std::ifstream in(std::string(SATWATCH_SOURCE_DIR) + "/data/demo/ELEMENTE.DAT");
    std::string text, line;
    for (int n = 0; n < 9 && std::getline(in, line); ++n) text += line + "\n";
    ReadElementText(state, host.heap, text + "END\n", SilentReporter());
    state.settings.ownSite.longitude = 11.55L;
    state.settings.ownSite.latitude = 50.19L;
    PrepareSite(state, 1);
    host.screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
    host.screen.ClearWindow();
    host.input.SetIdleLimit(400);
    DetectMouse(state, host.platform());
    hooks.showInfo = [this](ProgramState&, Platform&, int satellite) {
      infoShown.push_back(satellite);
      infoTitles.push_back(host.screen.RowText(kTop));
    };
    // Called once a pass, after the live values: the screen as the user sees it.
    hooks.showClock = [this](ProgramState&, Platform&) {
      ++passes;
      shown = host.screen.Text();
      for (int row = 1; row <= kScreenRows; ++row)
        for (int column = 1; column <= kScreenColumns; ++column)
          shownColours[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)] =
              host.screen.AttributeAt(column, row);
    };
    host.input.SetPollHook([this] {
      if (!watch.empty() && watched.empty() && host.screen.Text().find(watch) != std::string::npos)
        watched = host.screen.Text();
    });
  }

  void Run(int satellite = 1) { RunElementScreen(state, host.platform(), satellite, hooks); }
  void Click(int column, int row, int button) {
    host.input.PushMouseMove((column - 1) * 8, (row - 1) * 8);
    host.input.PushMouseButtons(button);
    host.input.PushMouseButtons(0);
    host.input.PushPause(300);
  }
  // length characters from column, row of the interior as last shown.
  std::string Shown(int column, int row, int length) const {
    return shown.substr(static_cast<std::size_t>((kTop + row - 1) * 81 + kLeft + column - 1),
                        static_cast<std::size_t>(length));
  }
  std::uint8_t ShownColour(int column, int row) const {
    return shownColours[static_cast<std::size_t>((kTop + row - 1) * kScreenColumns + kLeft +
                                                 column - 1)];
  }
  double ShownNumber(int column, int row, int length) const {
    return std::stod(Shown(column, row, length));
  }
  // The clock set to the instant t (to the second).
  void SetClock(DayNumber t) {
    const CalendarTime c = CalendarOfDayNumber(t);
    host.clock.SetDateTime(c.year, c.month, c.day, c.hours, c.minutes, c.seconds);
    state.clock.dateRead = false;  // the date is read again, as after midnight
  }
  SatState SeenAt(int satellite, DayNumber t) {
    return StateSeenFrom(*state.math, state.satellites[satellite], state.settings.ownSite, t);
  }

  HeadlessPlatform host;
  ProgramState state;
  ElementScreenHooks hooks;
  std::vector<int> infoShown;
  std::vector<std::string> infoTitles;
  int passes = 0;
  std::string shown;
  std::array<std::uint8_t, kScreenColumns * kScreenRows> shownColours{};
  std::string watch, watched;
};

TEST_F(ElementScreenTest, LayoutAndTheScreenPutBackOnEsc) {
  const std::string before = host.screen.Text();
  host.input.PushKey(keys::kEsc);
  Run();
  ASSERT_FALSE(shown.empty());
  const std::string frameTop = shown.substr((kTop - 1) * 81, 80);
  // The whole name line where the frame has room for it.
  EXPECT_NE(frameTop.find("  7530 / OSCAR 7 (AO-7) /   "), std::string::npos) << frameTop;
  EXPECT_EQ(Shown(1, 1, 43), "Kepler elements    Reference        present");
  EXPECT_EQ(Shown(1, 3, 19), "Epoch Year     : 18");
  EXPECT_EQ(Shown(1, 5, 27), "Inclination    : 101.666000");
  EXPECT_EQ(Shown(1, 10, 30), "Eccentricity   :  0.0011799000");
  EXPECT_EQ(Shown(1, 13, 50), "Azimuth        : " + Shown(18, 13, 11) + "communication distance");
  EXPECT_EQ(Shown(1, 15, 52),
            "   U"
            "pdate " +
                std::string(2, ' ') + " All sets  " + std::string(2, ' ') +
                " E"
                "dit " +
                std::string(14, ' ') +
                " I"
                "nfo  ");
  const std::uint8_t buttonColours[] = {kBlackOnMagenta, kWhiteOnMagenta, kBlackOnMagenta,
                                        kWhiteOnMagenta, kBlackOnMagenta, kWhiteOnMagenta};
  const int buttonColumns[] = {4, 6, 27, 29, 47, 49};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ShownColour(buttonColumns[i], 15), buttonColours[i]) << i;
  EXPECT_EQ(host.screen.Text(), before);
  EXPECT_EQ(host.screen.Window(), (ScreenRect{1, 1, kScreenColumns, kScreenRows}));
  EXPECT_FALSE(host.input.PointerVisible());

  // A name line too long for the frame is cut so that the title keeps to it.
  state.satellites[2].catalogNumber = 99999;
  state.satellites[2].nameLine = std::string(60, 'N');
  host.input.PushKey(keys::kEsc);
  Run(2);
  const std::string longTitle = shown.substr((kTop - 1) * 81, 80);
  EXPECT_NE(longTitle.find("\xCD  99999 / " + std::string(38, 'N') + " \xCD"), std::string::npos)
      << longTitle;
}

TEST_F(ElementScreenTest, GermanAndMonochrome) {
  state.settings.english = false;
  state.ui.formsEnglish = false;
  state.settings.monochrome = true;
  host.input.PushKey(keys::kEsc);
  Run();
  EXPECT_EQ(Shown(1, 1, 44), "Keplerelemente       Referenz        aktuell");
  EXPECT_EQ(Shown(1, 4, 17), "Epoch day/year : ");  // the labels are the same in both
  EXPECT_EQ(Shown(29, 13, 24),
            "\x81"
            "berbr\x81"
            "ckbare Entfernung");
  for (int column : {4, 6, 27, 29, 47, 49}) EXPECT_EQ(ShownColour(column, 15), 0x70) << column;
  EXPECT_EQ(ShownColour(20, 13) & 0x0F, 0);  // black whether up or down
}

// Paging stops at the first and the last satellite; the notes open for the
// satellite shown.
TEST_F(ElementScreenTest, PagingStopsAtBothEnds) {
  struct Case {
    int start;
    std::vector<KeyWord> keys;
    int shownAt;
  };
  const Case cases[] = {
      {1, {keys::kPgUp}, 1},
      {1, {keys::kUp, keys::kUp}, 1},
      {1, {keys::kPgDn}, 2},
      {1, {keys::kPgDn, keys::kDown, keys::kPgDn, keys::kDown}, 3},
      {3, {keys::kPgDn}, 3},
      {3, {keys::kDown, keys::kUp, keys::kPgUp}, 1},
      {2, {keys::kLeft, keys::kF1, keys::kHome}, 2},  // other extended keys do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " with " << c.keys.size() << " keys");
    infoShown.clear();
    infoTitles.clear();
    for (KeyWord key : c.keys) host.input.PushKey(key);
    host.input.PushKeys("i");
    host.input.PushKey(keys::kEsc);
    Run(c.start);
    ASSERT_EQ(infoShown, std::vector<int>{c.shownAt});
    const std::string name = state.satellites[c.shownAt].name;
    EXPECT_NE(infoTitles[0].find(name.substr(0, 8)), std::string::npos) << infoTitles[0];
  }
}

// Every value goes back into the table at 6-byte precision, the untouched
// ones too; a value passed with Enter keeps its precision instead of being
// rounded to the decimals shown, and a value typed in replaces it.
TEST_F(ElementScreenTest, EditWritesAllNineValuesBackAtSixBytePrecision) {
  ElementSet& entry = state.satellites[1];
  entry.inclination = 101.66601234567891234L;
  entry.raan = 350.58591234567891234L;
  entry.argPerigee = 260.74891234567891234L;
  entry.meanAnomaly = 115.82361234567891234L;
  entry.meanMotion = 12.53630761234567891L;
  entry.eccentricity = 0.00117991234567891L;
  entry.decayRate = -0.00000031234567891L;
  entry.epoch = EpochDayNumber(18, 20.92882759123456789L);
  const ElementSet original = entry;
  const Real originalDay = DayOfEpochYear(original.epoch, 18);
  ASSERT_NE(ToReal48(entry.inclination), entry.inclination);

  struct Case {
    const char* name;
    std::string keys;
    Real day;  // the epoch's day of the year expected
  };
  const std::string allEnter(9, '\r');
  const Case cases[] = {
      {"Esc at once", "\x1b", ToReal48(originalDay)},
      {"Enter through every field", allEnter, ToReal48(originalDay)},
      {"a new day typed in", std::string("\r") + kCtrlY + "123.5\x1b", 123.5L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static_cast<Elements&>(entry) = original;
    host.speaker.Clear();
    host.input.PushKeys("e" + c.keys);
    host.input.PushKey(keys::kEsc);
    Run();
    EXPECT_EQ(host.speaker.Tones().front(), (RecordedTone{1000, 50}));
    EXPECT_EQ(entry.epochYear, 18);
    EXPECT_EQ(entry.epoch, EpochDayNumber(18, c.day));
    EXPECT_EQ(entry.inclination, ToReal48(original.inclination));
    EXPECT_EQ(entry.raan, ToReal48(original.raan));
    EXPECT_EQ(entry.argPerigee, ToReal48(original.argPerigee));
    EXPECT_EQ(entry.meanAnomaly, ToReal48(original.meanAnomaly));
    EXPECT_EQ(entry.meanMotion, ToReal48(original.meanMotion));
    EXPECT_EQ(entry.eccentricity, ToReal48(original.eccentricity));
    EXPECT_EQ(entry.decayRate, ToReal48(original.decayRate));
    EXPECT_EQ(entry.catalogNumber, 7530);
  }
}

// F10 cancels the element form as it cancels the prediction form: the entry
// keeps its values to the last bit, the field being edited included.
TEST_F(ElementScreenTest, F10CancelsTheEdit) {
  ElementSet& entry = state.satellites[1];
  entry.inclination = 101.66601234567891234L;
  const ElementSet original = entry;
  const std::string aosBefore = entry.pass.aosText;
  host.input.PushKeys(std::string("e\r") + kCtrlY + "123.5\r" + kCtrlY + "55");
  host.input.PushKey(keys::FunctionKey(10));
  host.input.PushKey(keys::kEsc);
  Run();
  EXPECT_EQ(entry.epoch, original.epoch);
  EXPECT_EQ(entry.inclination, original.inclination);
  EXPECT_EQ(entry.raan, original.raan);
  EXPECT_EQ(entry.pass.aosText, aosBefore);
}

// The next pass the table shows came from the old elements: an edit that
// changes them has it searched again from the new ones.
TEST_F(ElementScreenTest, ChangedElementsHaveTheirNextPassSearchedAnew) {
  state.settings.aosEnabled = true;
  ElementSet& entry = state.satellites[1];
  const DayNumber now = CurrentDayNumber(state, host.platform());
  entry.pass.aosTime = now + 0.01L;
  entry.pass.aosText = "12:34";
  host.input.PushKeys("e");
  for (int n = 1; n < 6; ++n) host.input.PushKey(keys::kDown);
  host.input.PushKeys(std::string(1, kCtrlY) + "10\x1b");  // mean anomaly
  host.input.PushKey(keys::kEsc);
  Run();
  ASSERT_EQ(entry.meanAnomaly, 10);
  const PassSearchResult fresh = FindNextPass(*state.math, entry, state.settings.ownSite,
                                              CurrentDayNumber(state, host.platform()));
  EXPECT_NE(entry.pass.aosText, "12:34");
  if (fresh.setSearched)
    EXPECT_NEAR(static_cast<double>(entry.pass.losTime), static_cast<double>(fresh.los), 1e-4);
  else
    EXPECT_NEAR(static_cast<double>(entry.pass.aosTime), static_cast<double>(fresh.aos), 1e-4);
}

// A value the orbit model cannot move is named in the error box, and the
// satellite keeps its elements and its next pass.
TEST_F(ElementScreenTest, EditedValuesTheModelCannotUseAreRefused) {
  ElementSet& entry = state.satellites[1];
  const ElementSet original = entry;
  struct Case {
    int field;  // from 1
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {8, "1.5", "Eccentricity wrong!!!"}, {7, "0", "Meanmotion wrong!!!"},
      {1, "1-", "Epoch Year wrong!!!"},    {2, "5-", "Epoch day/year wrong!!!"},
      {3, "1000", "Inclination wrong!!!"}, {9, "2", "Decay wrong!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    watch = c.message;
    watched.clear();
    host.input.PushKeys("e");
    for (int n = 1; n < c.field; ++n) host.input.PushKey(keys::kDown);
    host.input.PushKeys(std::string(1, kCtrlY) + c.typed + "\x1b" + " ");
    host.input.PushKey(keys::kEsc);
    Run();
    EXPECT_FALSE(watched.empty()) << "no box";
    EXPECT_TRUE(SameElements(entry, original));
    EXPECT_EQ(entry.epoch, original.epoch);
    EXPECT_EQ(entry.pass.aosText, original.pass.aosText);
  }
}

// At the moment of the epoch the present day of the epoch year and the
// stored epoch show the same number, in leap years and past the century.
TEST_F(ElementScreenTest, PresentDayMatchesTheEpochDayInLeapYears) {
  struct Case {
    int epochYear;
    Real day;
    const char* date;  // beside the day of the year
  };
  const Case cases[] = {{20, 60.5L, "29 Feb"},
                        {20, 366.75L, "31 Dec"},
                        {0, 366.25L, "31 Dec"},
                        {96, 61.5L, " 1 Mar"},
                        {19, 59.5L, "28 Feb"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.epochYear << " day " << static_cast<double>(c.day));
    ElementSet& entry = state.satellites[1];
    entry.epochYear = c.epochYear;
    entry.epoch = EpochDayNumber(c.epochYear, c.day);
    SetClock(entry.epoch);
    host.input.PushKey(keys::kEsc);
    Run();
    EXPECT_EQ(ShownNumber(18, 4, 10), static_cast<double>(c.day));
    EXPECT_EQ(Shown(29, 4, 6), c.date);
    // The screen opens a tenth of a second after the clock was set.
    EXPECT_NEAR(ShownNumber(35, 4, 11), static_cast<double>(c.day), 1e-5);
  }
}

// Below the horizon the satellite links no one and its direction is shown in
// yellow; above it, in white, the distance along the ground, in miles too.
TEST_F(ElementScreenTest, CommunicationDistanceAboveAndBelowTheHorizon) {
  const DayNumber start = CurrentDayNumber(state, host.platform());
  DayNumber below = start, above = start;
  while (SeenAt(1, below).elevation > -5) below += kOneMinute;
  while (SeenAt(1, above).elevation < 10) above += kOneMinute;
  ASSERT_LT(above - start, 1) << "no pass within a day";
  struct Case {
    const char* name;
    DayNumber t;
    bool miles;
    std::uint8_t colour;
  };
  const Case cases[] = {{"below", below, false, kYellowOnCyan},
                        {"above", above, false, kWhiteOnCyan},
                        {"above in miles", above, true, kWhiteOnCyan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.settings.useMiles = c.miles;
    SetClock(c.t);
    host.input.PushKey(keys::kEsc);
    Run();
    const SatState seen = SeenAt(1, CurrentDayNumber(state, host.platform()));
    const Real expected = ShownDistance(
        CommunicationDistance(*state.math, seen.elevation, seen.height, seen.range), c.miles);
    // Below the horizon there is no distance to talk over, and the screen says why.
    if (seen.elevation < 0) {
      EXPECT_EQ(Shown(32, 14, 17), "below the horizon");
    } else {
      EXPECT_EQ(Shown(32, 14, 8).substr(6), c.miles ? "mi" : "km");
      EXPECT_NEAR(ShownNumber(32, 14, 6), static_cast<double>(expected), 2);
      EXPECT_GT(ShownNumber(32, 14, 6), 1000);
    }
    EXPECT_NEAR(ShownNumber(20, 14, 6), static_cast<double>(seen.elevation), 0.05);
    EXPECT_EQ(ShownColour(20, 13), c.colour);  // azimuth
    EXPECT_EQ(ShownColour(25, 14), c.colour);  // elevation
  }
}

// A set the SGP4 model cannot carry to the instant (it decayed days after
// its epoch) shows DECAY and no numbers, as the table does.
TEST_F(ElementScreenTest, ModelFailureShowsDecayAndNoNumbers) {
  ReadElementText(state, host.heap,
                  "DECAYED\n"
                  "1 41939U 98067KZ  18011.28402027  .11925055  12489-4  54124-3 0  9997\n"
                  "2 41939 051.6147 038.9582 0001091 231.1728 128.9202 16.43639489055773\n"
                  "END\n",
                  SilentReporter());
  ASSERT_EQ(state.satellites.count, 1);
  for (const bool sgp4 : {false, true}) {
    SCOPED_TRACE(sgp4 ? "SGP4" : "Kepler");
    SelectSgp4(state.satellites[1], sgp4);
    SetClock(DayNumberOfDate(21, 1, 2018) + 0.75L);
    host.input.PushKey(keys::kEsc);
    Run();
    ASSERT_EQ(SeenAt(1, CurrentDayNumber(state, host.platform())).modelFailed, sgp4);
    const std::string angles = Shown(20, 13, 6) + Shown(20, 14, 6) + Shown(32, 14, 8);
    if (sgp4) {
      EXPECT_EQ(Shown(20, 13, 6), " DECAY");
      EXPECT_EQ(Shown(20, 14, 6) + Shown(32, 14, 8), std::string(14, ' '));
    } else {
      EXPECT_EQ(angles.find("DECAY"), std::string::npos);
      EXPECT_TRUE(Shown(32, 14, 8).find("km") != std::string::npos ||
                  Shown(32, 14, 17) == "below the horizon");
    }
  }
}

// Right clicks end the screen anywhere but on the Info button; left clicks
// act on the buttons only. Each script goes on with I and Esc, which the
// screen reads only while it is still open.
TEST_F(ElementScreenTest, MouseButtons) {
  struct Case {
    const char* name;
    int column, row, button;
    bool ended;
    int infoCalls;
  };
  const Case cases[] = {
      {"right on Info", 57, 20, kMouseRight, false, 1},
      {"right on Info's last column", 63, 20, kMouseRight, false, 1},
      {"right beside Info", 56, 20, kMouseRight, true, 0},
      {"right on the form", 30, 9, kMouseRight, true, 0},
      {"right off the window", 1, 1, kMouseRight, true, 0},
      {"left on Info", 60, 20, kMouseLeft, false, 2},
      {"left above Info", 60, 19, kMouseLeft, false, 1},
      {"left between the buttons", 50, 20, kMouseLeft, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    infoShown.clear();
    Click(c.column, c.row, c.button);
    host.input.PushKeys("I");
    host.input.PushKey(keys::kEsc);
    Run();
    EXPECT_EQ(static_cast<int>(infoShown.size()), c.infoCalls);
    EXPECT_EQ(!host.input.ScriptEmpty(), c.ended);
    EXPECT_FALSE(host.input.PointerVisible());
    while (!host.input.ScriptEmpty()) host.input.ReadKey();
  }

  // Edit and Update do what their keys do.
  host.speaker.Clear();
  Click(40, 20, kMouseLeft);
  host.input.PushKey(keys::kEsc);  // leaves the form
  host.input.PushKey(keys::kEsc);
  Run();
  EXPECT_EQ(host.speaker.Tones(), (std::vector<RecordedTone>{{1000, 50}}));

  watch = " Input ";
  Click(18, 20, kMouseLeft);
  host.input.PushKeys("\r");  // no file name: the input window closes
  host.input.PushKey(keys::kEsc);
  Run();
  EXPECT_FALSE(watched.empty());
  EXPECT_TRUE(host.input.ScriptEmpty());

  // All sets, by the button and by its key.
  for (const bool byKey : {false, true}) {
    watch = " Update all element sets ";
    watched.clear();
    if (byKey)
      host.input.PushKeys("a");
    else
      Click(28, 20, kMouseLeft);
    host.input.PushKey(keys::kEsc);  // the form closes without a file
    host.input.PushKey(keys::kEsc);
    Run();
    EXPECT_FALSE(watched.empty()) << byKey;
    EXPECT_TRUE(host.input.ScriptEmpty());
  }
}

// The live values are renewed five times a second while the input is waited
// for; a prediction's time advances by its step at every renewal, unless its
// listing is being written.
TEST_F(ElementScreenTest, PacedRenewalsAndThePredictionsTime) {
  struct Case {
    bool predicting, toFile;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << c.predicting << c.toFile);
    const DayNumber now = CurrentDayNumber(state, host.platform());
    state.clock.override = {c.predicting, now + 3};
    state.run.predictionToFile = c.toFile;
    passes = 0;
    const int polls = host.input.PollCount();
    host.input.PushPause(2000);
    host.input.PushKey(keys::kEsc);
    Run();
    EXPECT_GE(passes, 9);
    EXPECT_LE(passes, 12);
    EXPECT_LT(host.input.PollCount() - polls, 5 * passes);
    if (c.predicting) {
      const DayNumber advanced = c.toFile ? 0 : passes * state.run.timeStep;
      EXPECT_NEAR(static_cast<double>(state.clock.override.time - (now + 3)),
                  static_cast<double>(advanced), 1e-9);
    }
  }
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

TEST_F(ElementScreenTest, TheSetsAgeInDaysStaleBeyondTheLimit) {
  state.settings.staleDays = 14;
  for (const auto& [days, text, colour] : {std::tuple{2.5L, "       2.5 days           ", kWhite},
                                           std::tuple{20.0L, "      20.0 days (stale)", kYellow}}) {
    SetClock(state.satellites[1].epoch + days);
    host.input.PushKey(keys::kEsc);
    Run();
    EXPECT_EQ(Shown(1, 2, 17), "Age of the set : ");
    EXPECT_EQ(Shown(18, 2, static_cast<int>(std::string(text).size())), text);
    EXPECT_EQ(ShownColour(20, 2) & 0x0F, Colour(state, colour) & 0x0F);
  }
}

}  // namespace
}  // namespace satwatch
