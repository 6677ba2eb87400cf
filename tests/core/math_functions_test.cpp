#include "core/math_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace satwatch {
namespace {

const MathFunctions& Set(bool coprocessor) {
  return coprocessor ? CoprocessorMathFunctions() : kSoftwareMathFunctions;
}

class MathBothSets : public ::testing::TestWithParam<bool> {};

TEST_P(MathBothSets, InverseFunctionsAtTheEndsOfTheirRange) {
  const MathFunctions& m = Set(GetParam());
  const Real pi = std::numbers::pi_v<Real>;
  struct Case {
    const char* what;
    Real got, want;
  } cases[] = {
      {"arcsin(1)", m.arcsin(1), pi / 2},      {"arcsin(-1)", m.arcsin(-1), -pi / 2},
      {"arccos(1)", m.arccos(1), 0},           {"arccos(-1)", m.arccos(-1), pi},
      {"arccos(0)", m.arccos(0), pi / 2},      {"arcsin(0)", m.arcsin(0), 0},
      {"arctan(1)", m.arctan(1), pi / 4},      {"arcsin(0.5)", m.arcsin(0.5L), pi / 6},
      {"arccos(0.5)", m.arccos(0.5L), pi / 3},
  };
  for (const Case& c : cases) {
    // The software set's pi is the 16-digit constant, so agreement is to that.
    EXPECT_NEAR(static_cast<double>(c.got), static_cast<double>(c.want), 1e-15) << c.what;
  }
}

TEST_P(MathBothSets, SinCosGivesTheValuesOfSinAndCos) {
  const MathFunctions& m = Set(GetParam());
  for (Real x : {-7.5L, -3.0L, -0.1L, 0.0L, 0.3L, 1.5707963L, 2.0L, 3.14159L, 100.25L}) {
    Real s, c;
    m.sincos(x, s, c);
    EXPECT_NEAR(static_cast<double>(s), static_cast<double>(m.sin(x)), 1e-18) << x;
    EXPECT_NEAR(static_cast<double>(c), static_cast<double>(m.cos(x)), 1e-18) << x;
  }
}

INSTANTIATE_TEST_SUITE_P(MathFunctions, MathBothSets, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Coprocessor" : "Software"; });

TEST(MathFunctions, SetsAgreeToThePrecisionOfTheSoftwareSet) {
  const MathFunctions& s = kSoftwareMathFunctions;
  const MathFunctions& c = CoprocessorMathFunctions();
  const Real args[] = {-2.9L, -1.0L, -0.7L, -0.01L, 0.0L, 0.25L, 0.999L, 1.0L, 1.3L, 6.2L, 40.0L};
  auto close = [](Real a, Real b) {
    return std::fabs(a - b) <= 1e-15L * std::fmax(1.0L, std::fabs(a));
  };
  for (Real x : args) {
    EXPECT_TRUE(close(s.sin(x), c.sin(x))) << "sin " << x;
    EXPECT_TRUE(close(s.cos(x), c.cos(x))) << "cos " << x;
    EXPECT_TRUE(close(s.arctan(x), c.arctan(x))) << "arctan " << x;
    EXPECT_TRUE(close(s.exp(x), c.exp(x))) << "exp " << x;
    if (x > 0) {
      EXPECT_TRUE(close(s.ln(x), c.ln(x))) << "ln " << x;
    }
    if (std::fabs(x) <= 1) {
      EXPECT_TRUE(close(s.arcsin(x), c.arcsin(x))) << "arcsin " << x;
      EXPECT_TRUE(close(s.arccos(x), c.arccos(x))) << "arccos " << x;
    }
    if (std::fabs(std::cos(x)) > 1e-3 && std::fabs(std::sin(x)) > 1e-3) {
      EXPECT_TRUE(close(s.tan(x), c.tan(x))) << "tan " << x;
      EXPECT_TRUE(close(s.cot(x), c.cot(x))) << "cot " << x;
    }
  }
  EXPECT_TRUE(close(s.pi(), c.pi()));
  // exp over the range the orbit code uses (cube roots and 3.5th powers via ln).
  for (Real x : {-700.0L, -20.5L, 11.0L, 31.7L}) EXPECT_TRUE(close(s.exp(x), c.exp(x))) << x;
}

// The software set's sine and cosine keep the precision of the extended
// library functions (the orbit model and the distances near the antipode
// need it); its arc tangent, exp and ln that of the double functions.
TEST(MathFunctions, SoftwareSetKeepsExtendedSineAndCosineAndDoubleTheRest) {
  const MathFunctions& s = kSoftwareMathFunctions;
  const MathFunctions& x = kExtendedMathFunctions;
  std::vector<Real> args;
  // Around the multiples of pi/4 where the reduction changes quadrant, and
  // a spread of arguments up to a million radians and a little beyond.
  for (int k = -40; k <= 40; ++k) {
    const Real at = k * std::numbers::pi_v<Real> / 4;
    for (Real d : {-1e-9L, -1e-17L, 0.0L, 1e-17L, 1e-9L}) args.push_back(at + d);
  }
  Real v = 0.123456789L;
  for (int i = 0; i < 4000; ++i) {
    v = std::fmod(v * 7919.0L + 0.5772156649L, 1.0L);
    args.push_back((v - 0.5L) * (i < 3000 ? 40.0L : 2.2e6L));
  }
  for (Real big : {1e7L, -3e12L, 1e300L}) args.push_back(big);
  for (Real a : args) {
    Real sine, cosine;
    s.sincos(a, sine, cosine);
    EXPECT_LE(std::fabs(sine - x.sin(a)), 4e-19L) << "sin " << static_cast<double>(a);
    EXPECT_LE(std::fabs(cosine - x.cos(a)), 4e-19L) << "cos " << static_cast<double>(a);
    EXPECT_LE(std::fabs(s.arctan(a) - x.arctan(a)), 2.3e-16L)
        << "arctan " << static_cast<double>(a);
    if (std::fabs(a) < 700) {
      EXPECT_LE(std::fabs(s.exp(a) / x.exp(a) - 1), 2.3e-16L) << "exp " << static_cast<double>(a);
    }
    if (a > 0) {
      EXPECT_LE(std::fabs(s.ln(a) - x.ln(a)), 2.3e-16L * std::fmax(1.0L, std::fabs(x.ln(a))))
          << "ln " << static_cast<double>(a);
    }
  }
}

TEST(MathFunctions, SelectFollowsTheCoprocessorSetting) {
  EXPECT_EQ(&MathFunctionsFor(true), &CoprocessorMathFunctions());
  EXPECT_EQ(&MathFunctionsFor(false), &kSoftwareMathFunctions);
}

#if defined(__x86_64__) || defined(__i386__)
TEST(MathFunctions, CoprocessorSetUsesTheX87Constants) {
  EXPECT_TRUE(CoprocessorInstructionsAvailable());
  // FLDPI holds pi to the full 64-bit mantissa; the software set's constant is
  // the 16-digit decimal.
  EXPECT_EQ(CoprocessorMathFunctions().pi(), std::numbers::pi_v<Real>);
  EXPECT_EQ(kSoftwareMathFunctions.pi(), 3.141592653589793L);
}
#endif

}  // namespace
}  // namespace satwatch
