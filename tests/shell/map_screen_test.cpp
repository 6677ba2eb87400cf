// The live map screen on the headless platform: scripted clock, keys and
// mouse, and the graphics surface read back pixel by pixel.

#include "shell/map_screen/map_screen.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "common/write_failures.h"
#include "core/locator.h"
#include "map/map_frame.h"
#include "map/map_layout.h"
#include "platform/number_text.h"
#include "platform/png_file.h"
#include "platform/presenter.h"
#include "platform/surface_changes.h"
#include "shell/map_screen/map_screen_parts.h"
#include "shell_fixture.h"
#include "state/program_files.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

// A geostationary satellite: its pass search gives the " GEO?" verdict.
constexpr const char* kGeostationary =
    "GEO TEST\n"
    "1 43700U 18090A   18021.50000000  .00000000  00000-0  00000-0 0  9999\n"
    "2 43700   0.0100 100.0000 0001000 100.0000 260.0000  1.00270000  1009\n";

// The map's pass period in milliseconds, so pauses can be sized in whole passes: PushPause(20 *
// kPassMs) lets about twenty passes run before the next scripted event.
constexpr int kPassMs = kMapPassMilliseconds;

// Each test scripts keys, clicks and pauses on the headless input, then runs the map screen once
// or twice. It inspects results either after the run or from the poll hook, which fires
// checkpoints by the number of script events still waiting.
class MapScreenTest : public ShellTest {
 protected:
  void CopyWorldMap() {
    // With default options std::filesystem::copy_file throws if the target already exists, so each
    // test copies the map at most once. The first test leaves it out on purpose.
    std::filesystem::copy_file(kDemoDir / "WELT.MAP", headless.Directory() / "WELT.MAP");
  }

  // mapView picks the world map (true) or the sky chart (false) before the screen opens. The other
  // arguments are the same in every test.
  void Run(int satellite, bool worldMap) {
    state.run.mapView = worldMap;
    RunMapScreen(state, platform(), satellite, 1, MapWindow{});
  }

  // The screen runs for `ms` of scripted time and then reads Q, which closes it. These are two
  // script events, which matters when counting for At().
  void PushQuitAfter(int ms) {
    headless.input.PushPause(ms);
    headless.input.PushKeys("Q");
  }

  // Three script events (move, press, release), so every click shifts At() checkpoints by three.
  void PushClick(int x, int y, int buttons = kMouseLeft) {
    headless.input.PushMouseMove(x, y);
    headless.input.PushMouseButtons(buttons);
    headless.input.PushMouseButtons(0);
  }

  // Calls `watch` at every poll of the program, keeping the idle guard.
  void WatchEveryPoll(std::function<void()> watch) {
    // A later call replaces the watch but keeps the checkpoints. The hook reads watch_ at each
    // poll, so reinstalling it changes nothing already set.
    watch_ = std::move(watch);
    InstallHook();
  }

  // Calls `check` once, just before the program polls with `remaining`
  // events left in the script; several checkpoints may be set.
  void At(std::size_t remaining, std::function<void()> check) {
    // Checkpoints stay pending until the script shrinks to `remaining`. At(1) with a single "x"
    // queued fires before that key is read.
    checks_.push_back({remaining, std::move(check), false});
    InstallHook();
  }

