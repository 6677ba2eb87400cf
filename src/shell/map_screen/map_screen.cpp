/*
 * Runs the live map screen. RunMapScreen checks the satellite index and, for the world map view,
 * that the world map is in memory; Open then sets up colours, images, the first satellite state
 * and the full picture. Each pass (OnePass) steps the rotator and scan, computes the satellite for
 * the current instant, draws it on the world map or the sky chart, updates the panels and pointer,
 * and handles clicks and keys. NextPassDue and WaitForNextPass pace the passes at
 * kMapPassMilliseconds, and Close runs once map.leave is set. The MapScreen value carries
 * everything from one pass to the next.
 */
#include "shell/map_screen/map_screen.h"

#include <cmath>

#include "config/file_problem.h"
#include "core/observer.h"
#include "core/pass_search.h"
#include "map/map_layout.h"
#include "map/sky_chart.h"
#include "map/world_map.h"
#include "platform/number_text.h"
#include "platform/presenter.h"
#include "shell/main_screen/main_menu.h"
#include "shell/map_screen/map_instant_texts.h"
#include "shell/map_screen/map_screen_parts.h"
#include "shell/pass_pacer.h"
#include "shell/pass_tick.h"
#include "shell/radio/radio_control.h"
#include "shell/startup/start_reading.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/signals.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// A DayNumber day is 1.0, so five minutes is 5/1440 of a day.
constexpr DayNumber kFiveMinutes = 0.003472222222222222L;
constexpr DayNumber kCycleInterval = 4.6296296296296294e-05L;  // 4 seconds
// On Close, a largest free heap block below this many releases the world map; otherwise it stays
// loaded for the next opening.
constexpr std::size_t kWorldMapKeepMemory = 30000;
constexpr int kErrorBoxPauseMs = 300;
// How long the status line shows why the window did not open before the map
// goes on as symbol cells.
constexpr int kWindowFailurePauseMs = 1500;
// Appended after the azimuth and after the elevation in rotor events.
constexpr char kDegreeSign = '\xF8';

// Narrows the sub-point, height, azimuth and elevation to doubles in MapBody's order, for the
// footprint and the terminator.
MapBody BodyOf(const SatState& s) {
  return {static_cast<double>(s.subLongitude), static_cast<double>(s.subLatitude),
          static_cast<double>(s.height), static_cast<double>(s.azimuth),
          static_cast<double>(s.elevation)};
}

// The box that says the world map could not be read; waits for a key or a
// button.
void ShowNoWorldMap(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  HideMousePointer(state, platform);
  Tone(platform, 1000, 200);
  SetColours(state, platform, Colour(state, kWhite), Colour(state, kRed));
  TextWindow window;
  OpenTextWindow(platform, window, english ? " Error!!! " : " Achtung!!! ", 20, 9, 60, 15);
  TextScreen& screen = platform.screen;
  screen.GotoXY(4, 2);
  screen.Write(english ? "No world map or not enough" : "Keine Kartendaten oder nicht");
  screen.GotoXY(4, 3);
  screen.Write(english ? "memory available!!!" : "gen\x81gend Speicher vorhanden!!!");
  screen.SetForeground(Colour(state, kYellow));
  screen.GotoXY(6, 4);
  screen.Write(english ? "(see File \"WORLD.MAP\")" : "(siehe Datei \"WELT.MAP\")");
  FlushKeyboard(platform);
  char key = 0;
  int buttons = 0, x = 0, y = 0;
  WaitKeyOrMouse(state, platform, key, buttons, x, y);
  FlushKeyboard(platform);
  CloseTextWindow(platform, window);
  // The text window is set back to the whole screen before the default colours return.
  screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  PauseWithInput(platform, kErrorBoxPauseMs);
}

