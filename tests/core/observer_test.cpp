#include "core/observer.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/core_fixtures.h"
#include "core/locator.h"
#include "core/time_base.h"
#include "state/program_model.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

const MathFunctions& kSoft = kSoftwareMathFunctions;

ObserverSite Site(Real longitude, Real latitude, Real height = 0) {
  ObserverSite site;
  site.longitude = longitude;
  site.latitude = latitude;
  site.height = height;
  PrepareSite(kSoft, site);
  return site;
}

TEST(PrepareSite, SitePositions) {
  struct Case {
    Real longitude, latitude, height;
    double x, y, z, radius;
  } cases[] = {
      {0, 0, 0, 6378.135, 0, 0, 6378.135},
      {90, 0, 1000, 0, 6379.135, 0, 6379.135},
      {-90, 0, 0, 0, -6378.135, 0, 6378.135},
      // The polar radius of the model's ellipsoid.
      {0, 90, 0, 0, 0, 6378.135 * (0.9983230480279045 - 0.0016769519720955192),
       6378.135 * (0.9983230480279045 - 0.0016769519720955192)},
  };
  for (const Case& c : cases) {
    const ObserverSite s = Site(c.longitude, c.latitude, c.height);
    EXPECT_NEAR(static_cast<double>(s.siteX), c.x, 1e-9) << c.longitude << " " << c.latitude;
    EXPECT_NEAR(static_cast<double>(s.siteY), c.y, 1e-9) << c.longitude << " " << c.latitude;
    EXPECT_NEAR(static_cast<double>(s.siteZ), c.z, 1e-9) << c.longitude << " " << c.latitude;
    EXPECT_NEAR(static_cast<double>(s.siteRadius), c.radius, 1e-9);
  }
  // At mid latitudes the geocentric latitude is below the geodetic one.
  const ObserverSite demo = Site(11.5L, 50.0L + 1.0L / 6.0L, 500);
  EXPECT_NEAR(static_cast<double>(demo.geocentricLatitude) * 57.29577951308232, 49.976, 0.01);
}

TEST(LookFromSite, Directions) {
  const ObserverSite equator = Site(0, 0);
  const ObserverSite demo = Site(11.5L, 50.2L, 500);
  const Real r = equator.siteRadius;
  struct Case {
    const char* what;
    const ObserverSite* site;
    Vector3 point;
    double azimuth, elevation, range;
  } cases[] = {
      // Straight overhead: elevation 90, azimuth of the point (0, 0), 90.
      {"overhead", &equator, {r + 500, 0, 0}, 90, 90, 500},
      {"due north", &equator, {r + 100, 0, 1000}, 0, 5.710593137499643, 1004.987562112089},
      {"due east", &equator, {r, 800, 0}, 90, 0, 800},
      {"due west", &equator, {r, -800, 0}, 270, 0, 800},
      {"due south", &equator, {r, 0, -300}, 180, 0, 300},
      {"straight below", &equator, {r - 1000, 0, 0}, 90, -90, 1000},
      {"at the site", &equator, {r, 0, 0}, 90, 90, 0},
      {"above the demo site",
       &demo,
       {demo.siteX + 400 * demo.cosLatitude * demo.cosLongitude,
        demo.siteY + 400 * demo.cosLatitude * demo.sinLongitude,
        demo.siteZ + 400 * demo.sinLatitude},
       -1,
       90,
       400},
  };
  for (const Case& c : cases) {
    const LookAngles look = LookFromSite(kSoft, c.point, *c.site);
    if (c.azimuth >= 0) {
      EXPECT_NEAR(static_cast<double>(look.azimuth), c.azimuth, 1e-9) << c.what;
    }
    EXPECT_NEAR(static_cast<double>(look.elevation), c.elevation, 1e-6) << c.what;
    EXPECT_NEAR(static_cast<double>(look.range), c.range, 1e-9) << c.what;
  }
}

