// The locator window of the main screen: locator and coordinate entry, the
// distance from the own site, bad numbers, leaving, and the second site it
// hands over.

#include "shell/sites/locator_screen.h"

#include "core/locator.h"
#include "shell_fixture.h"
#include "state/program_clock.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

// The window's interior starts at screen column 16, row 8.
constexpr int kLeft = 15;
constexpr int kTop = 7;

// Cell colours of the window: background cyan.
constexpr std::uint8_t kBlackOnCyan = 0x30;
constexpr std::uint8_t kBlueOnCyan = 0x31;
constexpr std::uint8_t kRedOnCyan = 0x34;

class LocatorScreenTest : public ShellTest {
 protected:
  LocatorScreenTest() {
    LoadSatellites(3);
    // Inside JO50SE but away from its south-west corner.
    state.settings.ownSite.longitude = 11.55L;
    state.settings.ownSite.latitude = 50.19L;
    ObserverSite& second = state.settings.secondSite;
    second.name = "Berlin";
    second.longitude = 13.4L;
    second.latitude = 52.517L;
    second.height = 34;
    state.settings.secondLocator = "JO62QM";
    PrepareSite(state, 2);
  }

  // Runs command 5 on the scripted keys; the window as it stood when the
  // program polled with `remaining` events left is kept in `shown`.
  void RunWithKeys(std::string_view keys, std::size_t remaining = 1) {
    shown.clear();
    shownColours.clear();
    headless.input.PushKeys(keys);
    BeforeEventsLeft(remaining, [this] {
      shown = screen().Text();
      for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 49; ++column)
          shownColours.push_back(ColourAt(kLeft + column, kTop + row));
    });
    RunLocatorCommand(state, platform());
    EXPECT_TRUE(headless.input.ScriptEmpty());
  }

  // length characters from column, row of the window's interior as shown.
  std::string Shown(int column, int row, int length) const {
    return shown.substr(static_cast<std::size_t>((kTop + row - 1) * 81 + kLeft + column - 1),
                        static_cast<std::size_t>(length));
  }
  std::string ShownScreenRow(int row) const {
    return shown.substr(static_cast<std::size_t>((row - 1) * 81), kScreenColumns);
  }
  std::uint8_t ShownColour(int column, int row) const {
    return shownColours.at(static_cast<std::size_t>((row - 1) * 49 + column - 1));
  }

  void ExpectSecondSiteUnchanged() {
    const ObserverSite& second = state.settings.secondSite;
    EXPECT_EQ(state.settings.secondLocator, "JO62QM");
    EXPECT_EQ(second.name, "Berlin");
    EXPECT_EQ(second.longitude, 13.4L);
    EXPECT_EQ(second.latitude, 52.517L);
    EXPECT_EQ(second.height, 34);
  }

  std::string shown;
  std::vector<std::uint8_t> shownColours;
};

TEST_F(LocatorScreenTest, FourCharactersCompleteToTheMiddleOfTheSquare) {
  RunWithKeys("JO61\r\x1b");

  EXPECT_EQ(Shown(1, 1, 20), " Locator : JO61MM   ");
  EXPECT_EQ(Shown(1, 3, 20), " Long.   : 13.0000\xF8 ");
  EXPECT_EQ(Shown(1, 5, 20), " Lat.    : 51.5000\xF8 ");
  EXPECT_EQ(Shown(1, 7, 18), " Distance:   178km");
  EXPECT_EQ(ShownColour(2, 1), kBlackOnCyan);
  EXPECT_EQ(ShownColour(12, 1), kRedOnCyan);   // typed
  EXPECT_EQ(ShownColour(12, 3), kBlueOnCyan);  // computed
  EXPECT_EQ(ShownColour(12, 5), kBlueOnCyan);
  EXPECT_EQ(ShownColour(14, 7), kBlueOnCyan);
  EXPECT_NE(ShownScreenRow(kTop).find("\xCD Locator calculation \xCD"), std::string::npos);

  // The window is gone; the second site is the completed locator.
  EXPECT_EQ(Row(kTop).find("Locator calculation"), std::string::npos);
  const ObserverSite& second = state.settings.secondSite;
  EXPECT_EQ(state.settings.secondLocator, "JO61MM");
  EXPECT_NEAR(static_cast<double>(second.longitude), 13.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(second.latitude), 51.5, 1e-12);
  EXPECT_EQ(second.name, "");
  EXPECT_EQ(second.height, 0);
  ObserverSite prepared = second;
  PrepareSite(*state.math, prepared);
  EXPECT_EQ(second.siteX, prepared.siteX);
  EXPECT_EQ(second.siteZ, prepared.siteZ);
}