// The world map in memory, read on first demand. A number that cannot be
// read stops the program as every data file does.
bool WorldMapReady(ProgramState& state, Platform& platform) {
  // Read once; later calls return at once.
  if (state.worldMap.Loaded()) return true;
  const bool english = state.settings.english;
  const WorldMapResult read =
      ReadWorldMapFile(platform.files, state.worldMap, platform.heap, english);
  if (read.problem) {
    // Graphics are hidden before the line error is reported, so the text screen is shown.
    if (platform.presenter != nullptr) platform.presenter->ShowGraphics(nullptr);
    ReportLineError(platform, LineProblem(english, read.problem->fileName, read.problem->line,
                                          read.problem->message));
  }
  // Only kRead counts as ready; any other status makes RunMapScreen show the error box.
  return read.status == WorldMapStatus::kRead;
}

// Moves the pointer image to where the mouse is.
void FollowMouse(Platform& platform, MapScreen& map, SurfacePoint to) {
  map.pointer = to;
  // Without this early return the pair below would erase the pointer and draw it again at the same
  // spot.
  if (to == map.pointerDrawn) return;
  // Put with exclusive-or: the first put erases the old image, the second draws the new one.
  PutPointer(platform, map, map.pointerDrawn);
  PutPointer(platform, map, to);
  map.pointerDrawn = to;
}

void ReadMouse(ProgramState& state, Platform& platform, MapScreen& map) {
  // x and y start from the last pointer position before GetMouseState writes them.
  int x = map.pointer.x, y = map.pointer.y;
  GetMouseState(state.ui, platform.input, map.buttons, x, y);
  map.pointer = {x, y};
}

void Open(ProgramState& state, Platform& platform, MapScreen& map) {
  state.ui.graphicsActive = true;
  if (platform.presenter != nullptr) platform.presenter->ShowGraphics(platform.graphics);
  SetMouseRange(state.ui, platform.input, 0, 0, 640, 480);
  map.colours = state.ui.colourTable;
  if (state.settings.monochrome) ApplyMonochromeRewrite(map.colours);
  MapCanvas canvas = CanvasOf(platform, map);
  map.images = BuildMapImages(canvas);

  // The clock override starts at the current instant.
  state.clock.override.time = CurrentDayNumber(state, platform);
  state.run.mapOpen = true;  // the panel shows the pass whatever AOS says

  const DayNumber t = CurrentDayNumber(state, platform);
  map.seen = ComputeState(state, t, map.satellite, map.site, true);
  // A satellite that is already up gets its next pass computed at once.
  if (map.seen.elevation > 0) UpdateNextPass(state, platform, map.satellite, {});
  // Seeds the rise test in SkyChartStep (elevation at or above 0 after being below 0).
  map.previousElevation = map.seen.elevation;
  map.startAzimuth = map.seen.azimuth;
  state.satellites[0].track.lastRangeTime = 0;

  // The horizon profile is only used by the sky chart; a missing file leaves an empty text and
  // horizonProfileExists false.
  if (!state.run.mapView) {
    const auto profile = platform.files.ReadAll(kHorizonFileName);
    map.horizonProfileExists = profile.has_value();
    map.horizonProfile = profile.value_or("");
  }
  // The full picture is drawn before the event list is started and drawn over it.
  RedrawMapScreen(state, platform, map);
  map.events.Start(state.settings.english);
  DrawEventList(platform, map);
  map.scan = ScanState{};
  map.manualRotor = false;
  // map.pointer and pointerDrawn keep {10, 10} until the first pass reads the mouse.
  SetMousePosition(state.ui, platform.input, kOpeningPointer.x, kOpeningPointer.y);
}

void Close(ProgramState& state, Platform& platform, MapScreen& map) {
  // The Quit button is animated however the screen was left.
  PressButton(state, platform, map, kQuitButton, "     (Q)uit      ");
  FlushKeyboard(platform);
  // Example: a largest free block of 20000 is below 30000, so the map is released and
  // WorldMapReady reads it again next time.
  if (platform.heap.LargestFreeBlock() < kWorldMapKeepMemory)
    ReleaseWorldMap(state.worldMap, platform.heap);
  if (platform.presenter != nullptr) platform.presenter->ShowGraphics(nullptr);
  state.ui.graphicsActive = false;
  state.run.mapOpen = false;
  // Without a running pass search, the AOS text of every satellite 1..count is set to kNoPassText.
  if (!PassSearchOn(state))
    for (int i = 1; i <= state.satellites.count; ++i)
      state.satellites[i].pass.aosText = std::string(kNoPassText);
}

