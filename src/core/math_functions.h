#pragma once
// The table of mathematical functions through which all orbit and geometry
// code calls trigonometry, exponent and logarithm. Two sets exist: the
// software set built on the long double library functions, and the
// coprocessor set built on the x87 instructions (the library functions on a
// host that is not x86). COPRO387 chooses; the software set is the default, so
// the table is never empty.
//
// Square root, integer and fraction parts are not in the table; callers use
// the library's directly.

#include <cmath>

#include "core/day_number.h"

namespace satwatch {

struct ProgramState;

// Eleven slots, in this order.
struct MathFunctions {
  Real (*sin)(Real x);
  Real (*cos)(Real x);
  Real (*tan)(Real x);
  Real (*cot)(Real x);
  Real (*arctan)(Real x);
  Real (*arcsin)(Real x);  // defined for -1 <= x <= 1
  Real (*arccos)(Real x);  // defined for -1 <= x <= 1
  Real (*exp)(Real x);
  Real (*ln)(Real x);
  Real (*pi)();
  void (*sincos)(Real x, Real& sine, Real& cosine);
};

inline constexpr Real kHalfPi = 1.5707963267948966L;

inline Real SoftwareSin(Real x) { return std::sin(x); }
inline Real SoftwareCos(Real x) { return std::cos(x); }
inline Real SoftwareTan(Real x) { return std::sin(x) / std::cos(x); }
inline Real SoftwareCot(Real x) { return std::cos(x) / std::sin(x); }
inline Real SoftwareArcTan(Real x) { return std::atan(x); }
inline Real SoftwareArcSin(Real x) {
  if (x == 1 || x == -1) return x * kHalfPi;
  return std::atan(x / std::sqrt(1 - x * x));
}
inline Real SoftwareArcCos(Real x) {
  if (x == 1) return 0;
  if (x == -1) return 3.141592653589793L;
  return kHalfPi - std::atan(x / std::sqrt(1 - x * x));
}
inline Real SoftwareExp(Real x) { return std::exp(x); }
inline Real SoftwareLn(Real x) { return std::log(x); }
inline Real SoftwarePi() { return 3.141592653589793L; }
inline void SoftwareSinCos(Real x, Real& sine, Real& cosine) {
  sine = std::sin(x);
  cosine = std::cos(x);
}

// The extended-precision library functions in every slot: the yardstick
// against which the tests hold the software set. Not selectable.
inline constexpr MathFunctions kExtendedMathFunctions{
    SoftwareSin,    SoftwareCos, SoftwareTan, SoftwareCot, SoftwareArcTan, SoftwareArcSin,
    SoftwareArcCos, SoftwareExp, SoftwareLn,  SoftwarePi,  SoftwareSinCos};

// Defined here (not in the library) so that every layer may build a
// ProgramState, whose table points at this set by default.
inline constexpr MathFunctions kSoftwareMathFunctions{
    SoftwareSin,    SoftwareCos, SoftwareTan, SoftwareCot, SoftwareArcTan, SoftwareArcSin,
    SoftwareArcCos, SoftwareExp, SoftwareLn,  SoftwarePi,  SoftwareSinCos};

// The coprocessor set: x87 instructions when compiled for x86, the library
// functions elsewhere.
const MathFunctions& CoprocessorMathFunctions();
// True when the coprocessor set really uses the x87 instructions on this build.
bool CoprocessorInstructionsAvailable();

// Points state.math at the coprocessor set when settings.coprocessorMath is on,
// otherwise at the software set.
void SelectMathFunctions(ProgramState& state);

}  // namespace satwatch
