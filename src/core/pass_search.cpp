#include "core/pass_search.h"

#include <cmath>
#include <string>

#include "core/observer.h"
#include "core/pass_refine.h"
#include "core/time_base.h"

namespace satwatch {

bool IsPassVerdict(std::string_view text) {
  return text == kVerdictGeo || text == kVerdictDecay || text == kVerdictUnvis;
}

std::string_view VerdictText(PassVerdict verdict) {
  switch (verdict) {
    case PassVerdict::kGeostationary:
      return kVerdictGeo;
    case PassVerdict::kDecayed:
      return kVerdictDecay;
    case PassVerdict::kNotVisible:
      return kVerdictUnvis;
    case PassVerdict::kNone:
      break;
  }
  return "";
}

DayNumber ToReal48(DayNumber x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  const long double mantissa = std::frexp(x, &exponent);  // 0.5 <= |mantissa| < 1
  return std::ldexp(std::nearbyint(std::ldexp(mantissa, 40)), exponent - 40);
}

namespace {

bool NearlyGeostationary(Real meanMotion) {
  return std::fabs(meanMotion - 1.0L) < kGeostationaryTolerance;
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

// The model's sky of one satellite and site, or a probe's, counted when a
// probe asks for it.
class Sky {
 public:
  Sky(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
      PassSearchProbe* probe, OrbitScratch& scratch)
      : math_(math), elements_(elements), site_(site), probe_(probe), scratch_(scratch) {}

  SkySample At(DayNumber t) const {
    if (probe_ != nullptr) {
      ++probe_->statesComputed;
      if (probe_->sky) return probe_->sky(t);
    }
    const ElevationAndHeight state =
        ElevationAndHeightSeenFrom(math_, elements_, site_, t, &scratch_);
    return {state.elevation, state.height};
  }
  Real ElevationAt(DayNumber t) const { return At(t).elevation; }

 private:
  const MathFunctions& math_;
  const Elements& elements_;
  const ObserverSite& site_;
  PassSearchProbe* probe_;
  OrbitScratch& scratch_;  // the search's own, for the states of its one satellite
};

// One search from t0, where the elevation was already sampled. A satellite
// up at the start gets its set searched only when setSearch allows it.
class PassSearch {
 public:
  PassSearch(const Sky& sky, Real meanMotion, DayNumber t0, const PassProgress& progress,
             bool precise)
      : sky_(sky),
        geostationary_(NearlyGeostationary(meanMotion)),
        t0_(t0),
        progress_(progress),
        precise_(precise) {}

  PassSearchResult Run(Real elevation, bool setSearch) {
    if (!std::isfinite(elevation)) return Decayed();
    if (elevation < 0 && geostationary_ && GeoNeverRises()) {
      return broken_ ? Decayed() : Verdict(PassVerdict::kGeostationary, t0_ + kGeoDecayHold);
    }
    const SkySample start = sky_.At(t0_);
    if (start.height < 0 || !std::isfinite(start.height) || !std::isfinite(start.elevation))
      return Decayed();
    PassSearchResult out =
        start.elevation > 0 && setSearch ? SearchSet(start.elevation) : SearchRise();
    // A state that cannot be computed somewhere on the way: no pass to trust.
    if (broken_) return Decayed();
    return out;
  }

 private:
  static PassSearchResult Verdict(PassVerdict verdict, DayNumber until) {
    PassSearchResult out;
    out.verdict = verdict;
    out.verdictUntil = until;
    return out;
  }

  PassSearchResult Decayed() const { return Verdict(PassVerdict::kDecayed, t0_ + kGeoDecayHold); }

  // The elevation at t; a value that is not finite marks the whole search
  // broken and reads as below the horizon, so every loop moves on to its end.
  Real ElevationAt(DayNumber t) {
    const Real elevation = sky_.ElevationAt(t);
    if (std::isfinite(elevation)) return elevation;
    broken_ = true;
    return -90;
  }

  void Report(PassSearchStage stage) const {
    if (progress_) progress_(stage);
  }

  // Whether a geostationary satellite stays on its side of the horizon for a
  // day: none of `samples` states `step` apart crosses it.
  bool StaysForADay(int samples, DayNumber step, bool (*crosses)(Real start, Real elevation)) {
    DayNumber t = t0_;
    const Real start = ElevationAt(t);
    bool stays = true;
    for (int i = 0; i < samples; ++i) {
      t += step;
      if (crosses(start, ElevationAt(t))) stays = false;
    }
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

  PassSearchResult SearchSet(Real elevation) {
    if (geostationary_ && GeoNeverSets()) {
      PassSearchResult out = Verdict(PassVerdict::kGeostationary, t0_ + kGeoDecayHold);
      out.setSearched = true;
      return out;
    }
    Report(PassSearchStage::kSetSearch);
    DayNumber t = t0_;
    DayNumber up = t0_;  // the last sample above the horizon
    const DayNumber limit = t0_ + kRiseSearchLimit;
    while (elevation > 0 && t <= limit) {
      up = t;
      t += SettingStep(elevation);
      elevation = ElevationAt(t);
    }
    PassSearchResult out;
    out.setSearched = true;
    if (elevation > 0) {
      // Still up after two days: no set this search can name.
      out.verdict = PassVerdict::kNotVisible;
      out.verdictUntil = t + kUnvisHold;
      return out;
    }
    // Precise: the last instant at or above the horizon between the two
    // samples, which no longer depends on where the search started.
    out.los = precise_ ? RefineHorizonCrossing(Elevation(), t, up) : t;
    return out;
  }

  PassSearchResult SearchRise() {
    Report(PassSearchStage::kRiseSearch);
    DayNumber t = t0_;
    DayNumber step = kPassStep1Minute;
    Real elevation = ElevationAt(t);
    const DayNumber limit = t0_ + kRiseSearchLimit;
    bool found = false;
    DayNumber riseTime = t0_;
    DayNumber below = t0_;  // the sample before riseTime, below the horizon
    for (;;) {
      Real previous = elevation;
      below = riseTime;
      elevation = ElevationAt(t);
      riseTime = t;
      if (previous > elevation) {
        // Moving away: skip ahead until it turns. The skip too ends at the
        // search limit, so a satellite that keeps falling cannot hold the
        // search and no rise is reported beyond the two days.
        do {
          step = FallingStep(elevation);
          previous = elevation;
          below = riseTime;
          t += step;
          elevation = ElevationAt(t);
          riseTime = t;
        } while (!(previous < elevation) && t <= limit);
        if (t > limit) break;
      } else {
        step = RisingStep(elevation, step);
      }
      if (elevation >= 0) {
        found = true;
        break;
      }
      t += step;
      if (t > limit) break;
    }
    if (!found) return Verdict(PassVerdict::kNotVisible, t + kUnvisHold);
    PassSearchResult out;
    out.aos = riseTime;
    SearchHighest(riseTime, out);
    if (precise_) {
      // The first instant at or above the horizon between the last sample
      // below and the first at or above it (none when the search started on
      // the horizon), and the highest elevation between the best sample's
      // neighbours.
      if (riseTime > t0_) out.aos = RefineHorizonCrossing(Elevation(), below, riseTime);
      const PeakElevation peak =
          RefinePeak(Elevation(), out.maxElevationTime - kPassStep1Minute, out.maxElevationTime,
                     out.maxElevationTime + kPassStep1Minute);
      out.maxElevation = peak.elevation;
      out.maxElevationTime = peak.time;
    }
    return out;
  }

  ElevationFunction Elevation() const {
    return [this](DayNumber t) { return sky_.ElevationAt(t); };
  }

  // Minute by minute from the rise until the first sample lower than the
  // highest so far.
  void SearchHighest(DayNumber t, PassSearchResult& out) {
    const DayNumber limit = t + kRiseSearchLimit;
    Real elevation = 0;
    do {
      elevation = ElevationAt(t);
      if (elevation > out.maxElevation) {
        out.maxElevation = elevation;
        out.maxElevationTime = t;
      }
      t += kPassStep1Minute;
    } while (!(out.maxElevation > elevation) && t <= limit);
  }

  const Sky& sky_;
  bool geostationary_;
  DayNumber t0_;
  const PassProgress& progress_;
  bool precise_;
  bool broken_ = false;
};

// hh:mm of t, truncated as the clock reads it.
std::string ClockText(DayNumber t) {
  const TimeOfDay tod = TimeOfDayOf(t);
  return FormatClockTime(tod.hours, tod.minutes, tod.seconds).substr(0, 5);
}

// The found pass into the satellite's NextPass, with its texts.
void StoreResult(const PassSearchResult& found, NextPass& pass) {
  if (found.verdict != PassVerdict::kNone) {
    const std::string text(VerdictText(found.verdict));
    if (found.setSearched) {
      pass.losText = text;
      pass.losTime = ToReal48(found.verdictUntil);
    } else {
      pass.aosText = text;
      pass.aosTime = ToReal48(found.verdictUntil);
      pass.maxElevation = 0;
    }
  } else if (found.setSearched) {
    pass.losTime = ToReal48(found.los);
    pass.losText = ClockText(found.los);
  } else {
    pass.aosTime = ToReal48(found.aos);
    pass.aosText = ClockText(found.aos);
    pass.maxElevation = found.maxElevation;
    pass.maxElevationTime = found.maxElevationTime;
  }
}

}  // namespace

PassSearchResult FindNextPass(const MathFunctions& math, const Elements& elements,
                              const ObserverSite& site, DayNumber from,
                              const PassProgress& progress, PassSearchProbe* probe, bool precise) {
  OrbitScratch scratch;
  const Sky sky(math, elements, site, probe, scratch);
  const Real elevation = sky.ElevationAt(from);
  return PassSearch(sky, elements.meanMotion, from, progress, precise).Run(elevation, true);
}

PassRenewal RenewNextPass(const MathFunctions& math, const Elements& elements,
                          const ObserverSite& site, NextPass pass, DayNumber t0,
                          const PassProgress& progress, bool precise, PassSearchProbe* probe) {
  OrbitScratch scratch;
  const Sky sky(math, elements, site, probe, scratch);

  // The stored rise or set still lies ahead: one look only.
  const Real elevation = sky.ElevationAt(t0);
  if ((t0 < pass.aosTime && elevation < 0) || (t0 < pass.losTime && elevation > 0))
    return {pass, std::nullopt};

  // Up, with a set stored for exactly now: the rise is searched.
  const bool setSearch = pass.losTime < t0;
  const PassSearchResult found =
      PassSearch(sky, elements.meanMotion, t0, progress, precise).Run(elevation, setSearch);
  StoreResult(found, pass);
  return {pass, found};
}

}  // namespace satwatch
