#pragma once
// A satellite's next pass as the tables show it: the rise (AOS) with the
// highest elevation of that pass, or while it is up the set (LOS), each as a
// time and as the 5-character text shown, where a verdict (" GEO?", "DECAY",
// "UNVIS") may stand instead of a clock time.

#include <limits>
#include <string>
#include <string_view>

#include "core/day_number.h"

namespace satwatch {

// The text of a time not yet searched.
inline constexpr std::string_view kNoPassText = "*****";

// The rise and set times of a pass not yet searched: before every instant,
// so that no instant the clock can show is taken for a stored time.
inline constexpr DayNumber kNoPassTime = -std::numeric_limits<DayNumber>::infinity();

struct NextPass {
  DayNumber aosTime = kNoPassTime;  // held at the precision of a 6-byte real
  std::string aosText{kNoPassText};
  Real maxElevation = 0;  // degrees
  DayNumber maxElevationTime = 0;
  DayNumber losTime = kNoPassTime;  // held at the precision of a 6-byte real
  std::string losText{kNoPassText};

  // Forgets the rise and the set, so that the next look searches anew. The
  // highest elevation stays until a rise search replaces it: a pass in
  // progress keeps showing it.
  void Forget() {
    aosTime = kNoPassTime;
    losTime = kNoPassTime;
    aosText = kNoPassText;
    losText = kNoPassText;
  }
};

}  // namespace satwatch
