#pragma once
// The table of mathematical functions through which all orbit and geometry
// code calls trigonometry, exponent and logarithm. Two sets exist: the
// software set built on the portable library functions, and the
// coprocessor set built on the x87 instructions (the library functions on a
// host that is not x86). COPRO387 chooses; the software set is the default, so
// the table is never empty.
//
// Square root, integer and fraction parts are not in the table; callers use
// the library's directly.

#include <cmath>

#include "core/day_number.h"
#include "core/software_math.h"

namespace satwatch {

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

inline Real SoftwarePi() { return 3.141592653589793L; }

// The extended-precision library functions: the yardstick against which the
// tests hold the software set. Not in either set: they reduce every argument
// beyond pi/4 with a multi-precision reduction that costs several times the
// rest of a state.
inline void ExtendedSinCos(Real x, Real& sine, Real& cosine) {
  sine = std::sin(x);
  cosine = std::cos(x);
}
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

// The software set (core/software_math.h): sine and cosine in extended
// precision without the library's costly reduction, arc tangent, exp and ln
// through the double functions corrected for the argument's rest.
inline void SoftwareSinCos(Real x, Real& sine, Real& cosine) {
  software_math::SinCos(x, sine, cosine);
}
inline Real SoftwareSin(Real x) {
  Real sine, cosine;
  software_math::SinCos(x, sine, cosine);
  return sine;
}
inline Real SoftwareCos(Real x) {
  Real sine, cosine;
  software_math::SinCos(x, sine, cosine);
  return cosine;
}
inline Real SoftwareTan(Real x) {
  Real sine, cosine;
  software_math::SinCos(x, sine, cosine);
  return sine / cosine;
}
inline Real SoftwareCot(Real x) {
  Real sine, cosine;
  software_math::SinCos(x, sine, cosine);
  return cosine / sine;
}
inline Real SoftwareArcTan(Real x) { return software_math::ArcTan(x); }
inline Real SoftwareArcSin(Real x) {
  if (x == 1 || x == -1) return x * kHalfPi;
  return SoftwareArcTan(x / std::sqrt(1 - x * x));
}
inline Real SoftwareArcCos(Real x) {
  if (x == 1) return 0;
  if (x == -1) return 3.141592653589793L;
  return kHalfPi - SoftwareArcTan(x / std::sqrt(1 - x * x));
}
inline Real SoftwareExp(Real x) { return software_math::Exp(x); }
inline Real SoftwareLn(Real x) { return software_math::Ln(x); }

// The extended-precision library functions in every slot. Not selectable.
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

// The coprocessor set when coprocessorMath (COPRO387) is on, otherwise the
// software set.
const MathFunctions& MathFunctionsFor(bool coprocessorMath);

}  // namespace satwatch