  void InstallHook() {
    // The hook captures only `this` and reads watch_ and checks_ at poll time, so checkpoints
    // added after an earlier install still take effect.
    headless.input.SetPollHook([this] {
      if (watch_) watch_();
      for (Check& c : checks_) {
        // done is set before the check runs, so each checkpoint fires at most once, even when
        // several polls see the same script size.
        if (!c.done && headless.input.ScriptSize() == c.remaining) {
          c.done = true;
          c.check();
        }
      }
      // Once the script is used up, polls are counted and the test throws past kIdlePollLimit. A
      // screen that never leaves therefore ends the test instead of hanging it.
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  struct Check {
    std::size_t remaining;
    std::function<void()> check;
    bool done;
  };
  std::vector<Check> checks_;
  std::function<void()> watch_;

  // Whether the satellite panel's title names the satellite.
  bool TitleShows(int index) {
    // Draws the expected title on a fresh surface with a copy of the colour table. It compares the
    // block y 379..386, x 19..170 (nineteen 8-pixel characters) with the live surface and stops at
    // the first differing pixel.
    GraphicsSurface expected;
    ColourTable colours = state.ui.colourTable;
    MapCanvas canvas{expected, colours};
    DrawSatelliteTitle(canvas, Name(index));
    for (int y = 379; y < 387; ++y)
      for (int x = 19; x < 19 + 19 * 8; ++x)
        if (expected.GetPixel(x, y) != headless.graphics.GetPixel(x, y)) return false;
    return true;
  }

  // Both corners are inclusive: (10, 5)..(610, 355) counts 601 x 351 pixels. The bool comparison
  // adds 0 or 1 per pixel.
  int CountColour(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += headless.graphics.GetPixel(x, y) == colour;
    return n;
  }

  // Loads the demo sets first, then rebuilds the table from the first 3 * count demo lines (three
  // lines per set) with the geostationary set appended. Tests can therefore find it as the table's
  // last entry.
  void LoadWithGeostationary(int count) {
    LoadSatellites(count);
    std::istringstream all(ReadDemoFile("ELEMENTE.DAT"));
    std::string text, line;
    for (int n = 0; n < 3 * count && std::getline(all, line); ++n) text += line + "\n";
    text += kGeostationary;
    text += "END\n";
    // The table is emptied before reading again, so the demo sets are not held twice.
    state.satellites = SatelliteTable{};
    ReadElementText(state, headless.heap, text, SilentReporter());
    PrepareSite(state, 1);
  }
};

// The script holds only "x", and it closes the error box. The second run, after the map is copied,
// shows that the failed opening did not stop a later one from loading it.
TEST_F(MapScreenTest, WithoutWorldMapTheErrorBoxShowsAndTheNextOpeningTriesAgain) {
  LoadSatellites(2);
  screen().GotoXY(1, 12);
  screen().Write("the table below the box");
  const std::string before = Row(12);
  std::string boxRow2, boxRow4;
  headless.input.PushKeys("x");
  // Fires while "x" is still queued, so the box is on the text screen. Rows 11 and 13 are its
  // second and fourth lines; row 12 is covered by it.
  At(1, [&] {
    boxRow2 = Row(11);
    boxRow4 = Row(13);
  });
  Run(1, true);
  EXPECT_NE(boxRow2.find("No world map or not enough"), std::string::npos) << boxRow2;
  EXPECT_NE(boxRow4.find("(see File \"WORLD.MAP\")"), std::string::npos) << boxRow4;
  EXPECT_EQ(Row(12), before) << "the box is gone";
  // The first tone, 1000 Hz for 200 ms, goes with the error box.
  ASSERT_FALSE(headless.speaker.Tones().empty());
  EXPECT_EQ(headless.speaker.Tones()[0], (RecordedTone{1000, 200}));
  EXPECT_FALSE(state.ui.graphicsActive);

  // Only now does WELT.MAP exist in the headless directory.
  CopyWorldMap();
  bool shown = false;
  WatchEveryPoll([&] { shown = shown || state.ui.graphicsActive; });
  PushQuitAfter(500);
  Run(1, true);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(state.ui.graphicsActive);
  EXPECT_TRUE(state.worldMap.Loaded()) << "kept for the next opening";
  // Land in Europe (10 E, 50 N), sea in the Atlantic (30 W, 40 N).
  EXPECT_EQ(headless.graphics.GetPixel(327, 83), 2);
  EXPECT_EQ(headless.graphics.GetPixel(260, 99), 9);
  EXPECT_EQ(Row(12), before) << "the text screen is as it was";
}

TEST_F(MapScreenTest, PassesMoveTheSatelliteAndThePredictionAdvancesByTheStepPerPass) {
  LoadSatellites(3);
  CopyWorldMap();
  const DayNumber start = Now();
  // A prediction started on the main screen runs on here.
  state.clock.override = {true, start};
  state.run.predictionRunning = true;
  std::vector<DayNumber> times;
  WatchEveryPoll([&] {
    if (times.empty() || times.back() != state.clock.override.time)
      times.push_back(state.clock.override.time);
  });
  // The run lasts 100 passes of scripted time before Q.
  PushQuitAfter(100 * kPassMs);
  Run(1, true);

  ASSERT_GE(times.size(), 3u);
  for (std::size_t i = 1; i < times.size(); ++i)
    ASSERT_NEAR(static_cast<double>((times[i] - times[i - 1]) * 86400), 10.0, 1e-6) << i;
  // 4 s of clock: 100 passes, so the prediction moved 1000 s on.
  EXPECT_NEAR(static_cast<double>(times.size() - 1), 100.0, 2.0);
  // The screen does not stop a prediction it inherited.
  EXPECT_TRUE(state.run.predictionRunning) << "it goes on after the screen closes";

  // The satellite symbol stands at its sub-satellite point of the last pass.
  const DayNumber last = times.back() - state.run.timeStep;
  const SatState seen = ComputeState(state, last, 1, 1, false);
  const SurfacePoint at = ProjectGeographic(static_cast<double>(seen.subLongitude),
                                            static_cast<double>(seen.subLatitude));
  // The symbol's disc (white exclusive-or the sea or the land) lies 0..4
  // pixels right of its point.
  EXPECT_GT(CountColour(15 ^ 9, at.x - 1, at.y - 5, at.x + 6, at.y + 5) +
                CountColour(15 ^ 2, at.x - 1, at.y - 5, at.x + 6, at.y + 5),
            10);
  // The track of 1000 s: many dots with a yellow centre.
  EXPECT_GT(CountColour(14, 10, 5, 610, 355), 40);
}

// The pixels of the terminator at the Sun's place now: its points and their
// left and right neighbours inside the map.
std::vector<SurfacePoint> TerminatorAt(const SatState& sun) {
  // The Sun's sub-point and height, in the form the terminator drawing takes.
  const MapBody body{static_cast<double>(sun.subLongitude), static_cast<double>(sun.subLatitude),
                     static_cast<double>(sun.height), 0, 0};
  std::vector<SurfacePoint> pixels;
  // Each terminator point adds itself and its left and right neighbours that lie inside the map. A
  // drawing one pixel off still counts, and neighbouring points may add the same pixel more than
  // once.
  for (const SurfacePoint p : TerminatorPixels(body))
    for (const int dx : {-1, 0, 1})
      if (InsideMap({p.x + dx, p.y})) pixels.push_back({p.x + dx, p.y});
  return pixels;
}

// Terminator pixels show as black on land and light cyan on the sea.
int TerminatorShown(const GraphicsSurface& surface, const std::vector<SurfacePoint>& pixels) {
  // A pixel counts as terminator if it is black (0) or light cyan (11).
  int shown = 0;
  for (const SurfacePoint p : pixels) {
    const int colour = surface.GetPixel(p.x, p.y);
    shown += colour == 0 || colour == 11;
  }
  return shown;
}

// The script is pause, T, pause, T, pause, Q: six events. At(5) fires after the first 20 passes,
// before the first T. At(3) fires five passes after it, and At(1) fires five passes after the
// second T, just before Q.
TEST_F(MapScreenTest, TheTerminatorIsDrawnWhenSwitchedOnAndTTogglesOnlyIt) {
  LoadSatellites(3);
  CopyWorldMap();
  state.settings.terminatorEnabled = true;
  std::vector<SurfacePoint> terminator;
  int shownAtStart = 0, shownAfterT = 0, shownAfterSecondT = 0;
  int trackBeforeT = 0, trackAfterT = 0;
  headless.input.PushPause(20 * kPassMs);
  // Yellow track centres, away from the clock and date in the corner.
  const auto track = [&] {
    // Yellow in the corner box x 520..609, y 15..33 is subtracted so the clock and date are not
    // counted as track.
    return CountColour(14, 10, 5, 610, 355) - CountColour(14, 520, 15, 609, 33);
  };
  At(5, [&] {
    // Index 0 is the entry that fills state.sunState, which the next line reads.
    ComputeState(state, Now(), 0, 1, false);
    terminator = TerminatorAt(state.sunState);
    shownAtStart = TerminatorShown(headless.graphics, terminator);
    trackBeforeT = track();
  });
  headless.input.PushKeys("T");
  headless.input.PushPause(5 * kPassMs);
  At(3, [&] {
    shownAfterT = TerminatorShown(headless.graphics, terminator);
    trackAfterT = track();
  });
  headless.input.PushKeys("T");
  headless.input.PushPause(5 * kPassMs);
  At(1, [&] { shownAfterSecondT = TerminatorShown(headless.graphics, terminator); });
  headless.input.PushKeys("Q");
  // It only has to be set before Run, not before the script is pushed.
  state.settings.trackEnabled = true;
  Run(1, true);
  ASSERT_GT(terminator.size(), 100u);
  // Some points fall on the grid, the footprint or the panels' edges.
  EXPECT_GT(shownAtStart, static_cast<int>(terminator.size() * 8 / 10));
  EXPECT_LT(shownAfterT, static_cast<int>(terminator.size() / 10)) << "T takes it away";
  EXPECT_GT(shownAfterSecondT, static_cast<int>(terminator.size() * 8 / 10))
      << "and brings it back";
  // The track stays: T is about the terminator only.
  EXPECT_GT(trackBeforeT, 0);
  // GE, not EQ: the track keeps growing during the five passes after T.
  EXPECT_GE(trackAfterT, trackBeforeT);
}

TEST_F(MapScreenTest, ChangingTheSatelliteLeavesNoIconBehind) {
  LoadSatellites(3);
  CopyWorldMap();
  // Track and footprint are off, so the only thing the first satellite leaves in its box is its
  // icon.
  state.settings.trackEnabled = false;
  state.settings.footprintEnabled = false;
  // Where each satellite stands at the start.
  const auto pixelOf = [&](int index) {
    const SatState seen = ComputeState(state, Now(), index, 1, false);
    return ProjectGeographic(static_cast<double>(seen.subLongitude),
                             static_cast<double>(seen.subLatitude));
  };
  const SurfacePoint first = pixelOf(1), second = pixelOf(2);
  // The two places must be more than 40 pixels apart (x plus y), so the second icon cannot fall
  // into the first one's box.
  ASSERT_GT(std::abs(first.x - second.x) + std::abs(first.y - second.y), 40);
  // The symbol's box at the first satellite's place.
  const auto box = [&] {
    // A 17 x 17 box, 12 pixels left and 4 right of the point, 7 above and 9 below.
    std::vector<int> pixels;
    for (int y = first.y - 7; y <= first.y + 9; ++y)
      for (int x = first.x - 12; x <= first.x + 4; ++x)
        pixels.push_back(headless.graphics.GetPixel(x, y));
    return pixels;
  };
  std::vector<int> withIcon, afterPgDn, clean;
  // The script is pause, PgDn, pause, Q. At(3) fires after three passes with the first satellite
  // shown; At(1) fires five passes after PgDn.
  headless.input.PushPause(3 * kPassMs);
  At(3, [&] { withIcon = box(); });
  headless.input.PushKey(keys::kPgDn);
  headless.input.PushPause(5 * kPassMs);
  At(1, [&] { afterPgDn = box(); });
  headless.input.PushKeys("Q");
  // The same place on a map that never showed the first satellite.
  GraphicsSurface fresh;
  {
    // A picture of layout and map outlines only, on its own surface, that never had a satellite on
    // it.
    ProgramState& s = state;
    ColourTable colours = s.ui.colourTable;
    MapCanvas canvas{fresh, colours};
    LayoutOptions options;
    DrawScreenLayout(canvas, options);
    WorldMap map;
    ReadWorldMapFile(headless.files(), map, headless.heap, true);
    DrawMapOutlines(canvas, map, MapWindow{});
    for (int y = first.y - 7; y <= first.y + 9; ++y)
      for (int x = first.x - 12; x <= first.x + 4; ++x) clean.push_back(fresh.GetPixel(x, y));
  }
  Run(1, true);
  ASSERT_EQ(withIcon.size(), clean.size());
  EXPECT_NE(withIcon, clean) << "the icon stood there";
  // Away from the grid lines, which the fresh picture does not have.
  int stale = 0;
  for (std::size_t i = 0; i < clean.size(); ++i)
    stale += afterPgDn[i] != clean[i] && afterPgDn[i] != 1;
  EXPECT_EQ(stale, 0);
}

TEST_F(MapScreenTest, StepButtonsHalveDownToOneSecondAndDoubleWithoutLimit) {
  LoadSatellites(1);
  CopyWorldMap();
  // Six presses of the minus button, whatever the starting step. The step stops at 1 s however
  // many halvings are asked.
  for (int n = 0; n < 6; ++n) PushClick(390, 425);  // " ()- "
  headless.input.PushPause(200);
  DayNumber slowest = 0;
  // After six clicks (18 events) and the pause, eight events remain: the two plus clicks and the
  // quit.
  At(8, [&] { slowest = state.run.timeStep; });
  for (int n = 0; n < 2; ++n) PushClick(590, 425);  // " ()+ "
  PushQuitAfter(200);
  Run(1, true);
  EXPECT_NEAR(static_cast<double>(slowest * 86400), 1.0, 1e-9);
  // Doubling twice from 1 s gives 2 s and then 4 s.
  EXPECT_NEAR(static_cast<double>(state.run.timeStep * 86400), 4.0, 1e-9);
  EXPECT_TRUE(std::find(headless.speaker.Tones().begin(), headless.speaker.Tones().end(),
                        RecordedTone{1000, 1}) != headless.speaker.Tones().end())
      << "the buttons click";
}

TEST_F(MapScreenTest, SkyChartPredictionSkipsToFiveMinutesBeforeTheNextRise) {
  LoadWithGeostationary(2);
  DayNumber now = Now();
  while (ElevationAt(1, now) >= 0) now += 60 * kOneSecond;
  SetTime(now);
  const DayNumber rise = NextRise(1, now);
  ASSERT_GT(rise - now, 10 * 60 * kOneSecond) << "the test needs a rise well ahead";
  state.clock.override = {true, now};
  state.run.predictionRunning = true;
  PushQuitAfter(2 * kPassMs);
  Run(1, false);
  const DayNumber reached = state.clock.override.time;
  // The skip lands within 5.5 minutes before the rise and not after it.
  EXPECT_GE(reached, rise - 5.5 * 60 * kOneSecond);
  EXPECT_LE(reached, rise);

  // The geostationary satellite has no rise to skip to.
  const int geo = state.satellites.count;
  // The geostationary set is the table's last entry.
  ASSERT_EQ(Name(geo).substr(0, 8), "GEO TEST");
  state.clock.override = {true, now};
  PushQuitAfter(2 * kPassMs);
  Run(geo, false);
  EXPECT_EQ(state.satellites[geo].pass.aosText, " GEO?");
  // Two passes of 10 s steps stay under a minute, which shows no skip happened.
  EXPECT_LT(state.clock.override.time, now + 60 * kOneSecond) << "only steps of 10 s";
}

TEST_F(MapScreenTest, PagingStopsAtBothEndsAndCyclingWithoutMarksKeepsTheSatellite) {
  LoadSatellites(3);
  CopyWorldMap();
  bool firstKept = false, lastKept = false, cycledBack = false;
  headless.input.PushKey(keys::kPgUp);
  headless.input.PushPause(200);
  // Two events consumed (PgUp and its pause): the first satellite is still shown because there is
  // no earlier one.
  At(10, [&] { firstKept = TitleShows(1); });
  headless.input.PushKey(keys::kPgDn);
  headless.input.PushPause(200);
  headless.input.PushKey(keys::kPgDn);
  headless.input.PushPause(200);
  headless.input.PushKey(keys::kPgDn);
  headless.input.PushPause(200);
  // Eight events consumed: three PgDn with only three satellites end on the third, and it stays.
  At(4, [&] { lastKept = TitleShows(3); });
  headless.input.PushKeys("A");
  headless.input.PushPause(9000);
  PushQuitAfter(100);
  WatchEveryPoll([&] {});
  // Consumed: A and its 9 s pause. With nothing marked, cycling leaves the third satellite shown.
  At(2, [&] { cycledBack = TitleShows(3); });
  Run(1, true);
  EXPECT_TRUE(firstKept);
  EXPECT_TRUE(lastKept);
  EXPECT_TRUE(cycledBack) << "no satellite marked: back to the same one";
}

TEST_F(MapScreenTest, CyclingStepsToTheMarkedSatellite) {
  LoadSatellites(4);
  CopyWorldMap();
  state.satellites[3].selected = true;
  bool showsThird = false;
  headless.input.PushKeys("A");
  headless.input.PushPause(5000);
  PushQuitAfter(100);
  // After A and its 5 s pause, the only marked satellite is shown.
  At(2, [&] { showsThird = TitleShows(3); });
  Run(1, true);
  EXPECT_TRUE(showsThird);
}

TEST_F(MapScreenTest, ClickOnTheMapMovesTheSecondSite) {
  LoadSatellites(1);
  CopyWorldMap();
  state.settings.secondSite.name = "Somewhere";
  state.settings.secondSite.height = 300;
  PushClick(327, 83);
  PushQuitAfter(200);
  Run(1, true);
  // Inverts the map projection for the clicked pixel: (327 - 10) / 600 * 360 - 180 = 10.2 E, and
  // 90 - (83 - 5) / 350 * 180 is about 49.89 N.
  const Real longitude = (327 - 10) / 600.0L * 360 - 180;
  const Real latitude = 90 - (83 - 5) / 350.0L * 180;
  EXPECT_EQ(state.settings.secondLocator, PositionToLocator(longitude, latitude));
  EXPECT_EQ(state.settings.secondLocator.substr(0, 4), "JN59");
  EXPECT_NEAR(static_cast<double>(state.settings.secondSite.longitude), 10.2, 1e-9);
  // Moving the site by click clears its name and height.
  EXPECT_TRUE(state.settings.secondSite.name.empty());
  EXPECT_EQ(state.settings.secondSite.height, 0);
  // The site title reads "<own locator> - <new locator> ()" in slot 4.
  GraphicsSurface expected;
  ColourTable colours = state.ui.colourTable;
  MapCanvas canvas{expected, colours};
  const std::string title = "JO50SE - " + state.settings.secondLocator + " ()";
  // Colour 4 at (25, 345). Only the pixels lit in the expected picture are compared below, so the
  // background may differ.
  canvas.Text(4, 25, 345, title);
  int matching = 0, lit = 0;
  for (int y = 345; y < 353; ++y)
    for (int x = 25; x < 25 + 8 * static_cast<int>(title.size()); ++x)
      if (expected.GetPixel(x, y) == 4) {
        ++lit;
        matching += headless.graphics.GetPixel(x, y) == 4;
      }
  EXPECT_EQ(matching, lit);
  // The second site's mark: a yellow pixel in a light red ring.
  const SurfacePoint mark = ProjectSite(10.2, static_cast<double>(latitude));
  // The mark's centre is yellow (14) and the pixel to its right is light red (12).
  EXPECT_EQ(headless.graphics.GetPixel(mark.x, mark.y), 14);
  EXPECT_EQ(headless.graphics.GetPixel(mark.x + 1, mark.y), 12);
}

TEST_F(MapScreenTest, RightButtonLeavesAndBothButtonsDoNothing) {
  LoadSatellites(1);
  CopyWorldMap();
  headless.input.PushMouseMove(500, 200);
  // Both buttons together, then a release: the screen must stay open for the right button that
  // follows.
  headless.input.PushMouseButtons(kMouseLeft | kMouseRight);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  headless.input.PushMouseButtons(kMouseRight);
  headless.input.PushMouseButtons(0);
  headless.input.PushKeys("N");  // would stay unread had the screen stayed
  Run(1, true);
  // The release is taken by the Quit button's animation.
  EXPECT_EQ(headless.input.ScriptSize(), 1u) << "left at the right button, not before";
  EXPECT_FALSE(state.ui.graphicsActive);
}

TEST_F(MapScreenTest, PredictionToggleByLanguageKeepsTheSaveBlocks) {
  LoadSatellites(2);
  CopyWorldMap();
  state.settings.english = false;
  // A copy of satellite 2's live pass, taken before any prediction starts.
  const NextPass live = state.satellites[2].pass;
  bool afterP = true, afterV = false;
  headless.input.PushKeys("p");
  headless.input.PushPause(400);
  // At(4) fires after "p" and its pause; At(2) fires after "v" and its pause.
  At(4, [&] { afterP = state.run.predictionRunning; });
  headless.input.PushKeys("v");
  headless.input.PushPause(400);
  PushQuitAfter(100);
  At(2, [&] { afterV = state.run.predictionRunning && state.clock.override.active; });
  Run(1, true);
  EXPECT_FALSE(afterP) << "P does nothing in German";
  EXPECT_TRUE(afterV);
  // Starting the prediction kept the live pass in savedPass.
  EXPECT_EQ(state.satellites[2].savedPass.aosText, live.aosText);

  // Stopped with the key, the live next passes come back.
  state.settings.english = true;
  // Marks the saved pass, so its return into pass after P can be seen.
  state.satellites[2].savedPass.aosText = "12:34";
  headless.input.PushKeys("P");
  PushQuitAfter(400);
  Run(1, true);
  EXPECT_FALSE(state.run.predictionRunning);
  EXPECT_FALSE(state.clock.override.active);
  EXPECT_EQ(state.satellites[2].pass.aosText, "12:34");
}

// The rotor button names the mode a press switches to, so after R it names
// the other mode than the event list reports.
TEST_F(MapScreenTest, RotorButtonAfterRNamesTheOtherMode) {
  LoadSatellites(2);
  // The button's face (inside its edges) as the label draws it.
  const auto buttonShows = [&](std::string_view label) {
    GraphicsSurface expected;
    ColourTable colours = state.ui.colourTable;
    MapCanvas canvas{expected, colours};
    DrawButton(canvas, kRotorButton.x, kRotorButton.y, label, false);
    for (int y = kRotorButton.y + 2; y <= kRotorButton.y + kButtonHeight - 2; ++y)
      for (int x = kRotorButton.x + 2; x <= kRotorButton.x + ButtonWidth(label) - 2; ++x)
        if (expected.GetPixel(x, y) != headless.graphics.GetPixel(x, y)) return false;
    return true;
  };
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "German");
    state.settings.english = english;
    // The labels the button showed at rest, in turn: 'm' offers manual
    // control, 'a' automatic.
    std::string shown;
    WatchEveryPoll([&] {
      // 'm' when the face matches the false label, 'a' the true one, 0 otherwise. Only changes are
      // appended, so "mam" means: at rest, after the first R, after the second.
      const char now = buttonShows(RotorButtonLabel(false))  ? 'm'
                       : buttonShows(RotorButtonLabel(true)) ? 'a'
                                                             : 0;
      if (now != 0 && (shown.empty() || shown.back() != now)) shown += now;
    });
    headless.input.PushPause(2 * kPassMs);
    headless.input.PushKeys("R");
    headless.input.PushPause(4 * kPassMs);
    headless.input.PushKeys("R");
    PushQuitAfter(4 * kPassMs);
    Run(1, false);
    EXPECT_EQ(shown, "mam");
  }
}

TEST_F(MapScreenTest, LeavingWithAosOffForgetsTheMapsPassTimes) {
  LoadSatellites(2);
  CopyWorldMap();
  state.settings.aosEnabled = false;
  bool searched = false, settingChanged = false;
  WatchEveryPoll([&] {
    // Records whether a pass search was on at any poll, and whether the user's setting ever
    // changed.
    searched = searched || PassSearchOn(state);
    settingChanged = settingChanged || state.settings.aosEnabled;
  });
  PushQuitAfter(300);
  Run(1, true);
  EXPECT_TRUE(searched);         // the panel's pass is searched while the map is open
  EXPECT_FALSE(settingChanged);  // without touching the user's setting
  EXPECT_FALSE(state.settings.aosEnabled);
  EXPECT_FALSE(PassSearchOn(state));
  // On leaving, every satellite's AOS text goes back to "*****".
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(state.satellites[i].pass.aosText, "*****") << i;
}

TEST_F(MapScreenTest, F12SavesTheSurfaceAsPng) {
  LoadSatellites(1);
  CopyWorldMap();
  // F12 as the headless input's key word.
  headless.input.PushKey(0x8600);
  PushQuitAfter(200);
  Run(1, true);
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(headless.Directory()))
    if (entry.path().extension() == ".png") pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 1u);
  const std::string name = pictures[0].filename().string();
  EXPECT_EQ(name.substr(0, 18), "satwatch-20180121-") << name;
  // An 18-character prefix, six digits and ".png" make the 28 characters.
  EXPECT_EQ(name.size(), 28u);
  const auto picture = ReadPng(pictures[0]);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->GetPixel(327, 83), 2) << "the map";
}