// Builds "Rotor: ", the 11-character name, the azimuth in 3 places, the degree sign, '/', then the
// elevation and the degree sign. An elevation below 0 is shown as "0", one from 10 up gets 2
// places, and one below 10 gets 1.
std::string RotorMoveEvent(const ProgramState& state, const SatState& target) {
  std::string text = "Rotor: " + Name11(state, state.run.rotorTarget);
  text += Fixed(target.azimuth, 3, 0);
  text += kDegreeSign;
  text += '/';
  const Real elevation = target.elevation;
  text += elevation < 0 ? "0" : Fixed(elevation, elevation >= 10 ? 2 : 1, 0);
  text += kDegreeSign;
  return text;
}

void SkyChartStep(ProgramState& state, Platform& platform, MapScreen& map) {
  const Real elevation = map.seen.elevation;
  // Detects a rise: elevation now at or above 0 after being below 0.
  if (elevation >= 0 && map.previousElevation < 0)
    UpdateNextPass(state, platform, map.satellite, {});
  MapCanvas canvas = CanvasOf(platform, map);
  // Dots are drawn from -3 degrees up; the dot's flag is true only at or above the horizon.
  if (elevation > -3) {
    DrawSkyTrackDot(canvas, static_cast<double>(map.seen.azimuth), static_cast<double>(elevation));
    const TrackDot dot{
        ProjectSky(static_cast<double>(map.seen.azimuth), static_cast<double>(elevation)),
        elevation >= 0};
    std::vector<TrackDot>& track = map.overlays.skyTrack;
    // A dot equal to the last one stored is not stored again.
    if (track.empty() || !(track.back() == dot)) track.push_back(dot);
    map.firstDraw = false;
  }
  if (PredictionRunning(state) && elevation < 0) {
    // The prediction skips the time between passes: on to 5 minutes before
    // the next rise, never back.
    UpdateNextPass(state, platform, map.satellite, {});
    const NextPass& pass = state.satellites[map.satellite].pass;
    DayNumber& t = state.clock.override.time;
    // Texts that are pass verdicts carry no usable time and are skipped. The jump only goes
    // forward: with t = 100.0 and aosTime = 100.1, t becomes about 100.0965; with aosTime =
    // 100.002, t stays.
    if (!IsPassVerdict(pass.aosText) && pass.aosTime - kFiveMinutes > t)
      t = pass.aosTime - kFiveMinutes;
  }
  // The sun symbol is moved on every pass, whether or not the satellite dot was drawn.
  MoveSkySun(canvas, map.images, map.overlays, static_cast<double>(state.sunState.azimuth),
             static_cast<double>(state.sunState.elevation));
}

void WorldMapStep(ProgramState& state, Platform& platform, MapScreen& map) {
  const Settings& settings = state.settings;
  const SatState& seen = map.seen;
  MapCanvas canvas = CanvasOf(platform, map);
  map.satPixel = ProjectGeographic(static_cast<double>(seen.subLongitude),
                                   static_cast<double>(seen.subLatitude));
  // previousPixel starts at {0, 0}, so the first step normally counts as a move.
  const bool moved = !(map.satPixel == map.previousPixel);
  WorldMapChange step;
  // The satellite is also redrawn when RedrawWorldMap left a footprint redraw pending.
  step.moveSatellite = moved || (map.redrawFootprint && settings.footprintEnabled);
  step.satellitePixel = map.satPixel;
  step.elevation = static_cast<double>(seen.elevation);
  step.trackEnabled = settings.trackEnabled;
  step.monochrome = settings.monochrome;
  step.sites = MapSitesOf(state);
  if (settings.footprintEnabled && (moved || map.redrawFootprint)) {
    // FootprintPixels gets a callback that reads the mouse and moves the pointer image while the
    // footprint is computed.
    step.footprint = FootprintPixels(BodyOf(seen), settings.mapPoints, [&] {
      int x = map.pointer.x, y = map.pointer.y, buttons = 0;
      GetMouseState(state.ui, platform.input, buttons, x, y);
      FollowMouse(platform, map, {x, y});
    });
  }
  const DayNumber t = CurrentDayNumber(state, platform);
  // RedrawWorldMap sets lastTerminatorTime back to 0 before this test.
  if (settings.terminatorEnabled && TerminatorDue(t, map.lastTerminatorTime)) {
    map.lastTerminatorTime = t;
    step.sun = BodyOf(state.sunState);
    step.terminator = TerminatorPixels(step.sun);
  }
  DrawWorldMapChange(canvas, map.images, map.overlays, step);
  // The pending footprint redraw is consumed. Clearing sunFirst lets later redraws put back the
  // sun cross and the terminator.
  map.redrawFootprint = false;
  map.previousPixel = map.satPixel;
  map.sunFirst = false;
}

