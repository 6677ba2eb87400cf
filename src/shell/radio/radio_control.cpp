/*
 * Keeps the local radio state that the Doppler panel and keys work on, and mirrors each user
 * action to the station engine with PostStation. EnsureTransponders loads the transponder file
 * once, and ChooseRadioSatellite binds the radio to a satellite's catalog number and its first
 * transponder. CurrentRadioNumbers takes the engine's numbers when they match that satellite and
 * otherwise computes them at the host's time. HandleRadioKey changes the choice, tracking,
 * calibration and passband. RecentRadioProblem picks the note the status line shows.
 */
#include "shell/radio/radio_control.h"

#include <chrono>

#include "core/time_base.h"
#include "platform/control_keys.h"
#include "platform/rigctld_client.h"
#include "radio/range_rate.h"
#include "radio/transponder_file.h"
#include "radio/transponder_loading.h"
#include "shell/station_pass.h"
#include "state/program_clock.h"
#include "ui/status_line.h"

namespace satwatch {

namespace {

constexpr char kCtrlT = 0x14;
constexpr char kCtrlB = 0x02;  // uplink or downlink calibration (Ctrl+U updates the sets)
// The number of hertz the passband point moves for each <, >, comma or point key.
constexpr Hertz kPassbandKeyStep = 1000;

// Seconds from `since` to `now` on the clock of the day (midnight passed
// counts on).
double SecondsSince(double now, double since) {
  double elapsed = now - since;
  // A negative gap of more than half a day means midnight has passed: since 86390 and now 5 give
  // -86385 + 86400 = 15 seconds.
  if (elapsed < -43200) elapsed += 86400;
  return elapsed;
}

std::string Say(const ProgramState& state, const char* english, const char* german) {
  return state.settings.english ? english : german;
}

void SetProblem(ProgramState& state, Platform& platform, std::string problem) {
  RadioState& radio = state.radio;
  radio.problem = std::move(problem);
  // The time of day is stored so that RecentRadioProblem can let the note fade after
  // kRadioNoteHoldSeconds.
  radio.problemSince = platform.clock.SecondsOfDay();
}

}  // namespace

void EnsureTransponders(ProgramState& state, Platform& platform) {
  RadioState& radio = state.radio;
  if (radio.loaded) return;
  // Set before loading, so a file that fails is not read again on later calls, and its problems
  // stay as recorded.
  radio.loaded = true;
  const LoadedTransponders loaded = LoadTransponders(platform.files);
  radio.transponders = loaded.file.transponders;
  radio.fileProblems = loaded.ProblemLines();
  if (!radio.fileProblems.empty()) {
    std::string first = radio.fileProblems.front();
    // With three problems, the first one is shown followed by " (+2)".
    if (radio.fileProblems.size() > 1)
      first += Say(state, " (+", " (+") + std::to_string(radio.fileProblems.size() - 1) + ")";
    SetProblem(state, platform, first);
  }
}

int RadioSatellite(const ProgramState& state) {
  // A catalog number of 0 gives 0 at once. The result is also 0 when the chosen catalog number is
  // no longer in the table.
  if (state.radio.catalogNumber == 0) return 0;
  for (int i = 1; i <= state.satellites.count; ++i)
    if (state.satellites[i].catalogNumber == state.radio.catalogNumber) return i;
  return 0;
}

void ChooseRadioSatellite(ProgramState& state, Platform& platform, int satellite) {
  EnsureTransponders(state, platform);
  // An out-of-range satellite, such as 0 for an empty table, leaves the choice unchanged, though
  // the file still gets loaded.
  if (satellite < 1 || satellite > state.satellites.count) return;
  RadioState& radio = state.radio;
  const int catalog = state.satellites[satellite].catalogNumber;
  // Choosing the same satellite while a transponder is already chosen keeps that transponder and
  // its passband point, so repeated keys do not reset the tuning.
  if (catalog == radio.catalogNumber && radio.Chosen()) return;
  radio.catalogNumber = catalog;
  PostStation(state, {StationCommand::Kind::kChooseRadio, catalog});
  // When no transponder has this catalog number, chosen stays -1 and the follower stays stopped.
  // Otherwise the first match in file order is taken, starting at its passband centre.
  radio.chosen = -1;
  radio.follower.Stop();
  for (std::size_t i = 0; i < radio.transponders.size(); ++i) {
    if (radio.transponders[i].catalogNumber == catalog) {
      radio.chosen = static_cast<int>(i);
      radio.follower.Start(radio.transponders[i], PassbandCentre(radio.transponders[i]));
      break;
    }
  }
}

std::optional<RadioNow> CurrentRadioNumbers(ProgramState& state, Platform& platform) {
  const Transponder* chosen = state.radio.Chosen();
  const int satellite = RadioSatellite(state);
  if (!chosen || satellite == 0) return std::nullopt;
  // With the engine, the numbers it tunes with (its passband point follows
  // the radio's knob, its calibration the keys).
  const StationRadioView& view = state.station.view.radio;
  // The engine's view is used only when it describes the same catalog number, so a view left over
  // from the previously chosen satellite is not shown.
  if (state.station.engine && view.transponder && view.catalog == state.radio.catalogNumber) {
    RadioNow now;
    now.transponder = *view.transponder;
    now.numbers = view.numbers;
    now.rangeRate = view.rangeRate;
    now.step = view.step;
    now.model = view.model;
    return now;
  }
  const bool overrideWasOn = state.clock.override.active;
  // The override is switched off only while the time is read, so the Doppler numbers follow the
  // host clock even while a prediction runs, and it is restored right after. model stays empty on
  // this path, so the panel names no orbit model.
  state.clock.override.active = false;
  const DayNumber t = CurrentDayNumber(state, platform);
  state.clock.override.active = overrideWasOn;
  RadioNow now;
  now.transponder = *chosen;
  now.rangeRate = RangeRateAt(*state.math, state.satellites[satellite], state.settings.ownSite, t);
  now.numbers = ComputeDopplerNumbers(*chosen, state.radio.follower.PassbandPoint(), now.rangeRate);
  now.step = TuningStep(state.settings.radio.step, *chosen);
  return now;
}

bool HandleRadioKey(ProgramState& state, Platform& platform, unsigned char ch, int satellite) {
  RadioState& radio = state.radio;
  switch (ch) {
    // The panel is toggled even without a transponder, in which case it says that none is known.
    case kCtrlD:
      ChooseRadioSatellite(state, platform, satellite);
      radio.panelShown = !radio.panelShown;
      return true;
    case kCtrlF:
      ChooseRadioSatellite(state, platform, satellite);
      // Switching off always works. Switching on needs a chosen transponder; without one, only the
      // problem is set and tracking stays off.
      if (!radio.tracking && !radio.Chosen()) {
        SetProblem(state, platform,
                   Say(state, "no transponder of this satellite in TRANSPONDERS.DAT",
                       "kein Transponder dieses Satelliten in TRANSPONDERS.DAT"));
        return true;
      }
      radio.tracking = !radio.tracking;
      PostStation(state, {StationCommand::Kind::kRadioTracking, 0, radio.tracking});
      if (radio.tracking) {
        // A fresh start: both links are sent at once and the radio is tried now.
        if (const Transponder* t = radio.Chosen())
          radio.follower.Start(*t, radio.follower.PassbandPoint());
        radio.retryAt.reset();
        radio.problem.clear();
      }
      return true;
    case kCtrlT: {
      ChooseRadioSatellite(state, platform, satellite);
      if (!radio.Chosen()) return true;
      PostStation(state, {StationCommand::Kind::kNextTransponder});
      const int count = static_cast<int>(radio.transponders.size());
      // Steps through the list starting after the chosen transponder and wrapping around: with 5
      // transponders and chosen 3, k = 1 tries 4 and k = 2 tries 0. With a single match, k = count
      // lands back on it and restarts it at its centre.
      for (int k = 1; k <= count; ++k) {
        const int next = (radio.chosen + k) % count;
        if (radio.transponders[static_cast<std::size_t>(next)].catalogNumber ==
            radio.catalogNumber) {
          radio.chosen = next;
          const Transponder& t = radio.transponders[static_cast<std::size_t>(next)];
          radio.follower.Start(t, PassbandCentre(t));
          break;
        }
      }
      return true;
    }
    case kCtrlB:
      radio.calibrateUplink = !radio.calibrateUplink;
      PostStation(state, {StationCommand::Kind::kCalibrateUplink, 0, radio.calibrateUplink});
      return true;
    default:
      break;
  }
  Hertz calibration = 0;
  Hertz passband = 0;
  switch (ch) {
    case '[':
      calibration = -10;
      break;
    case ']':
      calibration = 10;
      break;
    case '{':
      calibration = -100;
      break;
    case '}':
      calibration = 100;
      break;
    case '<':
    case ',':
      passband = -kPassbandKeyStep;
      break;
    case '>':
    case '.':
      passband = kPassbandKeyStep;
      break;
    // Keys not handled here return false so the caller can use them, and only handled keys choose
    // the satellite.
    default:
      return false;
  }
  ChooseRadioSatellite(state, platform, satellite);
  if (!radio.Chosen()) return true;
  Transponder& t = radio.transponders[static_cast<std::size_t>(radio.chosen)];
  if (passband != 0) {
    // A passband move leaves the calibration untouched.
    radio.follower.MovePassbandPoint(t, passband);
    PostStation(state, {StationCommand::Kind::kMovePassband, 0, false, passband});
    return true;
  }
  const bool uplink = radio.calibrateUplink && t.HasUplink();
  // The offset is changed in the local transponder list. A transponder without an uplink gets its
  // downlink offset changed even in uplink mode.
  Hertz& offset = uplink ? t.uplinkOffset : t.downlinkOffset;
  // Clamped, so at kLargestCalibration a further key in the same direction leaves the offset as it
  // is.
  offset = std::clamp(offset + calibration, -kLargestCalibration, kLargestCalibration);
  // The engine saves it, two seconds after the last key.
  PostStation(state, {StationCommand::Kind::kCalibrate, 0, uplink, offset});
  return true;
}

std::string RecentRadioProblem(const ProgramState& state, Platform& platform) {
  // While the engine reports a problem, it is shown without fading.
  if (state.station.engine && !state.station.view.radio.problem.empty())
    return (state.settings.english ? "Radio: " : "Funk: ") + state.station.view.radio.problem;
  const RadioState& radio = state.radio;
  if (radio.problem.empty()) return {};
  // The local problem is shown while a retry is pending, or until kRadioNoteHoldSeconds have
  // passed since SetProblem.
  if (!radio.retryAt &&
      SecondsSince(platform.clock.SecondsOfDay(), radio.problemSince) >= kRadioNoteHoldSeconds)
    return {};
  return (state.settings.english ? "Radio: " : "Funk: ") + radio.problem;
}

}  // namespace satwatch
