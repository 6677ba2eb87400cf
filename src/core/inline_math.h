#pragma once
// The hot path of the model (orbit, look angles) is written once for any
// function set with the slots of MathFunctions. Through the table every call
// is indirect, and a call empties the x87 register stack: every extended real
// alive across it goes to memory and back. The software set, the default, is
// therefore also offered as a set of functions the compiler sees and inlines;
// the model takes that path when the table is the software set's, with the
// very same functions, so the results are identical.

#include "core/math_functions.h"
#include "core/orbit.h"

namespace satwatch {

struct InlineSoftwareSet {
  static void sincos(Real x, Real& sine, Real& cosine) { SoftwareSinCos(x, sine, cosine); }
  static Real arctan(Real x) { return SoftwareArcTan(x); }
  static Real arcsin(Real x) { return SoftwareArcSin(x); }
  static Real exp(Real x) { return SoftwareExp(x); }
  static Real ln(Real x) { return SoftwareLn(x); }
  static Real pi() { return SoftwarePi(); }
};

// Calls `body` with the inline software set when `math` is the software
// set's table, otherwise with the table itself.
template <typename Body>
decltype(auto) WithFunctionSet(const MathFunctions& math, Body&& body) {
  if (&math == &kSoftwareMathFunctions) return body(InlineSoftwareSet{});
  return body(math);
}

// The angle of (x, y) in 0..2 pi, over the full circle.
template <typename Math>
Real FullCircleAngleWith(const Math& math, Real y, Real x) {
  if (x > 0) {
    const Real angle = math.arctan(y / x);
    return y >= 0 ? angle : angle + kTwoPi;
  }
  if (x < 0) return math.arctan(y / x) + math.pi();
  return y >= 0 ? kHalfPi : 4.71238898038469L;
}

}  // namespace satwatch