// A table of two satellites behind the Sun, both sites at the demo locator.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.satellites.entries.push_back(std::make_unique<ElementSet>(SunEntry()));
    state.satellites.entries.push_back(std::make_unique<ElementSet>(TestIssEntry()));
    state.satellites.count = 1;
    const GeoPosition p = LocatorToPosition("JO50SE");
    for (int n : {1, 2}) {
      state.settings.Site(n).longitude = p.longitude;
      state.settings.Site(n).latitude = p.latitude;
      state.settings.Site(n).height = 500;
    }
    state.settings.secondSite.longitude = -77;  // a second site far away
    PrepareSite(state, 1);
    PrepareSite(state, 2);
  }
  ElementSet& iss() { return state.satellites[1]; }
  ProgramState state;
  const DayNumber t = DayNumberOfDate(21, 1, 2018) + 0.75L;
};

TEST_F(StateTest, GivesTheStateSeenFromTheChosenSite) {
  for (int site : {1, 2}) {
    const SatState seen = ComputeState(state, t, 1, site, false);
    ElementSet copy = iss();
    const SatState direct = StateSeenFrom(kSoft, copy, state.settings.Site(site), t);
    EXPECT_EQ(seen.azimuth, direct.azimuth);
    EXPECT_EQ(seen.elevation, direct.elevation);
    EXPECT_EQ(seen.range, direct.range);
    EXPECT_EQ(seen.subLongitude, direct.subLongitude);
  }
  const Real range1 = ComputeState(state, t, 1, 1, false).range;
  const SatState two = ComputeState(state, t, 1, 2, false);
  EXPECT_GT(std::fabs(two.range - range1), 1000);
  // The height above the ellipsoid is the radius less the Earth radius, scaled.
  EXPECT_NEAR(static_cast<double>(two.height), 400, 60);
}

TEST_F(StateTest, RangeRateFromSuccessiveSamples) {
  const Real range = ComputeState(state, t, 1, 1, true).range;
  EXPECT_EQ(iss().track.rangeRate, 0);  // the first sample
  EXPECT_EQ(iss().track.lastRangeTime, t);
  EXPECT_EQ(iss().track.lastRange, range);

  // The same instant again changes nothing.
  iss().track.rangeRate = 1.25L;
  ComputeState(state, t, 1, 1, true);
  EXPECT_EQ(iss().track.rangeRate, 1.25L);

  // 60 s later with the range grown by 300 km: 5 km/s.
  iss().track.lastRange = range - 300;
  iss().track.lastRangeTime = t - 60.0L / 86400.0L;
  ComputeState(state, t, 1, 1, true);
  EXPECT_NEAR(static_cast<double>(iss().track.rangeRate), 5.0, 1e-9);

  // Without the update switch the sample stays.
  ComputeState(state, t + 0.01L, 1, 1, false);
  EXPECT_EQ(iss().track.lastRangeTime, t);

  // A real second of flight: the rate is the difference quotient of the ranges.
  iss().track.lastRange = 0;
  iss().track.lastRangeTime = 0;
  const Real r0 = ComputeState(state, t, 1, 1, true).range;
  const Real r1 = ComputeState(state, t + 1.0L / 86400.0L, 1, 1, true).range;
  EXPECT_NEAR(static_cast<double>(iss().track.rangeRate), static_cast<double>(r1 - r0), 1e-9);
  EXPECT_LT(std::fabs(iss().track.rangeRate), 8.0L);
}

// Miles are a way of showing distances: the state stays in km.
TEST_F(StateTest, KilometresWhateverTheSettingsShow) {
  const SatState km = ComputeState(state, t, 1, 1, true);
  ComputeState(state, t + 10.0L / 86400.0L, 1, 1, true);
  const Real rateKm = iss().track.rangeRate;

  iss().track.lastRange = 0;
  iss().track.lastRangeTime = 0;
  state.settings.useMiles = true;
  const SatState shownInMiles = ComputeState(state, t, 1, 1, true);
  EXPECT_EQ(shownInMiles.range, km.range);
  EXPECT_EQ(shownInMiles.height, km.height);
  EXPECT_EQ(shownInMiles.elevation, km.elevation);
  EXPECT_EQ(iss().track.lastRange, km.range);  // the sample stays in km
  ComputeState(state, t + 10.0L / 86400.0L, 1, 1, true);
  EXPECT_NEAR(static_cast<double>(iss().track.rangeRate), static_cast<double>(rateKm), 1e-12);
}