void CycleStep(ProgramState& state, Platform& platform, MapScreen& map) {
  // There is no cycling while a prediction runs.
  if (!map.cycleAll || PredictionRunning(state)) return;
  const DayNumber t = CurrentDayNumber(state, platform);
  if (t - map.lastCycleTime <= kCycleInterval) return;
  map.lastCycleTime = t;
  const int count = state.satellites.count;
  const int start = map.satellite;
  // Each step maps i to i % count + 1, so count wraps to 1. Example: count 5, start 4, only 2
  // selected: 5, 1, then 2 stops. If no satellite is selected, the loop comes back to start and
  // stays there.
  do {
    map.satellite = map.satellite % count + 1;
  } while (!state.satellites[map.satellite].selected && map.satellite != start);
  ShowSatelliteTitle(state, platform, map);
  UpdateNextPass(state, platform, map.satellite, {});
  UpdatePassFields(state, platform, map);
}

// A window that could not open: the status line in the terminal says why,
// then the map goes on there as symbol cells, and the event list says so.
void FallBackWhenTheWindowFailed(ProgramState& state, Platform& platform, MapScreen& map) {
  Presenter* presenter = platform.presenter;
  if (presenter == nullptr) return;
  const std::string reason = presenter->DisplayFailure();
  // With an empty reason nothing changes.
  if (reason.empty()) return;
  const bool english = state.settings.english;
  // graphicsActive is cleared while the status line and the pause show, and set again once the
  // presenter shows symbol cells.
  state.ui.graphicsActive = false;
  ShowStatus(state, platform, (english ? "No window: " : "Kein Fenster: ") + reason);
  PauseWithInput(platform, kWindowFailurePauseMs);
  presenter->FallBackToSymbols();
  state.ui.graphicsActive = true;
  AddEvent(platform, map, english ? "no window: symbols" : "kein Fenster: Symbole");
}