TEST_F(LocatorScreenTest, TheOwnLocatorIsNoDistanceAtAll) {
  struct Case {
    bool miles;
    const char* keys;
    const char* distance;
  };
  for (const Case& c :
       {Case{false, "JO50SE\r\x1b", "    0km"}, Case{true, "jo50se\r\x1b", "    0mi"},
        Case{true, "JO61\r\x1b", "  110mi"}}) {
    SCOPED_TRACE(c.keys);
    state.settings.useMiles = c.miles;
    RunWithKeys(c.keys);
    EXPECT_EQ(Shown(12, 7, 7), c.distance);
  }
}

TEST_F(LocatorScreenTest, CoordinatesGiveTheLocatorInBlue) {
  RunWithKeys("13.5\r51.2\r\x1b");

  EXPECT_EQ(Shown(12, 1, 6), PositionToLocator(13.5L, 51.2L));
  EXPECT_EQ(Shown(12, 1, 6), "JO61SE");
  EXPECT_EQ(ShownColour(12, 1), kBlueOnCyan);
  EXPECT_EQ(Shown(12, 3, 10), "13.5000\xF8  ");
  EXPECT_EQ(Shown(12, 5, 10), "51.2000\xF8  ");
  EXPECT_EQ(ShownColour(12, 3), kRedOnCyan);
  EXPECT_EQ(ShownColour(12, 5), kRedOnCyan);
  EXPECT_EQ(Shown(12, 7, 7), "  177km");

  EXPECT_EQ(state.settings.secondLocator, "JO61SE");
  EXPECT_EQ(state.settings.secondSite.longitude, 13.5L);
  EXPECT_EQ(state.settings.secondSite.latitude, 51.2L);
}

TEST_F(LocatorScreenTest, GermanAndMonochrome) {
  state.settings.english = false;
  state.settings.monochrome = true;
  RunWithKeys("13.5\r51.2\r\x1b");

  EXPECT_NE(ShownScreenRow(kTop).find("\xCD Locatorberechnung \xCD"), std::string::npos);
  EXPECT_EQ(Shown(1, 1, 17), " Locator : JO61SE");
  EXPECT_EQ(Shown(1, 3, 18), " L\x84nge   : 13.5000");
  EXPECT_EQ(Shown(1, 5, 18), " Breite  : 51.2000");
  EXPECT_EQ(Shown(1, 7, 18), " Distanz :   177km");
  for (int row : {1, 3, 5, 7})
    for (int column : {2, 12, 13})
      EXPECT_EQ(ShownColour(column, row), kBlackOnGrey) << column << ", " << row;
}