TEST_F(StateTest, TheSunIsKeptInItsOwnRecord) {
  const SatState sun = ComputeState(state, t + 0.3L, 0, 1, false);
  EXPECT_EQ(state.sunState.azimuth, sun.azimuth);
  ComputeState(state, t, 1, 1, false);  // a satellite leaves it alone
  EXPECT_EQ(state.sunState.range, sun.range);
  EXPECT_GT(state.sunState.range, 1e6L);
  // Winter in Europe at 01:12 UTC (t + 0.3): the Sun is far below the horizon.
  EXPECT_LT(state.sunState.elevation, -40);
}

TEST_F(StateTest, DopplerShift) {
  struct Case {
    Real rangeRate, mhz;
    double kHz;
  } cases[] = {
      {5, 100, -100 * 5 / 299792.458 * 1000},
      {-7.2L, 435.85L, 435.85 * 7.2 / 299792.458 * 1000},
      {0, 145.8L, 0},
  };
  for (const Case& c : cases) {
    iss().track.rangeRate = c.rangeRate;
    EXPECT_NEAR(static_cast<double>(DopplerShift(state, 1, c.mhz)), c.kHz, 1e-9);
  }
  iss().track.rangeRate = 5;
  EXPECT_NEAR(static_cast<double>(DopplerShift(state, 1, 100)), -1.6678, 1e-4);
}

// The Sun's state is set by hand and marked fresh, so the verdict reads it.
class IlluminationTest : public StateTest {
 protected:
  void SetSun(Real elevation) {
    state.sunState = {};
    state.sunState.inertialX = 1.5e6L;
    state.sunState.elevation = elevation;
    state.satellites[0].track.lastRangeTime = t;
  }
  static SatState Satellite(Real x, Real y, Real elevation) {
    SatState satellite;
    satellite.inertialX = x;
    satellite.inertialY = y;
    satellite.elevation = elevation;
    return satellite;
  }
};

TEST_F(IlluminationTest, Verdicts) {
  struct Case {
    const char* what;
    Real sunElevation, x, y, elevation;
    char want;
  } cases[] = {
      {"sunlit, visible, sky dark at -6", -6, 7000, 0, 10, 'V'},
      {"sunlit, visible, twilight at -5", -5, 7000, 0, 10, 'D'},
      {"sunlit, below the horizon", -30, 7000, 0, -1, 'D'},
      {"day side, horizon exactly", -6, 100, 6900, 0, 'V'},
      {"behind the Earth", -30, -7000, 0, 20, 'E'},
      {"behind the Earth, just inside the shadow", -30, -7000, 6300, 20, 'E'},
      {"night side, outside the shadow", -30, -7000, 6400, 20, 'V'},
      {"night side, outside the shadow, daylight", 10, -7000, 6400, 20, 'D'},
  };
  for (const Case& c : cases) {
    SetSun(c.sunElevation);
    EXPECT_EQ(Illumination(state, t, Satellite(c.x, c.y, c.elevation)), c.want) << c.what;
  }
}

TEST_F(IlluminationTest, SunIsRecomputedAfterAMinute) {
  SetSun(-50);
  const SatState satellite = Satellite(7000, 0, 10);
  EXPECT_EQ(Illumination(state, t + 59.0L / 86400.0L, satellite), 'V');  // cached
  EXPECT_EQ(state.sunState.inertialX, 1.5e6L);
  // A minute later the Sun is computed for real (site 1, winter evening).
  const DayNumber later = t + 61.0L / 86400.0L;
  Illumination(state, later, satellite);
  EXPECT_EQ(state.satellites[0].track.lastRangeTime, later);
  EXPECT_NE(state.sunState.inertialX, 1.5e6L);
  EXPECT_LT(state.sunState.elevation, 0);  // 18:01 UTC in January at 50 N
}

TEST_F(IlluminationTest, RealIssPassAtDusk) {
  // Every verdict is one of the three letters, and a satellite below the
  // horizon is never 'V'.
  for (int minute = 0; minute < 24 * 60; minute += 7) {
    const DayNumber at = DayNumberOfDate(21, 1, 2018) + minute / 1440.0L;
    const SatState seen = ComputeState(state, at, 1, 1, true);
    const char v = Illumination(state, at, seen);
    ASSERT_TRUE(v == 'E' || v == 'V' || v == 'D');
    if (seen.elevation < 0) {
      EXPECT_NE(v, 'V');
    }
  }
}

}  // namespace
}  // namespace satwatch
