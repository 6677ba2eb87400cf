#pragma once
// The functions of the software set, fast where the model spends its time and
// as exact as the extended library functions where it needs that:
// - sine and cosine in extended precision: the argument is reduced to the
//   nearest of 64 steps around the circle by an exact three-part (Cody-Waite)
//   reduction; a table gives the step's sine and cosine to more than extended
//   precision and two short polynomials of extended reals the rest's, to
//   within about one unit of the last place (1e-19), mostly correctly rounded. The extended library
//   functions reduce every argument beyond pi/4 with their multi-precision reduction, which costs
//   several times the rest; they stay for arguments beyond 800,000 radians,
//   which the model never passes.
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

// The circle in 64 steps of pi/32: an argument is reduced to the nearest
// step, where a table holds the sine and cosine, and the rest (at most
// pi/64) goes through two short polynomials. The step in three parts: the
// first of 40 bits, so that k times it is exact for |k| < 2^24, the second
// and third the rest to 170 bits.
inline constexpr int kCircleSteps = 64;
inline constexpr Real kStep1 = 0x1.921fb54442p-4L;
inline constexpr Real kStep2 = 0x1.a308d313198a2e04p-45L;
inline constexpr Real kStep3 = -0x1.1f1976b7ed8fbbacp-110L;
inline constexpr Real kStepsPerRadian = 0x1.45f306dc9c882a54p+3L;  // 32 / pi
// Below this, k stays below 2^23; beyond it the extended library functions
// reduce the argument, which the model never needs.
inline constexpr Real kReducedArgumentLimit = 8e5L;
// Adding and taking away 1.5 * 2^63 rounds an extended real to a whole number.
inline constexpr Real kRoundingShift = 0x1.8p63L;

// Taylor coefficients 1/n!, correctly rounded at compile time.
constexpr Real InverseFactorial(int n) {
  Real f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return 1.0L / f;
}

// sin r and cos r - 1 for |r| <= pi/64 (a hair more after rounding): the
// first left-out terms, r^11/11! and r^12/12!, stay below 1e-22 and 1e-24.
inline void StepRestSinCos(Real r, Real& sine, Real& cosineMinusOne) {
  constexpr Real s3 = -InverseFactorial(3), s5 = InverseFactorial(5), s7 = -InverseFactorial(7),
                 s9 = InverseFactorial(9);
  constexpr Real c4 = InverseFactorial(4), c6 = -InverseFactorial(6), c8 = InverseFactorial(8),
                 c10 = -InverseFactorial(10);
  const Real r2 = r * r;
  const Real r4 = r2 * r2;
  sine = r + r * r2 * ((s3 + s5 * r2) + r4 * (s7 + s9 * r2));
  cosineMinusOne = r2 * (-0.5L + r2 * ((c4 + c6 * r2) + r4 * (c8 + c10 * r2)));
}

// A value to more than extended precision: the nearest extended real and
// what is left of the value beyond it.
struct SplitValue {
  Real high, low;
};

struct StepValues {
  SplitValue sine, cosine;
};

// sin and cos of j pi / 32 for the first eighth of the circle, j = 0..8, each
// as the nearest extended real and its rest (computed to 200 bits).
inline constexpr StepValues kFirstEighth[] = {
    {{0.0L, 0.0L}, {0x8000000000000000p-63L, 0.0L}},
    {{0xC8BD35E14DA15F0Fp-67L, -0xE31A4DDAD10231DCp-133L},
     {0xFEC46D1E89292CF0p-64L, 0x82721DFB8E4DD3DFp-129L}},
    {{0xC7C5C1E34D3055B2p-66L, 0xB991801C9F99B0A0p-131L},
     {0xFB14BE7FBAE58156p-64L, 0x85CA8D87F4A9C8BBp-130L}},
    {{0x94A03176ACF82D46p-65L, -0xA368B1184B281159p-130L},
     {0xF4FA0AB6316ED2ECp-64L, 0xB1E2E3F81DB8C62Bp-131L}},
    {{0xC3EF1535754B168Dp-65L, 0xC48B0A967BF770DEp-131L},
     {0xEC835E79946A3145p-64L, 0xFCC20463583AC302p-129L}},
    {{0xF15AE9C037B1D8F0p-65L, 0xD891D3C684161E3Bp-130L},
     {0xE1C5978C05ED8692p-64L, -0xB1757C8D073A7F00p-132L}},
    {{0x8E39D9CD73464365p-64L, -0x88B6602680156F31p-129L},
     {0xD4DB3148750D181Ap-64L, -0x9CF17492537C1975p-132L}},
    {{0xA267992848EEB0C0p-64L, 0xED459FB8D6688D37p-130L},
     {0xC5E40358A8BA05A7p-64L, 0x87B44BB324CE64D6p-129L}},
    {{0xB504F333F9DE6484p-64L, 0xB2FB1366EA957D3Ep-129L},
     {0xB504F333F9DE6484p-64L, 0xB2FB1366EA957D3Ep-129L}},
};

constexpr SplitValue Negated(SplitValue v) { return {-v.high, -v.low}; }

// The whole circle from its first eighth by the circle's exact symmetries:
// past the middle of a quarter sine and cosine trade places, and each
// quarter turn takes (sin, cos) to (cos, -sin).
constexpr auto MakeStepTable() {
  constexpr int kEighth = kCircleSteps / 8, kQuarter = kCircleSteps / 4;
  struct {
    StepValues at[kCircleSteps];
  } table{};
  for (int j = 0; j < kCircleSteps; ++j) {
    const int m = j % kQuarter;
    StepValues v = m <= kEighth ? kFirstEighth[m]
                                : StepValues{kFirstEighth[kQuarter - m].cosine,
                                             kFirstEighth[kQuarter - m].sine};
    for (int q = 0; q < j / kQuarter; ++q) v = {v.cosine, Negated(v.sine)};
    table.at[j] = v;
  }
  return table;
}

inline constexpr auto kStepTable = MakeStepTable();

inline void SinCos(Real x, Real& sine, Real& cosine) {
  if (!(std::fabs(x) < kReducedArgumentLimit)) {  // also infinities and NaN
    sine = std::sin(x);
    cosine = std::cos(x);
    return;
  }
  // The nearest step k; its whole value goes through double, which converts
  // without switching the x87 rounding mode.
  const Real k = (x * kStepsPerRadian + kRoundingShift) - kRoundingShift;
  const Real r = ((x - k * kStep1) - k * kStep2) - k * kStep3;
  const auto step = static_cast<std::int64_t>(static_cast<double>(k));
  const StepValues& at = kStepTable.at[step & (kCircleSteps - 1)];
  Real s, cm;
  StepRestSinCos(r, s, cm);
  // sin(a + r) = sin a + (sin a (cos r - 1) + cos a sin r), and the cosine
  // likewise: the table's value, and a small correction that takes the
  // value's rest along, so that one rounding at the end remains.
  sine = at.sine.high + ((at.sine.high * cm + at.cosine.high * s) + at.sine.low);
  cosine = at.cosine.high + ((at.cosine.high * cm - at.sine.high * s) + at.cosine.low);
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