TEST_F(MapScreenTest, F12ThatCannotWriteSaysSoAndGoesOn) {
  LoadSatellites(1);
  CopyWorldMap();
  // Every name the next seconds could give is taken by a directory.
  const long double epoch = headless.clock.EpochSeconds();
  for (int s = 0; s < 5; ++s) {
    char name[40];
    const auto t = static_cast<long long>(epoch) + s;
    std::snprintf(name, sizeof name, "satwatch-20180121-%02lld%02lld%02lld.png", t / 3600 % 24,
                  t / 60 % 60, t % 60);
    std::filesystem::create_directory(headless.Directory() / name);
  }
  headless.input.PushKey(0x8600);
  PushQuitAfter(200);
  Run(1, true);
  for (const auto& entry : std::filesystem::directory_iterator(headless.Directory())) {
    if (entry.path().extension() == ".png") {
      // Only the directories carry the .png extension: no picture file was written.
      EXPECT_TRUE(entry.is_directory()) << entry.path();
    }
  }
}

// A screenshot takes a new name only: a link of that name to a data file, a
// device node or a file already there is left as it was.
TEST_F(MapScreenTest, F12NeverReplacesWhatIsThere) {
  namespace fs = std::filesystem;
  LoadSatellites(1);
  CopyWorldMap();
  std::ofstream(headless.Directory() / "ELEMENTE.DAT") << "sets";
  // Each kind is set up on all five names in turn and then cleaned away.
  enum Kind { kLink, kNode, kFile };
  for (const Kind kind : {kLink, kNode, kFile}) {
    SCOPED_TRACE(kind);
    std::vector<fs::path> made;
    const long double epoch = headless.clock.EpochSeconds();
    for (int s = 0; s < 5; ++s) {
      char name[40];
      const auto t = static_cast<long long>(epoch) + s;
      std::snprintf(name, sizeof name, "satwatch-20180121-%02lld%02lld%02lld.png", t / 3600 % 24,
                    t / 60 % 60, t % 60);
      const fs::path path = headless.Directory() / name;
      // Clears what the previous kind left at that name.
      fs::remove(path);
      if (kind == kLink) fs::create_symlink("ELEMENTE.DAT", path);
      // mknod can fail without the needed privilege; that name is then skipped and left out of
      // `made`.
      if (kind == kNode && mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) continue;
      if (kind == kFile) std::ofstream(path) << "an older picture";
      made.push_back(path);
    }
    headless.input.PushKey(0x8600);
    PushQuitAfter(200);
    Run(1, true);
    // The link's target keeps its content, so nothing was written through the link.
    EXPECT_EQ(FileBytes(headless.Directory() / "ELEMENTE.DAT"), "sets");
    for (const fs::path& path : made) {
      if (kind == kLink) {
        EXPECT_TRUE(fs::is_symlink(path));
      }
      if (kind == kNode) {
        EXPECT_TRUE(fs::is_character_file(path));
      }
      if (kind == kFile) {
        EXPECT_EQ(FileBytes(path), "an older picture");
      }
    }
    // fs::remove on a link removes the link, not ELEMENTE.DAT.
    for (const fs::path& path : made) fs::remove(path);
  }
}

