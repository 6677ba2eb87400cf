#include "core/pass_search.h"

#include <cmath>
#include <string>

#include "core/observer.h"
#include "core/time_base.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/status_line.h"

namespace satwatch {

bool IsPassVerdict(std::string_view text) {
  return text == kVerdictGeo || text == kVerdictDecay || text == kVerdictUnvis;
}

DayNumber ToReal48(DayNumber x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  const long double mantissa = std::frexp(x, &exponent);  // 0.5 <= |mantissa| < 1
  return std::ldexp(std::nearbyint(std::ldexp(mantissa, 40)), exponent - 40);
}

namespace {

bool NearlyGeostationary(const ElementSet& entry) {
  return std::fabs(entry.meanMotion - 1.0L) < kGeostationaryTolerance;
}

// Step of the rise search while the elevation rises or stays level; far below
// the horizon it moves fast, the last few degrees are sampled every minute.
DayNumber RisingStep(Real elevation, DayNumber step) {
  if (elevation < -70) return kPassStep30Minutes;
  if (elevation < -50) return kPassStep15Minutes;
  if (elevation < -40) return kPassStep10Minutes;
  if (elevation < -30) return kPassStep6Minutes;
  if (elevation < -20) return kPassStep3Minutes;
  if (elevation < -10) return kPassStep1_5Minutes;
  if (elevation < -5) return kPassStep1Minute;
  return step;
}

// Step over a satellite that moves away (elevation falling).
DayNumber FallingStep(Real elevation) {
  if (elevation > -10) return kPassStep30Minutes;
  if (elevation > -30) return kPassStep15Minutes;
  return kPassStep10Minutes;
}

// Step of the set search: slower near the zenith, where the pass still lasts.
DayNumber SettingStep(Real elevation) {
  if (elevation > 70) return kPassStep7Minutes;
  if (elevation > 50) return kPassStep4Minutes;
  return kPassStep1Minute;
}

// One call of UpdateNextPass from the moment the results are found to have
// run out. It owns the borrowed override and currentState.elevation until
// it puts them back.
class PassSearch {
 public:
  PassSearch(ProgramState& state, Platform& platform, int index, PassSearchProbe* probe)
      : state_(state),
        platform_(platform),
        index_(index),
        probe_(probe),
        entry_(state.satellites[index]) {}

  void Run() {
    ClockOverride& clock = state_.clock.override;
    t0_ = Now();
    clock.time = t0_;
    wasActive_ = clock.active;
    savedElevation_ = state_.currentState.elevation;

    Real elevation = ComputeNow();
    const DayNumber now = Now();
    if ((now < entry_.aosTime && elevation < 0) || (now < entry_.losTime && elevation > 0)) {
      state_.currentState.elevation = savedElevation_;
      return;
    }
    if (elevation < 0 && NearlyGeostationary(entry_) && GeoNeverRises()) {
      entry_.aosText = kVerdictGeo;
      entry_.aosTime = ToReal48(Now() + kGeoDecayHold);
      entry_.maxElevation = 0;
      state_.currentState.elevation = savedElevation_;
      return;
    }
    elevation = ComputeNow();
    if (state_.currentState.height < 0) {
      // currentState keeps the state at the start: it shows where the satellite fell.
      entry_.aosText = kVerdictDecay;
      entry_.aosTime = ToReal48(Now() + kGeoDecayHold);
      entry_.maxElevation = 0;
      return;
    }
    if (elevation > 0 && entry_.losTime < t0_) {
      SearchSet(elevation);
    } else {
      SearchRise();
    }
  }

 private:
  DayNumber Now() { return CurrentDayNumber(state_, platform_); }

  // The state at the current model time (the override time while the search
  // has it switched on); returns its elevation.
  Real ComputeNow() {
    const DayNumber t = Now();
    if (probe_ != nullptr) {
      ++probe_->statesComputed;
      if (probe_->computeState) {
        probe_->computeState(state_, t, index_);
        return state_.currentState.elevation;
      }
    }
    ComputeState(state_, t, index_, 1, false);
    return state_.currentState.elevation;
  }

  void Advance(DayNumber step) { state_.clock.override.time += step; }

  void PutBackOverride() {
    state_.clock.override.active = wasActive_;
    state_.clock.override.time = t0_;
  }

  void PutBackAll() {
    PutBackOverride();
    state_.currentState.elevation = savedElevation_;
  }

  // hh:mm of the model time, truncated as the clock reads it.
  std::string ClockText() {
    const TimeOfDay tod = CurrentTimeOfDay(state_, platform_);
    return FormatClockTime(tod.hours, tod.minutes, tod.seconds).substr(0, 5);
  }