TEST_F(LocatorScreenTest, EntryKeys) {
  struct Case {
    const char* keys;
    const char* locator;  // the second site afterwards
  };
  const Case cases[] = {
      {"JO61\r\x1b", "JO61MM"},
      {"jo61se\r\x1b", "JO61SE"},
      {"SJO61\r\x1b", "JO61MM"},        // S begins nothing
      {"J+O61\r\x1b", "JO61MM"},        // a sign does not fit the field
      {"JO61SEX\x1b", "JO61SE"},        // once six are typed, any key ends
      {"JO61SE\x1b\x1b", "JO61SE"},     // even Esc
      {"JP\bO61\r\x1b", "JO61MM"},      // Backspace takes back
      {"J\b\bKO61\r\x1b", "KO61MM"},    // the first character too, and no more
      {"JO6\rJO61\r\x1b", "JO61MM"},    // an invalid locator is cleared
      {"JO61S\r\x1b", "JO62QM"},        // and Esc then leaves the old site
      {"JO61\rKO40\r\x1b", "KO40MM"},   // a letter after a result begins a locator
      {"JO61\r9\r48\r\x1b", "JN48MA"},  // a digit after a result begins coordinates
      {"12\r50\rJO61\x1b", "JO60AA"},   // Esc while typing keeps the last result
      {"13\b\b5\r50\r\x1b", "JO70MA"},  // a line's first character stays
      {"1x\x1b"
       "3\r50\r\x1b",
       "JO60MA"},                                 // Esc empties the rest of the line
      {"10.0000000000000x\r50\r\x1b", "JO50AA"},  // only 15 characters count
      {"180\r0\r\x1b", "AJ00AA"},                 // the east edge is the west edge
      {"0\r90\r\x1b", "JR09AX"},                  // the pole is in the top row
      {"-180\r-90\r\x1b", "AA00AA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    state.settings.secondLocator = "JO62QM";
    RunWithKeys(c.keys);
    EXPECT_EQ(state.settings.secondLocator, c.locator);
    EXPECT_TRUE(LocatorValid(state.settings.secondLocator));
  }
}

TEST_F(LocatorScreenTest, InvalidLocatorIsClearedFromTheRow) {
  // Before the second try's first key is read.
  RunWithKeys("JO6\rJO61\r\x1b", 6);
  EXPECT_EQ(Shown(1, 1, 20), " Locator :          ");
}

TEST_F(LocatorScreenTest, BadNumberEndsTheScreenWithItsMessage) {
  struct Case {
    const char* keys;
    bool english;
    int row;              // of the message
    const char* locator;  // the second site afterwards
  };
  const Case cases[] = {
      {"200\r", true, 3, "JO62QM"},
      {"-180.5\r", true, 3, "JO62QM"},
      {"1e999\r", true, 3, "JO62QM"},  // too large to be a number
      {"-\r", true, 3, "JO62QM"},
      {"1x\r", false, 3, "JO62QM"},
      {"10\r91\r", true, 5, "JO62QM"},
      {"10\r\r", false, 5, "JO62QM"},
      {"10\rnan\r", true, 5, "JO62QM"},
      {"JO61\r200\r", true, 3, "JO61MM"},  // the completed entry stays
  };
  RunWithKeys("200\r", 0);
  ExpectSecondSiteUnchanged();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    state.settings.english = c.english;
    headless.speaker.Clear();
    RunWithKeys(c.keys, 0);
    EXPECT_EQ(Shown(12, c.row, 19), c.english ? " invalid number!!! " : " Zahl fehlerhaft!!!");
    EXPECT_EQ(headless.speaker.Tones(), (std::vector<RecordedTone>{{1000, 200}}));
    EXPECT_EQ(state.settings.secondLocator, c.locator);
  }
}

TEST_F(LocatorScreenTest, EscRightAwayKeepsTheSecondSite) {
  RunWithKeys("\x1b");
  ExpectSecondSiteUnchanged();
  EXPECT_TRUE(headless.speaker.Tones().empty());
}

TEST_F(LocatorScreenTest, TheClockRunsOnWhileTheScreenWaits) {
  headless.input.PushPause(3000);
  RunWithKeys("\x1b");
  const std::string clock = Cells(1, 57, 80);
  EXPECT_TRUE(clock == FormatDateTime(state, Now()) ||
              clock == FormatDateTime(state, Now() - kOneSecond))
      << clock;
  EXPECT_NE(FormatDateTime(state, Now() - 3 * kOneSecond), clock);

  // A prediction's time stands still here: its clock is not rewritten.
  screen().SetWindow(1, 1, kScreenColumns, kScreenRows);
  screen().ClearWindow();
  state.clock.override = {true, Now() + 10};
  state.run.predictionRunning = true;
  headless.input.PushPause(3000);
  RunWithKeys("\x1b");
  EXPECT_EQ(Cells(1, 57, 80), std::string(24, ' '));
}

TEST_F(LocatorScreenTest, MainScreenOpensItWithLAndAClickClosesIt) {
  std::string title;
  headless.input.SetPollHook([&] {
    if (title.empty() && Row(kTop).find("Locator calculation") != std::string::npos)
      title = Row(kTop);
    if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
      throw std::runtime_error("the program kept waiting after the script ended");
  });
  headless.input.PushPause(400);
  headless.input.PushKeys("L");
  headless.input.PushPause(100);
  headless.input.PushKeys("JO61\r");
  headless.input.PushMouseMove(30 * 8, 10 * 8);
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(400);
  RunScreen();

  EXPECT_NE(title.find("\xC9"), std::string::npos);
  EXPECT_EQ(state.settings.secondLocator, "JO61MM");
  EXPECT_EQ(state.run.menuItem, 5);
  EXPECT_EQ(Row(kTop + 1).find("Locator"), std::string::npos);
  EXPECT_EQ(Cells(22, 55, 66), "   Locator  ");
}

}  // namespace
}  // namespace satwatch