// The panel fields and the scan, run on a screen state of their own.
class MapPanelTest : public MapScreenTest {
 protected:
  // A screen state driven by the panel functions directly, without running the screen.
  MapScreen map;
  void SetUpMap(int satellite) {
    map.satellite = satellite;
    map.colours = state.ui.colourTable;
  }
};

TEST_F(MapPanelTest, ElevationFieldShowsTheTrendAndIsNotRedrawnWhenUnchanged) {
  LoadSatellites(1);
  SetUpMap(1);
  // 12.34 above a previous 10 gives the rising mark; -5 below -4 gives the falling one.
  EXPECT_EQ(ElevationText(12.34L, 10, 'V'), " 12.3\xF8\x18V");
  EXPECT_EQ(ElevationText(-5, -4, 'D'),
            " -5.0\xF8\x19"
            "D");
  map.seen = ComputeState(state, Now(), 1, 1, true);
  map.seen.elevation = 12.34L;
  map.previousElevation = 10;
  map.illumination = 'V';
  UpdateInfoFields(state, platform(), map);
  EXPECT_EQ(map.fields.elevation.shown, " 12.3\xF8\x18V");
  // The current elevation becomes the previous one for the next trend.
  EXPECT_EQ(map.previousElevation, 12.34L);
  const auto generation = headless.graphics.Generation();
  UpdateInfoFields(state, platform(), map);
  // The second call finds every shown text unchanged and draws nothing, so the surface's
  // generation stays the same.
  EXPECT_EQ(headless.graphics.Generation(), generation) << "nothing changed, nothing drawn";
}

