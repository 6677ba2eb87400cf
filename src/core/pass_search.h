#pragma once
// The next-pass search: when a satellite next rises (AOS) with the highest
// elevation of that pass, or, while it is up, when it sets (LOS). The results
// are cached in the satellite's ElementSet and recomputed only when they have
// run out. The search steps the model clock through the clock override, so
// every state it computes is a state "now" for the rest of the model; it puts
// the override and the elevation of currentState back when it is done.

#include <functional>
#include <string_view>

#include "core/day_number.h"

namespace satwatch {

struct ProgramState;
struct Platform;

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

// Optional instruments of a search. The benchmark counts the states a search
// computes; tests may put a sky of their own making in place of ComputeState
// (the function gets the override time and must publish currentState).
struct PassSearchProbe {
  long long statesComputed = 0;
  std::function<void(ProgramState& state, DayNumber t, int index)> computeState;
};

// Brings the next-pass fields of satellite index (1..count) up to date for
// site 1. Does nothing while aosEnabled is off, or while a prediction is
// written to a file for another satellite. On return the override has its
// active switch as on entry and its time set to the search start, and the
// elevation of currentState is as on entry (except after "DECAY", where
// currentState holds the state at the search start).
void UpdateNextPass(ProgramState& state, Platform& platform, int index,
                    PassSearchProbe* probe = nullptr);

}  // namespace satwatch