  std::string Message(std::string_view english, std::string_view german) const {
    return std::string(state_.settings.english ? english : german) + entry_.name;
  }

  // Whether a geostationary satellite stays on its side of the horizon for a
  // day: none of `samples` states `step` apart crosses it.
  bool StaysForADay(int samples, DayNumber step, bool (*crosses)(Real start, Real elevation)) {
    state_.clock.override.active = true;
    const Real start = ComputeNow();
    bool stays = true;
    for (int i = 0; i < samples; ++i) {
      Advance(step);
      if (crosses(start, ComputeNow())) stays = false;
    }
    PutBackOverride();
    return stays;
  }

  // Below the horizon: does not come up within 48 half hours.
  bool GeoNeverRises() {
    return StaysForADay(48, kPassStep30Minutes, [](Real start, Real elevation) {
      return (start < 0 && elevation >= 0) || (start > 0 && elevation <= 0);
    });
  }

  // Above the horizon: does not go down within 24 hours.
  bool GeoNeverSets() {
    return StaysForADay(24, kPassStep1Hour,
                        [](Real start, Real elevation) { return start >= 0 && elevation < 0; });
  }

  void SearchSet(Real elevation) {
    if (NearlyGeostationary(entry_) && GeoNeverSets()) {
      entry_.losText = kVerdictGeo;
      entry_.losTime = ToReal48(Now() + kGeoDecayHold);
      state_.currentState.elevation = savedElevation_;
      return;
    }
    ShowStatus(state_, platform_, Message("LOS-computation for ", "LOS-Berechnung f\x81r "));
    state_.clock.override.active = true;
    while (elevation > 0) {
      Advance(SettingStep(elevation));
      elevation = ComputeNow();
    }
    entry_.losTime = ToReal48(state_.clock.override.time);
    entry_.losText = ClockText();
    PutBackAll();
    ClearStatusLine(state_, platform_);
  }

  void SearchRise() {
    ShowStatus(state_, platform_, Message("AOS-computation for ", "AOS-Berechnung f\x81r "));
    ClockOverride& clock = state_.clock.override;
    clock.active = true;
    clock.time = t0_;
    DayNumber step = kPassStep1Minute;
    Real elevation = ComputeNow();
    const DayNumber limit = t0_ + kRiseSearchLimit;
    bool found = false;
    DayNumber riseTime = t0_;
    for (;;) {
      Real previous = elevation;
      elevation = ComputeNow();
      riseTime = clock.time;
      if (previous > elevation) {
        // Moving away: skip ahead until it turns. The skip too ends at the
        // search limit, so a satellite that keeps falling cannot hold the
        // search and no rise is reported beyond the two days.
        do {
          step = FallingStep(elevation);
          previous = elevation;
          Advance(step);
          elevation = ComputeNow();
          riseTime = clock.time;
        } while (!(previous < elevation) && clock.time <= limit);
        if (clock.time > limit) break;
      } else {
        step = RisingStep(elevation, step);
      }
      if (elevation >= 0) {
        found = true;
        break;
      }
      Advance(step);
      if (clock.time > limit) break;
    }
    if (!found) {
      entry_.aosText = kVerdictUnvis;
      entry_.aosTime = ToReal48(clock.time + kUnvisHold);
      entry_.maxElevation = 0;
      PutBackAll();
      ClearStatusLine(state_, platform_);
      return;
    }
    clock.time = riseTime;
    entry_.aosTime = ToReal48(riseTime);
    entry_.aosText = ClockText();
    entry_.maxElevation = 0;
    SearchHighest();
    PutBackAll();
    if (state_.run.predictionToFile) {
      ShowStatus(state_, platform_,
                 Message("Prediction to file for ", "Vorhersage in Datei f\x81r "));
    }
  }

  // Minute by minute from the rise until the first sample lower than the
  // highest so far.
  void SearchHighest() {
    Real elevation = 0;
    do {
      elevation = ComputeNow();
      if (elevation > entry_.maxElevation) {
        entry_.maxElevation = elevation;
        entry_.maxElevationTime = state_.clock.override.time;
      }
      Advance(kPassStep1Minute);
    } while (!(entry_.maxElevation > elevation));
  }

  ProgramState& state_;
  Platform& platform_;
  int index_;
  PassSearchProbe* probe_;
  ElementSet& entry_;
  DayNumber t0_ = 0;
  bool wasActive_ = false;
  Real savedElevation_ = 0;
};

}  // namespace

void UpdateNextPass(ProgramState& state, Platform& platform, int index, PassSearchProbe* probe) {
  if (!state.settings.aosEnabled) return;
  if (state.run.predictionToFile && index != state.run.predictionSatellite) return;
  PassSearch(state, platform, index, probe).Run();
}

}  // namespace satwatch