TEST_F(MapPanelTest, MilesInQrbAndPointerDistance) {
  LoadSatellites(1);
  SetUpMap(1);
  EXPECT_EQ(RangeText(1000, true), "   622mi");  // km in, miles shown
  EXPECT_EQ(RangeText(1234.6L, false), "  1235km");
  state.settings.useMiles = true;
  ComputeState(state, Now(), 1, 1, true);
  UpdateInfoFields(state, platform(), map);
  // The six characters of the number are followed by the unit.
  EXPECT_EQ(map.fields.qrb.shown.substr(6), "mi");
  map.pointer = {327, 83};
  UpdatePointerFields(state, platform(), map);
  EXPECT_EQ(map.fields.pointerDistance.shown.substr(5), "mi");
  EXPECT_EQ(map.fields.pointerLocator.shown, "  JN59");
  // The pointer at (327, 83) is the same place as in the click test: locator JN59 and 10.20
  // degrees.
  EXPECT_EQ(map.fields.pointerLongitude.shown, " 10.20");
}

TEST_F(MapPanelTest, DopplerFieldsOfTheThreeFrequencies) {
  LoadSatellites(1);
  SetUpMap(1);
  state.settings.dopplerFrequency = {145.9L, 435.5L, 2401.0L};
  ComputeState(state, Now(), 1, 1, true);
  // The second call, 10 s later, gives a range rate to work from, which the assertion checks.
  ComputeState(state, Now() + 10 * kOneSecond, 1, 1, true);
  ASSERT_NE(state.satellites[1].track.rangeRate, 0);
  UpdateInfoFields(state, platform(), map);
  for (std::size_t k = 0; k < 3; ++k) {
    const Real shift = DopplerShift(state, 1, state.settings.dopplerFrequency[k]);
    // Each field is the shift at its own frequency, five characters wide with one decimal.
    EXPECT_EQ(map.fields.doppler[k].shown, Fixed(shift, 5, 1)) << k;
  }
  EXPECT_NE(map.fields.doppler[0].shown, map.fields.doppler[2].shown);
}

