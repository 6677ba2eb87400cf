// The table frame and its rows in the one-site and the two-site form: texts,
// columns, colours and the next-pass column; and the rotator step.

#include "shell/main_screen/tracking_table.h"

#include <cmath>

#include "core/locator.h"
#include "core/pass_search.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/pass_tick.h"
#include "shell/station_pass.h"
#include "shell_fixture.h"
#include "state/program_clock.h"
#include "state/program_files.h"
#include "state/program_model.h"
#include "station/station_engine.h"
#include "ui/colours.h"

namespace satwatch {
namespace {

class TrackingTable : public ShellTest {
 protected:
  // Refreshes satellite index on list row k at t and returns the state the
  // model gives for that instant.
  SatState RefreshAt(int index, DayNumber t, TablePass pass = {}) {
    SetTime(t);
    RefreshRow(state, platform(), pass, index - state.run.firstVisible + 1, index);
    // The expected state is computed again for site 1 at the same instant, independently of what
    // the refresh drew.
    return ComputeState(state, t, index, 1, false);
  }

  // Every computed column of a one-site row against the model's state.
  void ExpectOneSiteColumns(int row, const SatState& expected, const ElementSet& entry) {
    // Each tolerance is a little over half the last digit shown: 0.051 for one decimal, 0.51 for
    // whole numbers, 0.0051 for two decimals.
    EXPECT_NEAR(NumberAt(row, 13, 18), static_cast<double>(expected.azimuth), 0.051);
    EXPECT_NEAR(NumberAt(row, 19, 24), static_cast<double>(expected.elevation), 0.051);
    EXPECT_EQ(Cells(row, 25, 25), std::string(1, entry.track.listTrend1));
    EXPECT_NEAR(NumberAt(row, 26, 29), static_cast<double>(expected.phase), 0.51);
    EXPECT_NEAR(NumberAt(row, 30, 35), static_cast<double>(expected.subLatitude), 0.051);
    EXPECT_NEAR(NumberAt(row, 36, 42), static_cast<double>(expected.subLongitude), 0.051);
    EXPECT_NEAR(NumberAt(row, 43, 49), static_cast<double>(expected.range), 0.51);
    EXPECT_NEAR(NumberAt(row, 50, 55), static_cast<double>(expected.height), 0.51);
    EXPECT_NEAR(NumberAt(row, 56, 61), static_cast<double>(expected.orbitNumber), 0.51);
    // The range rate comes from the entry's tracking data, which the refresh derives from
    // successive showings, not from the SatState.
    EXPECT_NEAR(NumberAt(row, 62, 67), static_cast<double>(entry.track.rangeRate), 0.0051);
    EXPECT_EQ(Cells(row, 74, 78),
              RightAligned(CurrentMode(state.satellites[1].modes, expected.phase), 4) + " ");
    // The last column is the pass's maximum elevation in tens of degrees, rounded: 47 degrees
    // gives lround(4.7) = 5.
    EXPECT_EQ(Cells(row, 80, 80),
              std::to_string(static_cast<int>(std::lround(entry.pass.maxElevation / 10))));
  }
};

TEST_F(TrackingTable, OneSiteFrameWithMenuAndStatusLine) {
  LoadSatellites(3);
  RedrawMainScreen(state, platform());
  const std::string blank(80, ' ');
  // Twenty-five rows: header, count, column titles, rule, three names cut to 11 characters, 14
  // blank rows, the menu on row 22, a blank, the status line on row 24 and a blank last row.
  const std::string expected =
      " Sat-Tracking for DL1ABC in JO50SE                                              \n"
      " 3 stored satellites                                                            \n"
      " Satellite     Az.   El. Phase  SSB   SSL    QRB  HeightOrbit  Vrel  AOS  Mode  \n"
      " ------------------------------------------------------------------------------ \n"
      " OSCAR 7 (AO                                                                    \n"
      " UOSAT 2 (UO                                                                    \n"
      " LUSAT (LO-1                                                                    \n" +
      blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" +
      blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" +
      blank + "\n" + blank + "\n" +
      "   Prediction   Information   Worldmap     Two Sites     Locator   change Setup \n" + blank +
      "\n" + " 1/3     Selection: Prediction for OSCAR 7 (AO                                  \n" +
      blank;
  EXPECT_EQ(screen().Text(), expected);

  EXPECT_EQ(ColourAt(19, 1), 0x71) << "call sign in blue";
  EXPECT_EQ(ColourAt(26, 1), kBlackOnGrey);
  EXPECT_EQ(ColourAt(2, 2), 0x71) << "count in blue";
  EXPECT_EQ(ColourAt(2, 5), kWhiteOnMagenta) << "highlighted name";
  EXPECT_EQ(ColourAt(2, 6), kBlackOnGrey);
  EXPECT_EQ(ColourAt(4, 22), 0x50) << "hot key of the highlighted entry: black on magenta";
  EXPECT_EQ(ColourAt(5, 22), kWhiteOnMagenta);
  EXPECT_EQ(ColourAt(17, 22), 0x74) << "hot key red";
  EXPECT_EQ(ColourAt(18, 22), 0x71) << "label blue";
  EXPECT_EQ(screen().GetCursorShape(), CursorShape::kHidden);
}

// Twenty satellites fill more rows than the list holds, so the first column of rows 4 and 21
// carries the scroll marks.
TEST_F(TrackingTable, ScrollMarksShowSatellitesOutOfView) {
  LoadSatellites(20);
  DrawTableFrame(state, platform(), 1);
  EXPECT_EQ(Cells(4, 1, 1), " ");
  EXPECT_EQ(Cells(21, 1, 1), std::string(1, kDownArrow));
  // With satellite 1 first, satellite 16 sits on row 20, and the down arrow shows that the
  // satellites after row 21 are out of view.
  EXPECT_EQ(Cells(20, 2, 12), Name(16));
  DrawTableFrame(state, platform(), 5);
  EXPECT_EQ(Cells(4, 1, 1), std::string(1, kUpArrow));
  EXPECT_EQ(Cells(21, 1, 1), " ") << "satellite 20 is the last row";
  // With satellite 5 first it sits on row 5, so satellite 20 ends on row 20 and nothing lies
  // below.
  EXPECT_EQ(Cells(5, 2, 12), Name(5));
}

TEST_F(TrackingTable, TwoSiteFrameShowsBothSites) {
  LoadSatellites(3);
  state.settings.secondSite.latitude = -33.87L;
  state.settings.secondSite.longitude = 151.21L;
  state.settings.secondSite.name = "Sydney, Australia";
  state.settings.secondLocator = "QF56OD";
  state.run.twoSiteMode = true;
  DrawTableFrame(state, platform(), 1);
  const Real lat = state.settings.ownSite.latitude, lon = state.settings.ownSite.longitude;
  // Fixed(value, 6, 2) gives a six-character field with two decimals, the form in which the own
  // site's coordinates are shown.
  const std::string expected =
      "  QTH 1: " + Fixed(lat, 6, 2) + "\xF8Lat.      QTH 2: -33.87\xF8Lat.\n" + "         " +
      Fixed(lon, 6, 2) + "\xF8Long. (JO50SE)   151.21\xF8Long. (QF56OD) Sydney, Australia\n" +
      " Satellite     Az.    El.    QRB     Az.   El.    QRB   Height Orbit Phase Mode\n";
  std::string shown;
  for (int row = 1; row <= 3; ++row) {
    std::string text = Row(row);
    // Trailing blanks are trimmed; on an all-blank row find_last_not_of gives npos, npos + 1 wraps
    // to 0, and the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    shown += text + "\n";
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(ColourAt(3, 1), kBlackOnGrey) << "label";
  EXPECT_EQ(ColourAt(10, 1), 0x71) << "value in blue";
  EXPECT_EQ(ColourAt(34, 2), 0x71);
}

// A satellite far below, just below and climbing, and above the horizon: its
// row's colours and columns, in colour and in monochrome.
TEST_F(TrackingTable, RowColoursAndColumnsFollowTheElevation) {
  struct Colours {
    std::uint8_t farBelow, climbing, above, aosAbove, lastDigitBelow, lastDigitAbove;
  };
  const DayNumber start = Now();
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "monochrome" : "colour");
    SetTime(start);
    // Each mode starts from a freshly initialised state, so nothing from the colour run reaches
    // the monochrome one.
    state = ProgramState{};
    InitialiseProgram(state, platform());
    LoadSettingsText(state, kSettings);
    state.settings.monochrome = mono;
    LoadSatellites(1);
    const Colours expected = mono ? Colours{0x0F, 0x70, 0x7F, 0x7F, 0x0F, 0x7F}
                                  : Colours{0x70, 0x5F, 0x4F, kYellowOnRed, 0x71, 0x4F};
    const int row = 5;
    ElementSet& entry = state.satellites[1];

    ASSERT_LT(ElevationAt(1, start), -10) << "far below at the start";
    DrawListName(state, platform(), 1, true);
    // TablePass{false, true} is the kind of pass that also searches the next pass, which fills the
    // AOS column.
    SatState shown = RefreshAt(1, start, TablePass{false, true});
    ExpectOneSiteColumns(row, shown, entry);
    EXPECT_EQ(ColourAt(13, row), expected.farBelow);
    EXPECT_EQ(ColourAt(79, row), expected.farBelow);
    EXPECT_EQ(ColourAt(80, row), expected.lastDigitBelow);
    EXPECT_EQ(ColourAt(2, row), mono ? 0x70 : kWhiteOnMagenta) << "the name keeps its colours";
    // The next pass, computed in the second pass of the screen.
    const DayNumber rise = NextRise(1, start);
    // The searched AOS time must lie between a second before and a minute after the rise found
    // independently.
    EXPECT_GE(entry.pass.aosTime, rise - kOneSecond);
    EXPECT_LE(entry.pass.aosTime, rise + kOneMinute);
    EXPECT_EQ(Cells(row, 68, 73), " " + entry.pass.aosText);
    // The AOS column shows five characters starting at offset 15 of the formatted date-time.
    EXPECT_EQ(entry.pass.aosText, FormatDateTime(true, entry.pass.aosTime).substr(15, 5));

    // About 2 degrees below and climbing: the third showing knows the trend.
    DayNumber low = start, high = rise;
    // Bisection between the start and the rise keeps low below -2 degrees and high at or above it,
    // halving the span until it is within a second.
    while (high - low > kOneSecond) {
      const DayNumber mid = (low + high) / 2;
      (ElevationAt(1, mid) < -2 ? low : high) = mid;
    }
    // Three showings 20, 10 and 0 seconds before `high`; the trend arrow needs the earlier
    // showings, so only the last one has it.
    for (int n = 2; n >= 0; --n) shown = RefreshAt(1, high - n * 10 * kOneSecond);
    // The elevation at `high` must lie in (-3, 0], just below the horizon.
    ASSERT_GT(shown.elevation, -3);
    ASSERT_LE(shown.elevation, 0);
    EXPECT_EQ(entry.track.listTrend1, kUpArrow);
    ExpectOneSiteColumns(row, shown, entry);
    EXPECT_EQ(ColourAt(13, row), expected.climbing);
    EXPECT_EQ(ColourAt(79, row), expected.climbing);
    EXPECT_NE(entry.track.rangeRate, 0) << "range rate from the previous showing";

    // A minute after the rise: up, the LOS time in the AOS column.
    shown = RefreshAt(1, rise + kOneMinute);
    ASSERT_GT(shown.elevation, 0);
    ExpectOneSiteColumns(row, shown, entry);
    EXPECT_EQ(ColourAt(13, row), expected.above);
    EXPECT_EQ(Cells(row, 68, 73), " " + entry.pass.losText);
    EXPECT_GT(entry.pass.losTime, rise + kOneMinute) << "the set was searched on the rise";
    EXPECT_EQ(ColourAt(69, row), expected.aosAbove);
    EXPECT_EQ(ColourAt(75, row), expected.above) << "white after the LOS time";
    EXPECT_EQ(ColourAt(80, row), expected.lastDigitAbove);
  }
}

TEST_F(TrackingTable, WithoutAosTheColumnIsDashedAndTheLastColumnEmpty) {
  LoadSatellites(1);
  state.settings.aosEnabled = false;
  RefreshAt(1, Now(), TablePass{false, true});
  // With AOS switched off no search runs, so the pass keeps its "*****" placeholder and the column
  // shows dashes.
  EXPECT_EQ(Cells(5, 68, 80), " ----- A   D ");
  EXPECT_EQ(state.satellites[1].pass.aosText, "*****") << "no search without AOS";
}

TEST_F(TrackingTable, DistancesTooLargeForTheirColumnsAreBlank) {
  LoadSatellites(1);
  // A mean motion this small puts the satellite far enough out that range and height reach 999999.
  state.satellites[1].meanMotion = 0.004L;  // some two million km out
  const SatState shown = RefreshAt(1, Now());
  ASSERT_GE(shown.range, 999999);
  ASSERT_GE(shown.height, 999999);
  // Columns 43 to 55 hold range and height, and numbers that do not fit are left blank while the
  // orbit number is still shown.
  EXPECT_EQ(Cells(5, 43, 55), std::string(13, ' '));
  EXPECT_NEAR(NumberAt(5, 56, 61), static_cast<double>(shown.orbitNumber), 0.51);
}

TEST_F(TrackingTable, MilesForDistancesButKilometresPerSecondForVrel) {
  LoadSatellites(1);
  const DayNumber t = Now();
  // An earlier showing ten seconds before gives the range rate something to differ from.
  RefreshAt(1, t - 10 * kOneSecond);
  const SatState km = RefreshAt(1, t);
  const Real rate = state.satellites[1].track.rangeRate;
  state.settings.useMiles = true;
  RefreshAt(1, t);
  // Distances are shown in miles with the factor 0.621504, while the range rate stays in
  // kilometres per second.
  EXPECT_NEAR(NumberAt(5, 43, 49), static_cast<double>(km.range * 0.621504L), 0.51);
  EXPECT_NEAR(NumberAt(5, 50, 55), static_cast<double>(km.height * 0.621504L), 0.51);
  EXPECT_NEAR(NumberAt(5, 62, 67), static_cast<double>(rate), 0.0051);
}

TEST_F(TrackingTable, TrackedRowIsInKilometresAndTellsTheRiseWithoutSoundingIt) {
  LoadSatellites(1);
  state.settings.useMiles = true;
  const DayNumber t = NextRise(1, Now()) + kOneMinute;
  SetTime(t);
  ElementSet& entry = state.satellites[1];
  const SatState km = StateSeenFrom(*state.math, entry, state.settings.ownSite, t);
  ASSERT_GT(km.elevation, 0);
  for (const bool firstPass : {true, false}) {
    SCOPED_TRACE(firstPass ? "first pass" : "later pass");
    // The pass is forgotten and the row marked as shown below the horizon, so each call sees the
    // satellite rising.
    entry.pass.Forget();
    entry.track.listElevation1 = -1;  // shown below the horizon before
    const TrackedRow row = TrackOneSite(state, platform(), TablePass{firstPass, false}, 1, {});
    EXPECT_EQ(row.site1.seen.range, km.range);
    EXPECT_EQ(row.site1.seen.height, km.height);
    // On the first pass the rise is not reported; on a later pass it is, and the rise then
    // searches the set of the pass in progress.
    EXPECT_EQ(row.rose, !firstPass);
    EXPECT_FALSE(row.set);
    EXPECT_EQ(row.site1.trend, kUpArrow);
    // The rise renews the next pass: the set of the pass in progress.
    EXPECT_EQ(row.pass.losText != "*****", !firstPass);
    EXPECT_EQ(row.pass.losTime, entry.pass.losTime);
  }
  EXPECT_TRUE(headless.speaker.Tones().empty()) << "the caller sounds the signals";
}

// A set the SGP4 model cannot carry to the instant (it decayed days after
// its epoch) shows no numbers in either form, and DECAY in the next-pass column.
TEST_F(TrackingTable, ModelFailureShowsNoNumbers) {
  // SGP4 = 1 selects the SGP4 model, which fails for this set long after its epoch.
  LoadSettingsText(state, std::string(kSettings) + "SGP4 = 1;\n");
  ReadElementText(state, headless.heap,
                  "DECAYED\n"
                  "1 41939U 98067KZ  18011.28402027  .11925055  12489-4  54124-3 0  9997\n"
                  "2 41939 051.6147 038.9582 0001091 231.1728 128.9202 16.43639489055773\n"
                  "END\n",
                  SilentReporter());
  PrepareSite(state, 1);
  PrepareSite(state, 2);
  ASSERT_EQ(state.satellites.count, 1);
  // DayNumberOfDate takes day, month and year; adding 0.75 of a day gives 18:00 on that date.
  const DayNumber t = DayNumberOfDate(21, 1, 2018) + 0.75L;
  for (const bool twoSites : {false, true}) {
    SCOPED_TRACE(twoSites ? "two sites" : "one site");
    state.run.twoSiteMode = twoSites;
    state.satellites[1].pass.Forget();
    // A pass that searches the next pass.
    ASSERT_TRUE(RefreshAt(1, t, TablePass{false, true}).modelFailed);
    const std::string row = Row(kFirstListRow);
    if (twoSites) {
      // In the two-site form no digit may appear in columns 13 to 72; in the one-site form columns
      // 13 to 67 are blank and DECAY stands in the next-pass column.
      EXPECT_EQ(Cells(kFirstListRow, 13, 72).find_first_of("0123456789"), std::string::npos) << row;
    } else {
      EXPECT_EQ(Cells(kFirstListRow, 13, 67), std::string(55, ' ')) << row;
      EXPECT_NE(Cells(kFirstListRow, 68, 73).find("DECAY"), std::string::npos) << row;
    }
  }
}

TEST_F(TrackingTable, TwoSiteRowShowsBothSites) {
  LoadSatellites(1);
  state.settings.secondSite.latitude = -33.87L;
  state.settings.secondSite.longitude = 151.21L;
  PrepareSite(state, 2);
  state.run.twoSiteMode = true;
  const DayNumber rise = NextRise(1, Now());
  const DayNumber t = rise + 2 * kOneMinute;
  SetTime(t);
  ASSERT_LT(ElevationAt(1, t, 2), 0) << "not seen from the other side of the Earth";
  // With the row last shown below the horizon, this refresh counts as a rise at site 1.
  state.satellites[1].track.listElevation1 = -1;  // shown below the horizon before
  // A default TablePass searches no next pass, which the placeholder checked below confirms.
  RefreshRow(state, platform(), TablePass{}, 1, 1);

  const SatState one = ComputeState(state, t, 1, 1, false);
  const SatState two = ComputeState(state, t, 1, 2, false);
  EXPECT_NEAR(NumberAt(5, 13, 18), static_cast<double>(one.azimuth), 0.051);
  EXPECT_NEAR(NumberAt(5, 19, 25), static_cast<double>(one.elevation), 0.051);
  EXPECT_EQ(Cells(5, 26, 26), std::string(1, kUpArrow));
  EXPECT_NEAR(NumberAt(5, 27, 33), static_cast<double>(one.range), 0.51);
  EXPECT_NEAR(NumberAt(5, 35, 40), static_cast<double>(two.azimuth), 0.051);
  EXPECT_NEAR(NumberAt(5, 41, 47), static_cast<double>(two.elevation), 0.051);
  EXPECT_NEAR(NumberAt(5, 49, 55), static_cast<double>(two.range), 0.51);
  EXPECT_NEAR(NumberAt(5, 56, 61), static_cast<double>(two.height), 0.51);
  EXPECT_NEAR(NumberAt(5, 62, 68), static_cast<double>(two.orbitNumber), 0.51);
  EXPECT_NEAR(NumberAt(5, 69, 73), static_cast<double>(two.phase), 0.51);
  EXPECT_EQ(Cells(5, 74, 77), RightAligned(CurrentMode(state.satellites[1].modes, two.phase), 4));
  EXPECT_EQ(ColourAt(13, 5), kWhiteOnRed) << "up at site 1";
  EXPECT_EQ(ColourAt(35, 5), kBlackOnGrey) << "down at site 2";
  EXPECT_EQ(ColourAt(56, 5), kBlackOnGrey);
  // Site 1's rise sounds the signal, but no next pass is searched.
  EXPECT_EQ(headless.speaker.Tones().size(), 3u);
  EXPECT_EQ(state.satellites[1].pass.aosText, "*****");
}

TEST_F(TrackingTable, StationStepReportsTheEnginesRealTimeMove) {
  LoadSatellites(2);
  DrawTableFrame(state, platform(), 1);
  state.settings.rotorEnabled = true;
  state.run.rotorTracking = true;
  state.run.rotorTarget = 2;
  // The engine gets only the port and the files; its other parts are null.
  StationEngine engine({nullptr, nullptr, nullptr, &headless.port, nullptr, &platform().files});
  state.station.engine = &engine;
  FollowWithRotator(state);
  // The engine's thread steps on the host's time; here the test steps it.
  const auto step = [&] {
    SyncStation(state, platform());
    engine.Step(HostDayNumber(state, platform()));
    StationStep(state, platform());
  };
  const SatState now = ComputeState(state, Now(), 2, 1, false);
  // The override puts the program clock three days ahead while the rotator must still point at the
  // satellite as seen now.
  state.clock.override = {true, Now() + 3};  // a prediction three days ahead
  step();

  EXPECT_TRUE(state.clock.override.active) << "the prediction goes on";
  // The first step moves the rotator and writes 48 bytes to the port.
  EXPECT_EQ(headless.port.Bytes().size(), 48u);
  EXPECT_NEAR(static_cast<double>(state.station.view.rotator.azimuth),
              static_cast<double>(now.azimuth), 1e-6)
      << "pointed at the satellite now, not at the predicted time";
  EXPECT_EQ(Cells(25, 50, 78), "Rotor: " + Name(2) + " (^R - End)");
  EXPECT_EQ(ColourAt(50, 25), 0x78) << "dark grey once the status line is redrawn";
  ASSERT_EQ(headless.speaker.Tones().size(), 1u);
  EXPECT_EQ(headless.speaker.Tones()[0], (RecordedTone{1000, 50}));

  // The port is cleared so the next steps can show that nothing more is written.
  headless.port.Clear();
  step();
  EXPECT_TRUE(headless.port.Bytes().empty()) << "still inside the beam";
  state.run.rotorTracking = false;
  FollowWithRotator(state);
  step();
  EXPECT_TRUE(headless.port.Bytes().empty()) << "tracking is off";
  EXPECT_FALSE(state.run.rotorTracking);
  // The engine is a local of this test, so the state's pointer to it is cleared before it goes out
  // of scope.
  state.station.engine = nullptr;
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// A set older than STALE days: its name red in colour (yellow when
// highlighted), a mark before the azimuth in monochrome; the row's layout stays.
TEST_F(TrackingTable, StaleSetsAreMarked) {
  LoadSatellites(3);
  state.settings.staleDays = 14;
  // With the first satellite's epoch plus one day as the time, satellite 2 is about 21 days old
  // against a 14-day limit.
  state.satellites[2].epoch -= 20;  // UO-11 three weeks old, the others a day
  const DayNumber t = state.satellites[1].epoch + 1;
  SetTime(t);
  RedrawMainScreen(state, platform());
  // Row 7 holds satellite 3, within the limit and not highlighted.
  EXPECT_EQ(ColourAt(2, 7), NormalAttribute(state));  // LO-19, not highlighted
  EXPECT_EQ(ColourAt(2, 6), TableAttribute(state, kRed, kLightGrey));
  DrawListName(state, platform(), 2, true);
  EXPECT_EQ(ColourAt(2, 6), TableAttribute(state, kYellow, kMagenta));
  DrawListName(state, platform(), 1, true);
  EXPECT_EQ(ColourAt(2, 5), TableAttribute(state, kWhite, kMagenta));
  RefreshAt(2, t);
  // In colour the stale set is marked only by its name's colour, so column 13 stays blank.
  EXPECT_EQ(Cells(6, 2, 13), "UOSAT 2 (UO ");  // no mark in colour

  state.settings.monochrome = true;
  RedrawMainScreen(state, platform());
  RefreshAt(1, t);
  RefreshAt(2, t);
  EXPECT_EQ(ColourAt(2, 6), NormalAttribute(state));
  // In monochrome column 13 carries the mark for the stale set and stays blank for the fresh one.
  EXPECT_EQ(Cells(6, 13, 13), "!");
  EXPECT_EQ(Cells(5, 13, 13), " ");
  // A 30-day limit exceeds the set's age of about 21 days, so the mark disappears.
  state.settings.staleDays = 30;  // a longer limit: no mark
  RefreshAt(2, t);
  EXPECT_EQ(Cells(6, 13, 13), " ");
}

}  // namespace
}  // namespace satwatch
