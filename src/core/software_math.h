#pragma once
// The functions of the software set, fast where the model spends its time and
// as exact as the extended library functions where it needs that:
// - sine and cosine in extended precision: the argument is reduced to a
//   quarter turn around the nearest multiple of pi/2 by an exact three-part
//   (Cody-Waite) reduction, then two polynomials of extended reals give both
//   values at once, to within about one unit of the last place (1e-19). The
//   extended library functions reduce every argument beyond pi/4 with their
//   multi-precision reduction, which costs several times the rest; they stay
//   for arguments beyond a million radians, which the model never passes.
// - arc tangent, exponential and logarithm through the double-precision
//   library functions at the double nearest to the argument (x = head + tail,
//   exactly), corrected to first order for the tail: what remains is the
//   rounding of the double result, about 1e-16 (absolute for the arc tangent,
//   relative for exp and ln). An arc tangent that close is far within 1e-9
//   degrees; the orbit code refines its cube root in extended precision, so
//   exp and ln there give only its first value.

#include <cmath>
#include <cstdint>

#include "core/day_number.h"

namespace satwatch::software_math {

// pi/2 in three parts: the first of 41 bits, so that k times it is exact
// for |k| < 2^23, the second and third the rest to 170 bits.
inline constexpr Real kHalfPi1 = 0x1.921fb54442p+0L;
inline constexpr Real kHalfPi2 = 0x1.a308d313198a2e04p-41L;
inline constexpr Real kHalfPi3 = -0x1.1f1976b7ed8fbbacp-106L;
inline constexpr Real kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
// Beyond this the extended library functions reduce the argument.
inline constexpr Real kReducedArgumentLimit = 1e6L;
// Adding and taking away 1.5 * 2^63 rounds an extended real to a whole number.
inline constexpr Real kRoundingShift = 0x1.8p63L;

// Taylor coefficients 1/n!, correctly rounded at compile time.
constexpr Real InverseFactorial(int n) {
  Real f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return 1.0L / f;
}

// sin r and cos r for |r| <= pi/4 (a hair more after rounding): the first
// left-out terms, r^21/21! and r^20/20!, stay below 1e-21 and 4e-21. The
// polynomials in r^2 go by Estrin's scheme, whose independent products the
// processor overlaps, rather than by one long chain of Horner steps.
inline void QuarterTurnSinCos(Real r, Real& sine, Real& cosine) {
  constexpr Real s3 = -InverseFactorial(3), s5 = InverseFactorial(5), s7 = -InverseFactorial(7),
                 s9 = InverseFactorial(9), s11 = -InverseFactorial(11), s13 = InverseFactorial(13),
                 s15 = -InverseFactorial(15), s17 = InverseFactorial(17),
                 s19 = -InverseFactorial(19);
  constexpr Real c4 = InverseFactorial(4), c6 = -InverseFactorial(6), c8 = InverseFactorial(8),
                 c10 = -InverseFactorial(10), c12 = InverseFactorial(12),
                 c14 = -InverseFactorial(14), c16 = InverseFactorial(16),
                 c18 = -InverseFactorial(18);
  const Real r2 = r * r;
  const Real r4 = r2 * r2;
  const Real r8 = r4 * r4;
  // s3 + s5 r^2 + ... + s19 r^16 and c4 + c6 r^2 + ... + c18 r^14.
  const Real sp = (s3 + s5 * r2) + r4 * (s7 + s9 * r2) +
                  r8 * ((s11 + s13 * r2) + r4 * (s15 + s17 * r2) + r8 * s19);
  const Real cp =
      (c4 + c6 * r2) + r4 * (c8 + c10 * r2) + r8 * ((c12 + c14 * r2) + r4 * (c16 + c18 * r2));
  sine = r + r * r2 * sp;
  cosine = 1.0L + r2 * (-0.5L + r2 * cp);
}

inline void SinCos(Real x, Real& sine, Real& cosine) {
  if (!(std::fabs(x) < kReducedArgumentLimit)) {  // also infinities and NaN
    sine = std::sin(x);
    cosine = std::cos(x);
    return;
  }
  // The nearest multiple k of pi/2; its whole value goes through double,
  // which converts without switching the x87 rounding mode.
  const Real k = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
  const Real r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  const auto quadrant = static_cast<std::int64_t>(static_cast<double>(k));
  Real s, c;
  QuarterTurnSinCos(r, s, c);
  // The quarter turns: odd ones swap sine and cosine, the sine is negative
  // in the third and fourth, the cosine in the second and third. Selections
  // rather than branches, as the quadrants come in no order.
  const bool odd = (quadrant & 1) != 0;
  const Real a = odd ? c : s;
  const Real b = odd ? s : c;
  sine = (quadrant & 2) != 0 ? -a : a;
  cosine = ((quadrant + 1) & 2) != 0 ? -b : b;
}

// Beyond these the extended library functions stand in: the double range,
// and the exponent whose power stays a normal double.
inline constexpr Real kDoubleArgumentLimit = 1e300L;
inline constexpr Real kDoubleExpLimit = 700.0L;

inline Real ArcTan(Real x) {
  if (!(std::fabs(x) < kDoubleArgumentLimit)) return std::atan(x);
  const double head = static_cast<double>(x);
  const Real tail = x - head;
  return std::atan(head) + tail / (1.0L + static_cast<Real>(head) * head);
}

inline Real Exp(Real x) {
  if (!(std::fabs(x) < kDoubleExpLimit)) return std::exp(x);
  const double head = static_cast<double>(x);
  const Real tail = x - head;
  return std::exp(head) * (1.0L + tail);
}

inline Real Ln(Real x) {
  if (!(x > 1e-300L && x < kDoubleArgumentLimit)) return std::log(x);
  const double head = static_cast<double>(x);
  const Real tail = x - head;
  return std::log(head) + tail / head;
}

}  // namespace satwatch::software_math