TEST_F(MapPanelTest, ScanReportsRisesOnlyAfterTheFirstSweep) {
  LoadSatellites(3);
  SetUpMap(2);
  map.events.Start(true);
  // Satellite 3 is up; satellite 1 down. Each was shown on the other side.
  const Real up3 = ElevationAt(3, Now());
  const Real up1 = ElevationAt(1, Now());
  // Each satellite's shown elevation is set to the opposite sign of its real one, so a change is
  // there to report.
  state.satellites[1].track.listElevation1 = up1 >= 0 ? -1 : 1;
  state.satellites[3].track.listElevation1 = up3 >= 0 ? -1 : 1;
  for (int pass = 0; pass < 10; ++pass) ScanStep(state, platform(), map);
  // The first sweep only records, so the count stays where it started.
  EXPECT_EQ(map.events.Count(), 4) << "the first sweep only records";
  EXPECT_EQ(map.scan.scanned, 3) << "satellite 2, the one shown, is passed over";

  state.satellites[1].track.listElevation1 = up1 >= 0 ? -1 : 1;
  for (int pass = 0; pass < 5; ++pass) ScanStep(state, platform(), map);
  ASSERT_EQ(map.events.Count(), 5);
  const std::string event = map.events.Line(5);
  // An event line is an 8-character time, ": AOS - " or ": LOS - ", and then the first 11
  // characters of the name.
  EXPECT_EQ(event.substr(8, 8), up1 >= 0 ? ": AOS - " : ": LOS - ");
  EXPECT_EQ(event.substr(16, 11), Name(1).substr(0, 11));
  EXPECT_EQ(event.substr(0, 8), "18:00:00");
}

