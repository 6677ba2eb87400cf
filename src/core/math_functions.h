#pragma once
// The table of mathematical functions through which all orbit and geometry
// code calls trigonometry, exponent and logarithm. Two sets exist: the
// software set built on the library functions, and the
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

// The software set computes in double precision. An argument beyond two
// turns is first reduced to one revolution in extended precision, so the
// result keeps the accuracy of the extended functions to about 1e-15 of a
// radian (1e-9 degrees and 1e-6 km in the model stay far away) at a fraction
// of their cost.
inline constexpr Real kTwoPiExtended = 6.283185307179586476925286766559005768L;
inline double WithinOneTurn(Real x) {
  return static_cast<double>(std::fabs(x) <= 2 * kTwoPiExtended
                                 ? x
                                 : std::remainder(x, kTwoPiExtended));
}
inline Real SoftwareSin(Real x) { return std::sin(WithinOneTurn(x)); }
inline Real SoftwareCos(Real x) { return std::cos(WithinOneTurn(x)); }
inline Real SoftwareTan(Real x) {
  const double turn = WithinOneTurn(x);
  return static_cast<Real>(std::sin(turn)) / std::cos(turn);
}
inline Real SoftwareCot(Real x) {
  const double turn = WithinOneTurn(x);
  return static_cast<Real>(std::cos(turn)) / std::sin(turn);
}
inline Real SoftwareArcTan(Real x) { return std::atan(static_cast<double>(x)); }
inline Real SoftwareArcSin(Real x) {
  if (x == 1 || x == -1) return x * kHalfPi;
  return SoftwareArcTan(x / std::sqrt(1 - x * x));
}
inline Real SoftwareArcCos(Real x) {
  if (x == 1) return 0;
  if (x == -1) return 3.141592653589793L;
  return kHalfPi - SoftwareArcTan(x / std::sqrt(1 - x * x));
}
inline Real SoftwareExp(Real x) { return std::exp(static_cast<double>(x)); }
inline Real SoftwareLn(Real x) { return std::log(static_cast<double>(x)); }
inline Real SoftwarePi() { return 3.141592653589793L; }
inline void SoftwareSinCos(Real x, Real& sine, Real& cosine) {
  const double turn = WithinOneTurn(x);
  sine = std::sin(turn);
  cosine = std::cos(turn);
}

// The same set on the extended-precision library functions: the yardstick
// the software set is measured against.
inline Real ExtendedSin(Real x) { return std::sin(x); }
inline Real ExtendedCos(Real x) { return std::cos(x); }
inline Real ExtendedTan(Real x) { return std::sin(x) / std::cos(x); }
inline Real ExtendedCot(Real x) { return std::cos(x) / std::sin(x); }
inline Real ExtendedArcTan(Real x) { return std::atan(x); }
inline Real ExtendedArcSin(Real x) {
  if (x == 1 || x == -1) return x * kHalfPi;
  return std::atan(x / std::sqrt(1 - x * x));
}
inline Real ExtendedArcCos(Real x) {
  if (x == 1) return 0;
  if (x == -1) return 3.141592653589793L;
  return kHalfPi - std::atan(x / std::sqrt(1 - x * x));
}
inline Real ExtendedExp(Real x) { return std::exp(x); }
inline Real ExtendedLn(Real x) { return std::log(x); }
inline void ExtendedSinCos(Real x, Real& sine, Real& cosine) {
  sine = std::sin(x);
  cosine = std::cos(x);
}

inline constexpr MathFunctions kExtendedMathFunctions{
    ExtendedSin,    ExtendedCos, ExtendedTan, ExtendedCot, ExtendedArcTan, ExtendedArcSin,
    ExtendedArcCos, ExtendedExp, ExtendedLn,  SoftwarePi,  ExtendedSinCos};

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
