#pragma once
// A station snapshot with the own site in JO50SE and the ISS of January 2018
// (catalogue number 25544), a 435 MHz linear transponder on it, and the
// engine's clock as a DayNumber the test moves.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "core/observer.h"
#include "core/time_base.h"
#include "elements/element_parsers.h"
#include "rotator/rotator_pass.h"
#include "station/station_engine.h"

namespace satwatch {

// From data/elements/amateur.tle (CelesTrak, epoch 2018-01-20).
inline constexpr std::string_view kIssLine1 =
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
inline constexpr std::string_view kIssLine2 =
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
inline constexpr int kIss = 25544;

inline StationSatellite IssSatellite() {
  ElementSet entry;
  ParseTwoLineSet(kIssLine1, kIssLine2, entry);
  StationSatellite satellite;
  satellite.name = "ISS (ZARYA)";
  satellite.twoLine = true;
  satellite.elements = entry;
  return satellite;
}

// A linear, inverting transponder: 145.900-146.000 MHz up, 435.800-435.900 down.
inline Transponder LinearTransponder(int catalog = kIss) {
  Transponder t;
  t.catalogNumber = catalog;
  t.description = "linear test transponder";
  t.uplinkLow = 145'900'000;
  t.uplinkHigh = 146'000'000;
  t.downlinkLow = 435'800'000;
  t.downlinkHigh = 435'900'000;
  t.mode = "SSB/CW";
  t.inverting = true;
  return t;
}

inline StationSnapshot BaseSnapshot() {
  StationSnapshot snapshot;
  snapshot.site.latitude = 50.2L;
  snapshot.site.longitude = 11.5L;
  snapshot.site.height = 500;
  PrepareSite(*snapshot.math, snapshot.site);
  snapshot.satellites[kIss] = IssSatellite();
  snapshot.transponders.push_back(LinearTransponder());
  return snapshot;
}

inline std::shared_ptr<const StationSnapshot> Share(StationSnapshot snapshot) {
  return std::make_shared<const StationSnapshot>(std::move(snapshot));
}

// The first pass from 2018-01-21 00:00 UTC higher than `elevation` degrees.
inline RotatorPass HighPass(const StationSnapshot& snapshot, Real elevation) {
  DayNumber t = DayNumberOfDate(21, 1, 2018);
  for (int n = 0; n < 60; ++n) {
    const RotatorPass pass =
        FindRotatorPass(*snapshot.math, snapshot.satellites.at(kIss).elements, snapshot.site, t);
    if (!pass.found) break;
    if (pass.maxElevation > elevation) return pass;
    t = pass.los + 60 * kOneSecond;
  }
  ADD_FAILURE() << "no pass above " << static_cast<double>(elevation);
  return {};
}

}  // namespace satwatch
