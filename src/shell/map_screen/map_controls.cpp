// The map screen's clicks and keys: the buttons, the second site set by a
// click on the map, the prediction toggle, the rotator by hand and the
// screenshot.

#include <cctype>
#include <cstdio>

#include "core/pass_search.h"
#include "map/map_layout.h"
#include "map/map_projection.h"
#include "map/sky_chart.h"
#include "platform/number_text.h"
#include "platform/png_file.h"
#include "platform/write_guard.h"
#include "shell/listing/prediction_control.h"
#include "shell/main_screen/main_menu.h"
#include "shell/map_screen/map_screen_parts.h"
#include "shell/pass_pacer.h"
#include "shell/radio/radio_control.h"
#include "shell/rotator/rotator_control.h"
#include "shell/station_pass.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/signals.h"

namespace satwatch {

namespace {

constexpr std::string_view kQuitLabel = "     (Q)uit      ";
constexpr std::string_view kFasterLabel = " ()+ ";
constexpr std::string_view kSlowerLabel = " ()- ";
constexpr std::string_view kRedrawLabel = " ()* ";
constexpr std::string_view kAllLabel = "(A)ll";
// Pause in milliseconds after each scroll step while a scroll arrow of the event list is clicked.
constexpr int kScrollPauseMs = 50;
// Pixels the pointer moves for each arrow key.
constexpr int kPointerKeyStep = 2;
constexpr DayNumber kShortestStep = 1.1574074074074073e-05L;  // 1 second
constexpr DayNumber kHalvingLimit = 2.3148148148148147e-05L;  // 2 seconds
// Doubling stops at a day a pass: beyond it the track jumps about the map
// and the date runs out of the calendar.
constexpr DayNumber kLongestDoubledStep = 1.0L;
constexpr char kDegreeSign = '\xF8';
constexpr KeyWord kF12 = 0x8600;

// True when the pointer is on the button placed at `at` with this label; the same label text is
// given to PressButton for that button.
bool Hit(const MapScreen& map, SurfacePoint at, std::string_view label) {
  return ButtonHit(at.x, at.y, label, map.pointer);
}

// Redraws the whole map screen, then the event list over it.
void Redraw(ProgramState& state, Platform& platform, MapScreen& map) {
  RedrawMapScreen(state, platform, map);
  DrawEventList(platform, map);
}

// Doubles the time step up to one day: 0.75 day becomes min(1.5, 1) = 1 day, and a step of 1 day
// stays as it is.
void Faster(ProgramState& state, Platform& platform, MapScreen& map) {
  PressButton(state, platform, map, kFasterButton, kFasterLabel);
  DayNumber& step = state.run.timeStep;
  if (step < kLongestDoubledStep) step = std::min(step * 2, kLongestDoubledStep);
}

// Halves the step while it is above two seconds, otherwise sets one second: 4 s gives 2 s, 2 s
// gives 1 s, and 1 s stays at 1 s.
void Slower(ProgramState& state, Platform& platform, MapScreen& map) {
  PressButton(state, platform, map, kSlowerButton, kSlowerLabel);
  DayNumber& step = state.run.timeStep;
  step = step > kHalvingLimit ? step / 2 : kShortestStep;
}

void RedrawButton(ProgramState& state, Platform& platform, MapScreen& map) {
  PressButton(state, platform, map, kRedrawButton, kRedrawLabel);
  Redraw(state, platform, map);
}

// Does nothing while a prediction runs. The switch resets lastCycleTime to now so cycling counts
// from the press, and only switching on redraws.
void ToggleCycling(ProgramState& state, Platform& platform, MapScreen& map) {
  if (PredictionRunning(state)) return;
  PressButton(state, platform, map, kAllButton, kAllLabel);
  map.cycleAll = !map.cycleAll;
  map.lastCycleTime = CurrentDayNumber(state, platform);
  if (map.cycleAll) Redraw(state, platform, map);
}

// The rotator button's label names the mode it switches to.
void ToggleManualRotor(ProgramState& state, Platform& platform, MapScreen& map) {
  const bool english = state.settings.english;
  // The label names the mode a press switches to: after this press, back.
  PressButton(state, platform, map, kRotorButton, RotorButtonLabel(!map.manualRotor));
  // The event names the new mode: with manual control on, this press announces automatic control,
  // and the flag flips only after the event.
  if (map.manualRotor)
    AddEvent(platform, map,
             english ? "rotator control automatical" : "manuelle Rotorsteuerung AUS");
  else
    AddEvent(platform, map, english ? "rotator control manual" : "manuelle Rotorsteuerung AN");
  map.manualRotor = !map.manualRotor;
}

std::string WholeDegrees(Real value) {
  std::string text = Fixed(value, 3, 0);
  text += kDegreeSign;
  return text;
}

// Enter in the sky chart with manual pointing on: the rotator turns to the
// direction under the pointer.
void PointRotator(ProgramState& state, Platform& platform, MapScreen& map) {
  // Enter does nothing unless the rotator is enabled in the settings, manual pointing is on and
  // the pointer is inside the chart.
  if (!state.settings.rotorEnabled || !map.manualRotor || !InsideMap(map.pointer)) return;
  const SkyDirection direction = SkyDirectionAt(map.pointer);
  const Real azimuth = direction.azimuth;
  const Real elevation = direction.elevation;
  AddEvent(platform, map,
           std::string("Rotor: ") + (state.settings.english ? "manual " : "manuell") +
               WholeDegrees(azimuth) + "/" + WholeDegrees(elevation));
  ShortBeep(platform);
  // The pointed azimuth and elevation go to the station as a point-rotator command.
  StationCommand point{StationCommand::Kind::kPointRotator};
  point.azimuth = azimuth;
  point.elevation = elevation;
  PostStation(state, point);
  // Tracking is cleared, so after a manual point the rotator is no longer marked as following a
  // satellite.
  state.run.rotorTracking = false;
}

void ToggleRotorTracking(ProgramState& state, Platform& platform, MapScreen& map) {
  // Ctrl+R is ignored when the rotator is off in the settings or a prediction runs.
  if (!state.settings.rotorEnabled || PredictionRunning(state)) return;
  RunState& run = state.run;
  run.rotorTracking = !run.rotorTracking;
  if (run.rotorTracking) {
    // The target is set before FollowWithRotator, so that call sees the shown satellite.
    run.rotorTarget = map.satellite;
    FollowWithRotator(state);
    AddEvent(platform, map, "Rotor: " + state.satellites[run.rotorTarget].name);
  } else {
    FollowWithRotator(state);
    AddEvent(platform, map, state.settings.english ? "Rotor: OFF" : "Rotor: AUS");
  }
  if (state.settings.soundEnabled) ShortBeep(platform);
}

// Waits for any key. Flushing before means an earlier key cannot end the pause at once, and
// flushing after keeps the resuming key from being taken as a command.
void Pause(Platform& platform) {
  FlushKeyboard(platform);
  platform.input.ReadKey();
  FlushKeyboard(platform);
}

void ToggleView(ProgramState& state, Platform& platform, MapScreen& map) {
  state.run.mapView = !state.run.mapView;
  if (state.run.mapView) {
    // Back in the map view, the satellite pixel saved when the map view was left is put back.
    map.satPixel = map.savedMapPixel;
  } else {
    // The horizon file is read anew each time the sky chart opens. When it is missing the profile
    // is empty and horizonProfileExists is false.
    const auto profile = platform.files.ReadAll(kHorizonFileName);
    map.horizonProfileExists = profile.has_value();
    map.horizonProfile = profile.value_or("");
    map.savedMapPixel = map.satPixel;
  }
  Redraw(state, platform, map);
}

// T switches the terminator and the Sun cross with it, and nothing else: the
// track and the footprint stay. Switched on, they are drawn in the next pass.
void ToggleTerminator(ProgramState& state, Platform& platform, MapScreen& map) {
  Settings& settings = state.settings;
  settings.terminatorEnabled = !settings.terminatorEnabled;
  if (settings.terminatorEnabled) {
    map.sunFirst = true;
    // These times and sunFirst are zeroed or set so that the terminator and Sun cross are due
    // again.
    state.satellites[0].track.lastRangeTime = 0;
    map.lastTerminatorTime = 0;
  } else if (state.run.mapView) {
    MapCanvas canvas = CanvasOf(platform, map);
    RemoveTerminator(canvas, map.images, map.overlays, TerminatorKey(settings.monochrome));
  }
}

void MovePointer(ProgramState& state, Platform& platform, MapScreen& map, int dx, int dy) {
  // Moves the mouse position by dx, dy pixels from the pointer's current place.
  SetMousePosition(state.ui, platform.input, map.pointer.x + dx, map.pointer.y + dy);
}

// Switches the shown satellite: title, clock override time set to now, next-pass search without
// status output, then the pass fields.
void NewSatellite(ProgramState& state, Platform& platform, MapScreen& map, int satellite) {
  map.satellite = satellite;
  ShowSatelliteTitle(state, platform, map);
  state.clock.override.time = CurrentDayNumber(state, platform);
  UpdateNextPass(state, platform, map.satellite, {});
  UpdatePassFields(state, platform, map);
}

// Extended keys: the pointer by 2 pixels, the previous or next satellite,
// the screenshot. Keys held down act once per pass.
void HandleExtendedKey(ProgramState& state, Platform& platform, MapScreen& map, KeyWord key) {
  FlushKeyboard(platform);
  switch (key) {
    case keys::kUp:
      MovePointer(state, platform, map, 0, -kPointerKeyStep);
      break;
    case keys::kDown:
      MovePointer(state, platform, map, 0, kPointerKeyStep);
      break;
    case keys::kLeft:
      MovePointer(state, platform, map, -kPointerKeyStep, 0);
      break;
    case keys::kRight:
      MovePointer(state, platform, map, kPointerKeyStep, 0);
      break;
    case keys::kPgUp:
      // PgUp stops at satellite 1 and PgDn at the satellite count.
      if (map.satellite > 1) NewSatellite(state, platform, map, map.satellite - 1);
      break;
    case keys::kPgDn:
      if (map.satellite < state.satellites.count)
        NewSatellite(state, platform, map, map.satellite + 1);
      break;
    case kF12:
      SaveScreenshot(platform, map, state.settings.english);
      break;
    default:
      break;
  }
}

}  // namespace

// Starting turns on the clock override at the current time, saves the live next passes and returns
// before any field is redrawn. Stopping either closes a file listing through StopPrediction, or
// turns the override off and restores the saved passes. It then refreshes the pass fields.
void ToggleMapPrediction(ProgramState& state, Platform& platform, MapScreen& map, bool button) {
  const bool starting = !PredictionRunning(state);
  // The label is chosen by the state after this press: `starting` picks the running-prediction
  // label.
  PressButton(state, platform, map, kPredictionButton,
              PredictionButtonLabel(state.settings.english, starting));
  RunState& run = state.run;
  state.clock.override.time = CurrentDayNumber(state, platform);
  if (starting) {
    state.clock.override.active = true;
    run.predictionRunning = true;
    state.satellites.SaveNextPasses();
    return;
  }
  if (run.predictionToFile) {
    // A listing started on the main screen is closed as the main screen
    // would close it.
    StopPrediction(state, platform);
  } else {
    state.clock.override.active = false;
    run.predictionRunning = false;
    state.satellites.RestoreNextPasses();
  }
  UpdatePassFields(state, platform, map);
  // A press of the button also restarts the background rise-and-set scan from a fresh ScanState;
  // the V key leaves the scan as it is.
  if (button) map.scan = ScanState{};
}

// Tests each button in turn, not as alternatives, on every click.
void HandleMapClick(ProgramState& state, Platform& platform, MapScreen& map) {
  const bool mapView = state.run.mapView;
  if (mapView && InsideMap(map.pointer)) {
    // A click on the world map moves the second site to that spot and parks the pointer at 10,10
    // before redrawing.
    MoveSecondSite(state, map.pointer);
    map.pointer = map.pointerDrawn = {10, 10};
    Redraw(state, platform, map);
  }
  if (Hit(map, kQuitButton, kQuitLabel)) {
    PressButton(state, platform, map, kQuitButton, kQuitLabel);
    map.leave = true;
  }
  // The rotator button is handled only in the sky chart view.
  if (!mapView && Hit(map, kRotorButton, RotorButtonLabel(map.manualRotor)))
    ToggleManualRotor(state, platform, map);
  if (Hit(map, kFasterButton, kFasterLabel)) Faster(state, platform, map);
  if (Hit(map, kSlowerButton, kSlowerLabel)) Slower(state, platform, map);
  if (Hit(map, kRedrawButton, kRedrawLabel)) RedrawButton(state, platform, map);
  if (!PredictionRunning(state) && Hit(map, kAllButton, kAllLabel))
    ToggleCycling(state, platform, map);
  if (Hit(map, kPredictionButton,
          PredictionButtonLabel(state.settings.english, PredictionRunning(state))))
    ToggleMapPrediction(state, platform, map, true);
  // ScrollBarHit gives 0 off the scroll bar. Arrow 1 scrolls the list back one line, and any other
  // arrow scrolls it forward.
  if (const int arrow = ScrollBarHit(kScrollX1, kScrollY1, kScrollX2, kScrollY2, map.pointer)) {
    map.events.Scroll(arrow == 1 ? -1 : 1);
    DrawEventList(platform, map);
    PauseWithInput(platform, kScrollPauseMs);
  }
}

void HandleMapKey(ProgramState& state, Platform& platform, MapScreen& map, KeyWord key) {
  const unsigned char ch = KeyChar(key);
  // For these low bytes the key counts as extended. The low byte is masked off so the switch meets
  // the scan-code constants.
  if (ch == 0 || ch == 0xE0) {
    HandleExtendedKey(state, platform, map, static_cast<KeyWord>(key & 0xFF00));
    return;
  }
  // A key the radio takes is not looked at further.
  if (HandleRadioKey(state, platform, ch, map.satellite)) return;
  char letter = static_cast<char>(std::toupper(ch));
  // In English P is read as V, so both letters toggle the prediction; in German only V does.
  if (letter == 'P' && state.settings.english) letter = 'V';
  switch (letter) {
    case 27:
    case 'Q':
      map.leave = true;
      break;
    case '\t':
      ToggleView(state, platform, map);
      break;
    case '\r':
      PointRotator(state, platform, map);
      break;
    case 18:  // Ctrl+R
      ToggleRotorTracking(state, platform, map);
      break;
    case ' ':
      Pause(platform);
      break;
    case '+':
      Faster(state, platform, map);
      break;
    case '-':
      Slower(state, platform, map);
      break;
    case '*':
      RedrawButton(state, platform, map);
      break;
    case 'R':
      // R toggles the manual rotator only in the sky chart, like its button.
      if (!state.run.mapView) ToggleManualRotor(state, platform, map);
      break;
    case 'T':
      ToggleTerminator(state, platform, map);
      break;
    case 'A':
      ToggleCycling(state, platform, map);
      break;
    case 'V':
      ToggleMapPrediction(state, platform, map, false);
      break;
    default:
      break;
  }
}

// Writes the screen as a PNG named by date and time. At second 3725 of the day the time part is
// 010205.
void SaveScreenshot(Platform& platform, MapScreen& map, bool english) {
  const CalendarDate date = platform.clock.Today();
  const int seconds = static_cast<int>(platform.clock.SecondsOfDay());
  char name[40];
  std::snprintf(name, sizeof name, "satwatch-%04d%02d%02d-%02d%02d%02d.png", date.year, date.month,
                date.day, seconds / 3600, seconds / 60 % 60, seconds % 60);
  // The pointer is not part of the picture.
  PutPointer(platform, map, map.pointerDrawn);
  // A screenshot takes a new name: nothing there is ever replaced, and a link
  // of that name to a data file is refused by the guard.
  const WriteCheck check = CheckWrite(platform.files.Directory() / name, WriteJob::kInteractive);
  bool written = false;
  // Only a kReplace verdict writes. Any other verdict leaves written false, and the failure event
  // is shown.
  if (check.verdict == WriteVerdict::kReplace) {
    const auto bytes = EncodePng(*platform.graphics);
    AtomicFileWriter writer = OpenCheckedWrite(check);
    // Commit runs only when the bytes were encoded and Write succeeded.
    written = bytes && writer.Write(*bytes) && writer.Commit();
  }
  // Same call and position as before the write, around which the picture is taken.
  PutPointer(platform, map, map.pointerDrawn);
  if (written) {
    AddEvent(platform, map, english ? "screenshot saved:" : "Bild gespeichert:");
    AddEvent(platform, map, name);  // 28 characters, a whole line
  } else
    AddEvent(platform, map, english ? "screenshot NOT saved!" : "Bild NICHT gespeichert!");
}

}  // namespace satwatch