void OnePass(ProgramState& state, Platform& platform, MapScreen& map) {
  FallBackWhenTheWindowFailed(state, platform, map);
  // The rotator step comes first; its moves and messages go into the event list.
  StationStepTo(
      state, platform,
      [&](const SatState& target) { AddEvent(platform, map, RotorMoveEvent(state, target)); },
      [&](const std::string& text) { AddEvent(platform, map, text); });
  // The background scan pauses during a prediction.
  if (!PredictionRunning(state)) ScanStep(state, platform, map);

  const DayNumber t = CurrentDayNumber(state, platform);
  // Computed after the rotator step, at this pass's instant.
  map.seen = ComputeState(state, t, map.satellite, map.site, true);
  map.illumination = Illumination(state, t, map.seen);

  if (state.run.mapView)
    WorldMapStep(state, platform, map);
  else
    SkyChartStep(state, platform, map);
  UpdateInfoFields(state, platform, map);

  ReadMouse(state, platform, map);
  const SurfacePoint to = map.pointer;
  // The same erase-and-draw pair as FollowMouse; on a first draw it runs even when the position is
  // unchanged.
  if (map.firstDraw || !(to == map.pointerDrawn)) {
    PutPointer(platform, map, map.pointerDrawn);
    PutPointer(platform, map, to);
  }
  // Pointer fields are updated only on the world map and only inside it.
  if (state.run.mapView && InsideMap(to)) UpdatePointerFields(state, platform, map);
  map.pointerDrawn = to;

  // What symbol cells cannot show by pixels.
  platform.graphics->SetMarks(MapMarks(map.overlays, MapSitesOf(state), state.run.mapView));

  // Buttons are compared exactly, so a value holding both buttons matches neither test.
  if (map.buttons == kMouseLeft) HandleMapClick(state, platform, map);
  if (map.buttons == kMouseRight) map.leave = true;

  // The simulated clock advances once per pass.
  AdvanceSimulatedClock(state);

  if (platform.input.KeyPressed()) {
    map.key = platform.input.ReadKey();
    HandleMapKey(state, platform, map, map.key);
  }
  CycleStep(state, platform, map);
  // Runs at the end of a pass only if firstDraw is still set; SkyChartStep clears it whenever it
  // draws a dot.
  if (map.firstDraw) {
    map.firstDraw = false;
    UpdateNextPass(state, platform, map.satellite, {});
    UpdatePassFields(state, platform, map);
  }
}

// Waits until the next pass is due. The pointer image follows the mouse
// meanwhile; a key or a button change ends the wait at once.
void WaitForNextPass(Platform& platform, MapScreen& map, HostTimer& timer, double dueMs) {
  for (;;) {
    const double now = timer.NowMs();
    const double remaining = dueMs - now;
    if (remaining <= 0) return;
    // A clock set back restarts the pace instead of stalling it.
    if (remaining > 2 * kMapPassMilliseconds) return;
    if (platform.input.KeyPressed()) return;
    // The timeout is rounded up: 12.3 ms remaining waits up to 13 ms. With no event, the loop
    // checks the time again.
    if (!platform.input.WaitForEvent(static_cast<int>(std::ceil(remaining)))) continue;
    const MouseState mouse = platform.input.Mouse();
    // A button change ends the wait so the next pass handles the click.
    if (mouse.buttons != map.buttons) return;
    FollowMouse(platform, map, {mouse.x, mouse.y});
  }
}

// When the next pass is due: one pass after the last one was due, so that
// the rate holds however much each wait overruns by a fraction of a
// millisecond. A pass that ended more than a pass late (a button held, a
// pause) or a clock that jumped back starts the count again from now, the
// next pass at once, instead of hurrying the passes after it.
double NextPassDue(double lastDueMs, double nowMs) {
  // Example: lastDue 1000 and now 1043 give 1040, already past, so the wait returns at once. now
  // 1100 is beyond 1080, so 1100 is returned and the pace restarts.
  const double due = lastDueMs + kMapPassMilliseconds;
  if (nowMs > due + kMapPassMilliseconds || nowMs < lastDueMs - kMapPassMilliseconds) return nowMs;
  return due;
}

}  // namespace

void RunMapScreen(ProgramState& state, Platform& platform, int satellite, int site,
                  const MapWindow& window) {
  // An out-of-range satellite or a missing graphics surface returns without drawing anything.
  if (satellite < 1 || satellite > state.satellites.count || platform.graphics == nullptr) return;
  if (state.run.mapView && !WorldMapReady(state, platform)) {
    ShowNoWorldMap(state, platform);
    return;
  }
  MapScreen map;
  map.satellite = satellite;
  map.site = site;
  map.window = window;
  Open(state, platform, map);

  HostTimer timer(platform);
  // The first due time is now, so the first NextPassDue normally gives now + 40 ms.
  double due = timer.NowMs();
  while (!map.leave) {
    OnePass(state, platform, map);
    due = NextPassDue(due, timer.NowMs());
    // Once leave is set there is no wait before Close.
    if (!map.leave) WaitForNextPass(platform, map, timer, due);
  }
  Close(state, platform, map);
}

}  // namespace satwatch
