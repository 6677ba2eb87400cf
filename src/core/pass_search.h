#pragma once
// The next-pass search: when a satellite next rises (AOS) with the highest
// elevation of that pass, or, while it is up, when it sets (LOS), seen from
// one site. FindNextPass is a function of its inputs; UpdateNextPass keeps
// its results, with their texts, in the satellite's NextPass and searches
// again only when they have run out.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/day_number.h"
#include "core/elements.h"
#include "core/math_functions.h"
#include "core/next_pass.h"
#include "core/observer_site.h"

namespace satwatch {

// Step sizes and limits of the search, in days.
inline constexpr DayNumber kPassStep1Minute = 0.0006944444444444445L;
inline constexpr DayNumber kPassStep1_5Minutes = 0.0010416666666666667L;
inline constexpr DayNumber kPassStep3Minutes = 0.0020833333333333333L;
inline constexpr DayNumber kPassStep4Minutes = 0.002777777777777778L;
inline constexpr DayNumber kPassStep6Minutes = 0.004166666666666667L;
inline constexpr DayNumber kPassStep7Minutes = 0.004861111111111111L;
inline constexpr DayNumber kPassStep10Minutes = 0.006944444444444444L;
inline constexpr DayNumber kPassStep15Minutes = 0.010416666666666666L;
inline constexpr DayNumber kPassStep30Minutes = 0.020833333333333332L;
inline constexpr DayNumber kPassStep1Hour = 0.041666666666666664L;
inline constexpr DayNumber kRiseSearchLimit = 2.0L;
// A verdict's time lies this far ahead, so the verdict is not searched again soon.
inline constexpr DayNumber kGeoDecayHold = 100.0L;
inline constexpr DayNumber kUnvisHold = 1000.0L;
// |meanMotion - 1| below this (revolutions per day) counts as geostationary.
inline constexpr Real kGeostationaryTolerance = 0.01L;

// The verdicts that stand in aosText / losText instead of a clock time.
inline constexpr std::string_view kVerdictGeo = " GEO?";
inline constexpr std::string_view kVerdictDecay = "DECAY";
inline constexpr std::string_view kVerdictUnvis = "UNVIS";
bool IsPassVerdict(std::string_view text);

// The next-pass times are held at the precision of a 6-byte real: 40
// significant bits, about 3 ms for today's day numbers.
DayNumber ToReal48(DayNumber x);

// Why a satellite has no pass to show.
enum class PassVerdict {
  kNone,
  kGeostationary,  // near-geostationary and not crossing the horizon within a day
  kDecayed,        // its computed position lies inside the Earth
  kNotVisible,     // does not rise within two days
};

std::string_view VerdictText(PassVerdict verdict);  // " GEO?", "DECAY", "UNVIS"; "" for none

// What one search found from its start. Below the horizon at the start (or
// exactly on it): the rise with the highest elevation of that pass, or a
// verdict. Above it: the set, or kGeostationary for a satellite that does
// not set within a day (setSearched tells which side was searched).
struct PassSearchResult {
  PassVerdict verdict = PassVerdict::kNone;
  bool setSearched = false;  // the satellite was up at the start: the result is its set
  DayNumber aos = 0;         // the first sample at or above the horizon
  Real maxElevation = 0;     // degrees; 0 with a verdict
  DayNumber maxElevationTime = 0;
  DayNumber los = 0;           // the first sample at or below the horizon
  DayNumber verdictUntil = 0;  // a verdict holds until then

  bool operator==(const PassSearchResult&) const = default;
};

// Where a search stands, for a status message: it starts to step toward a
// rise or toward a set (the verdict tests come before either).
enum class PassSearchStage { kRiseSearch, kSetSearch };
using PassProgress = std::function<void(PassSearchStage stage)>;

// What the search samples at one instant: the elevation seen from the site
// and the height above the Earth (negative inside it).
struct SkySample {
  Real elevation = 0;
  Real height = 0;
};

// Optional instruments of a search. The benchmark counts the states a search
// computes; tests may put a sky of their own making in place of the model.
struct PassSearchProbe {
  long long statesComputed = 0;
  std::function<SkySample(DayNumber t)> sky;
};

// Searches the next pass of the elements seen from the prepared site, from
// the instant `from` on, with the sample steps the tables use. Precise: the
// rise and the set are then the horizon crossings between the samples to a
// tenth of a second, and the highest elevation that of the pass, not of its
// best sample, so that the result does not depend on where the search began.
PassSearchResult FindNextPass(const MathFunctions& math, const Elements& elements,
                              const ObserverSite& site, DayNumber from,
                              const PassProgress& progress = {}, PassSearchProbe* probe = nullptr,
                              bool precise = false);

// The texts a status line shows while the search runs: a message, or an
// empty text to clear the line.
using PassStatus = std::function<void(std::string_view message)>;

// A next pass brought up to date at t0: the pass as stored now, and what the
// search found when one ran (none while the stored rise or set still lies
// ahead: one look at the elevation only).
struct PassRenewal {
  NextPass pass;
  std::optional<PassSearchResult> found;
};

// Brings the stored next pass of the elements up to date for the site at t0
// (the override time while a prediction runs); progress hears the stage. Up,
// with a set stored for exactly t0, the rise is searched.
PassRenewal RenewNextPass(const MathFunctions& math, const Elements& elements,
                          const ObserverSite& site, NextPass pass, DayNumber t0,
                          const PassProgress& progress = {}, bool precise = false,
                          PassSearchProbe* probe = nullptr);

}  // namespace satwatch
