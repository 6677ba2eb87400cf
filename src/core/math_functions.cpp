#include "core/math_functions.h"

#include <cmath>

namespace satwatch {

namespace {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

// The x87 register stack: "t" is ST(0), "u" is ST(1). An instruction that
// pops ST(1) names it as clobbered.

Real CoSin(Real x) {
  Real r;
  asm("fsin" : "=t"(r) : "0"(x));
  return r;
}

Real CoCos(Real x) {
  Real r;
  asm("fcos" : "=t"(r) : "0"(x));
  return r;
}

Real CoTan(Real x) {
  Real r;
  // FPTAN pushes 1.0 above the tangent; drop it and keep the quotient.
  asm("fptan\n\tfstp %%st(0)" : "=t"(r) : "0"(x));
  return r;
}

Real CoCot(Real x) { return 1.0L / CoTan(x); }

// arctan(y / x) over the full circle, as FPATAN gives it.
Real FpAtan(Real y, Real x) {
  Real r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

Real CoArcTan(Real x) { return FpAtan(x, 1.0L); }
Real CoArcSin(Real x) { return FpAtan(x, std::sqrt(1.0L - x * x)); }
Real CoArcCos(Real x) { return FpAtan(std::sqrt(1.0L - x * x), x); }

Real Log2E() {
  Real r;
  asm("fldl2e" : "=t"(r));
  return r;
}

Real CoExp(Real x) {
  const Real y = x * Log2E();
  Real whole;
  asm("frndint" : "=t"(whole) : "0"(y));
  // F2XM1 takes arguments in -1..1; the rest of the power comes from FSCALE.
  Real power;
  asm("f2xm1" : "=t"(power) : "0"(y - whole));
  power += 1.0L;
  Real r;
  asm("fscale" : "=t"(r) : "0"(power), "u"(whole));
  return r;
}

Real CoLn(Real x) {
  Real log2;
  asm("fyl2x" : "=t"(log2) : "0"(x), "u"(1.0L) : "st(1)");
  return log2 / Log2E();
}

Real CoPi() {
  Real r;
  asm("fldpi" : "=t"(r));
  return r;
}

void CoSinCos(Real x, Real& sine, Real& cosine) {
  Real s, c;
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
  sine = s;
  cosine = c;
}

constexpr bool kX87 = true;

#else

// Not an x86 target: the extended-precision library functions stand in.
Real CoSin(Real x) { return std::sin(x); }
Real CoCos(Real x) { return std::cos(x); }
Real CoTan(Real x) { return std::tan(x); }
Real CoCot(Real x) { return 1.0L / std::tan(x); }
Real CoArcTan(Real x) { return std::atan(x); }
Real CoArcSin(Real x) { return std::atan2(x, std::sqrt(1.0L - x * x)); }
Real CoArcCos(Real x) { return std::atan2(std::sqrt(1.0L - x * x), x); }
Real CoExp(Real x) { return std::exp(x); }
Real CoLn(Real x) { return std::log(x); }
Real CoPi() { return 3.141592653589793238462643383279502884L; }
void CoSinCos(Real x, Real& sine, Real& cosine) {
  sine = std::sin(x);
  cosine = std::cos(x);
}

constexpr bool kX87 = false;

#endif

constexpr MathFunctions kCoprocessorMathFunctions{CoSin,    CoCos, CoTan, CoCot, CoArcTan, CoArcSin,
                                                  CoArcCos, CoExp, CoLn,  CoPi,  CoSinCos};

}  // namespace

const MathFunctions& CoprocessorMathFunctions() { return kCoprocessorMathFunctions; }

bool CoprocessorInstructionsAvailable() { return kX87; }

const MathFunctions& MathFunctionsFor(bool coprocessorMath) {
  return coprocessorMath ? kCoprocessorMathFunctions : kSoftwareMathFunctions;
}

}  // namespace satwatch
