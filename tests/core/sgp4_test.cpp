// Element sets the SGP4/SDP4 model must refuse rather than turn into numbers,
// and the refusal carried through to the Earth-fixed state.

#include "core/sgp4.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/sgp4_earth.h"

namespace satwatch {
namespace {

// A sound near-Earth set (the ISS of January 2018).
Sgp4Elements Iss() {
  Sgp4Elements e;
  e.catalogNumber = 25544;
  e.epoch = 14630.89808844L;
  e.bstar = 0.3855e-4;
  e.inclination = 51.6424;
  e.raan = 32.9776;
  e.eccentricity = 0.0003646;
  e.argPerigee = 28.7227;
  e.meanAnomaly = 39.5332;
  e.meanMotion = 15.54190080;
  return e;
}

TEST(Sgp4, RefusesSetsItCannotPropagate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    void (*change)(Sgp4Elements&, double);
    Sgp4Error error;
  };
  const Case cases[] = {
      {"eccentricity 1", [](Sgp4Elements& e, double) { e.eccentricity = 1.0; },
       Sgp4Error::kMeanEccentricity},
      {"negative eccentricity", [](Sgp4Elements& e, double) { e.eccentricity = -0.01; },
       Sgp4Error::kMeanEccentricity},
      {"mean motion 0", [](Sgp4Elements& e, double) { e.meanMotion = 0; }, Sgp4Error::kMeanMotion},
      {"negative mean motion", [](Sgp4Elements& e, double) { e.meanMotion = -15; },
       Sgp4Error::kMeanMotion},
      {"inclination not a number", [](Sgp4Elements& e, double n) { e.inclination = n; },
       Sgp4Error::kMeanEccentricity},
      // 17 revolutions a day with a perigee inside the Earth.
      {"perigee below the surface",
       [](Sgp4Elements& e, double) {
         e.meanMotion = 17.0;
         e.eccentricity = 0.2;
       },
       Sgp4Error::kDecayed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sgp4Elements e = Iss();
    c.change(e, nan);
    const Sgp4Model model = Sgp4Init(e);
    EXPECT_EQ(model.error, c.error);
    // No time gives numbers for a refused set.
    for (double minutes : {0.0, 90.0, -1440.0}) {
      EXPECT_EQ(Sgp4Propagate(model, minutes).error, c.error);
    }
    EXPECT_EQ(Sgp4EarthFixed(model, e.epoch + 1).error, c.error);
  }
}

TEST(Sgp4, DragBringsTheOrbitDown) {
  // Heavy drag: the radius shrinks over the days until the model calls the
  // satellite decayed, and the Earth-fixed state reports it.
  Sgp4Elements e = Iss();
  e.bstar = 0.05;
  const Sgp4Model model = Sgp4Init(e);
  ASSERT_EQ(model.error, Sgp4Error::kNone);
  DayNumber t = e.epoch;
  Sgp4Error error = Sgp4Error::kNone;
  for (; t < e.epoch + 30 && error == Sgp4Error::kNone; t += 0.01L) {
    error = Sgp4EarthFixed(model, t).error;
  }
  EXPECT_NE(error, Sgp4Error::kNone);
  EXPECT_LT(t, e.epoch + 30);
}

}  // namespace
}  // namespace satwatch
