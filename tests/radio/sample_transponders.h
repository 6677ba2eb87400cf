#pragma once
// The transponders the radio tests tune: a linear one of FO-29 (catalogue
// number 24278), inverting or not.

#include "radio/transponder.h"

namespace satwatch {

inline Transponder LinearTransponder(bool inverting) {
  Transponder t;
  t.catalogNumber = 24278;
  t.uplinkLow = 145'900'000;
  t.uplinkHigh = 146'000'000;
  t.downlinkLow = 435'800'000;
  t.downlinkHigh = 435'900'000;
  t.mode = "SSB/CW";
  t.inverting = inverting;
  return t;
}

}  // namespace satwatch
