// Orbit number and phase are the whole parts of the revolution count and of
// its share since the revolution's start times 256, for every sample element set, the Sun and a set
// counted back past its numbering origin (negative counts), over decades.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/core_fixtures.h"
#include "core/orbit.h"
#include "core/time_base.h"

namespace satwatch {
namespace {

TEST(OrbitCounts, OrbitNumberAndPhaseAreWholeParts) {
  std::vector<ElementSet> sets;
  const std::string root = SATWATCH_SOURCE_DIR;
  for (const std::string& file :
       {root + "/data/demo/ELEMENTE.DAT", root + "/data/elements/amateur.tle",
        root + "/data/elements/all.tle"}) {
    for (const auto& el : reference::ReadThreeLineSets(file)) sets.push_back(ElementSetOf(el));
  }
  sets.push_back(SunEntry());
  ElementSet young = TestIssEntry();
  young.epochRev = 0;
  sets.push_back(young);
  ASSERT_GT(sets.size(), 1000u);

  const DayNumber instants[] = {
      DayNumberOfDate(1, 1, 1990) + 0.25L, DayNumberOfDate(29, 2, 2000) + 0.5L,
      DayNumberOfDate(21, 1, 2018) + 0.75L, DayNumberOfDate(15, 7, 2030) + 0.9L};
  bool negative = false;
  for (ElementSet& set : sets) {
    for (DayNumber t : instants) {
      const OrbitPosition p = PropagateOrbit(kSoftwareMathFunctions, set, t);
      if (!std::isfinite(p.revolutions)) continue;
      SCOPED_TRACE(set.name + " at day " + std::to_string(static_cast<double>(t)));
      negative = negative || p.revolutions < 0;
      EXPECT_EQ(p.orbitNumber, std::trunc(p.revolutions));
      // The phase is the whole part of 256 times the revolution's share run
      // since its start, below revolution 0 too: always 0..255.
      const Real share = p.revolutions - p.orbitNumber;
      EXPECT_EQ(p.phase, std::min<Real>(std::trunc((share < 0 ? share + 1 : share) * 256), 255));
      EXPECT_GE(p.phase, 0);
      EXPECT_LE(p.phase, 255);
      EXPECT_EQ(std::signbit(p.orbitNumber), std::signbit(p.revolutions));
    }
  }
  EXPECT_TRUE(negative);  // the table reaches below the numbering origin
}

}  // namespace
}  // namespace satwatch
