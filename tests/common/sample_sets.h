#pragma once
// The sample element file's sets by name (data/elements/all.tle, two-line
// sets behind their name lines) and the demo site, JO50SE at 500 m, for the
// tests of the model on real orbits.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/locator.h"
#include "core/math_functions.h"
#include "core/observer.h"
#include "core/sgp4_orbit.h"
#include "elements/element_parsers.h"
#include "elements/element_set.h"

namespace satwatch {

struct SampleLines {
  std::string line1, line2;
};

// The two lines of the set named `name`; a test fails without them.
inline SampleLines SampleLinesOf(const std::string& name) {
  std::ifstream in(std::string(SATWATCH_SOURCE_DIR) + "/data/elements/all.tle");
  std::string title, line1, line2;
  while (std::getline(in, title) && std::getline(in, line1) && std::getline(in, line2))
    if (title == name) return {line1, line2};
  ADD_FAILURE() << name << " not in all.tle";
  return {};
}

// The table entry of the set named `name` with the SGP4/SDP4 model selected.
inline ElementSet SampleSgp4Entry(const std::string& name) {
  const SampleLines lines = SampleLinesOf(name);
  ElementSet entry;
  ParseTwoLineSet(lines.line1, lines.line2, entry);
  SelectSgp4(entry, true);
  return entry;
}

inline ObserverSite DemoSite() {
  ObserverSite site;
  const GeoPosition p = LocatorToPosition("JO50SE");
  site.latitude = p.latitude;
  site.longitude = p.longitude;
  site.height = 500;
  PrepareSite(kSoftwareMathFunctions, site);
  return site;
}

}  // namespace satwatch