// A presenter that notes the surface areas the screen asks to show at once.
class PromptRecorder : public Presenter {
 public:
  // A stub presenter: every call does nothing except ShowPromptly, which records the rectangle
  // asked for.
  void Present() override {}
  void Bell() override {}
  bool Active() const override { return true; }
  void ShowGraphics(const GraphicsSurface*) override {}
  bool TerminalHasMouse() const override { return true; }
  void SetMouseReporting(bool) override {}
  int OriginColumn() const override { return 0; }
  int OriginRow() const override { return 0; }
  void ShowPromptly(int left, int top, int right, int bottom) override {
    areas.push_back({left, top, right, bottom});
  }
  std::vector<SurfaceRect> areas;
};

TEST_F(MapScreenTest, ThePointerImageIsShownAheadOfTheRestOfThePicture) {
  LoadSatellites(1);
  CopyWorldMap();
  PromptRecorder recorder;
  // The recorder is detached before it goes out of scope at the end of the test.
  platform().presenter = &recorder;
  headless.input.PushPause(3 * kPassMs);
  headless.input.PushMouseMove(300, 200);
  PushQuitAfter(3 * kPassMs);
  Run(1, true);
  platform().presenter = nullptr;
  // The whole pointer image (11 x 11) at the new place, and at the old one
  // (taken away), each asked to show at once.
  const auto asked = [&](SurfacePoint at) {
    // The rectangle that places the hot spot at the point, with right and bottom at left + 11 and
    // top + 11.
    const int left = at.x - kPointerHotSpot.x, top = at.y - kPointerHotSpot.y;
    const SurfaceRect expected{left, top, left + 11, top + 11};
    return std::find(recorder.areas.begin(), recorder.areas.end(), expected) !=
           recorder.areas.end();
  };
  EXPECT_TRUE(asked({300, 200}));
  EXPECT_TRUE(asked({250, 150})) << "where the screen put the mouse at the start";
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

TEST_F(MapScreenTest, PredictionStartedInTheMapRunsAtTheStepPerPass) {
  LoadSatellites(1);
  CopyWorldMap();
  const DayNumber start = Now();
  // V starts the prediction from inside the map.
  headless.input.PushKeys("V");
  PushQuitAfter(1000);
  Run(1, true);
  // About 1 s of passes after the button's 300 ms: some 17 passes of 10 s.
  const DayNumber reached = state.clock.override.time;
  // Bounds wide enough for a few passes more or less around the expected 17.
  EXPECT_GT(reached - start, 100 * kOneSecond);
  EXPECT_LT(reached - start, 300 * kOneSecond);
  EXPECT_TRUE(state.run.predictionRunning);
}

}  // namespace
}  // namespace satwatch
