#include "radio/doppler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "radio/transponder.h"
#include "sample_transponders.h"

namespace satwatch {
namespace {

TEST(Doppler, ShiftAgreesWithTheRangeRateFormula) {
  // 100 MHz at +5 km/s is heard about 1.67 kHz lower.
  EXPECT_EQ(HeardOnGround(100'000'000, 5.0L), 100'000'000 - 1668);
  EXPECT_EQ(HeardOnGround(100'000'000, -5.0L), 100'000'000 + 1668);
  // The ground sends higher to a receding satellite.
  EXPECT_GT(SentFromGround(145'900'000, 5.0L), 145'900'000);
  EXPECT_EQ(HeardOnGround(435'000'000, 0), 435'000'000);
}

// Over a pass the satellite's frequencies stay where the user put them while
// the ground's frequencies move, for both kinds of transponder.
TEST(Doppler, SatelliteFrequencyHeldWhileLinksMove) {
  for (const bool inverting : {false, true}) {
    SCOPED_TRACE(inverting ? "inverting" : "non-inverting");
    Transponder t = LinearTransponder(inverting);
    t.downlinkOffset = 70;
    t.uplinkOffset = -120;
    const Hertz point = 435'820'000;
    Hertz firstDown = 0, lastDown = 0, firstUp = 0, lastUp = 0;
    for (Real rate = -7.0L; rate <= 7.0L; rate += 0.25L) {
      const DopplerNumbers n = ComputeDopplerNumbers(t, point, rate);
      EXPECT_EQ(n.downlinkOnSatellite, point);
      ASSERT_TRUE(n.uplink && n.uplinkOnSatellite);
      // What the satellite sends and hears, worked back from the dials.
      const Real factor = ReceptionFactor(rate);
      const Real sentBySatellite = static_cast<Real>(n.downlink - t.downlinkOffset) / factor;
      const Real heardBySatellite = static_cast<Real>(*n.uplink - t.uplinkOffset) * factor;
      EXPECT_LE(std::fabs(sentBySatellite - point), 1.0L);
      EXPECT_LE(std::fabs(heardBySatellite - *n.uplinkOnSatellite), 1.0L);
      EXPECT_EQ(*n.uplinkOnSatellite, inverting ? 145'980'000 : 145'920'000);
      if (rate == -7.0L) {
        firstDown = n.downlink;
        firstUp = *n.uplink;
      }
      lastDown = n.downlink;
      lastUp = *n.uplink;
    }
    // Approaching (negative rate) is heard high, receding low: about 20 kHz
    // of sweep at 435 MHz, about 6.8 kHz at 146 MHz.
    EXPECT_GT(firstDown - lastDown, 20'000);
    EXPECT_GT(lastUp - firstUp, 6'000);
  }
}

TEST(Doppler, UplinkFollowsThePassbandPoint) {
  const Transponder normal = LinearTransponder(false);
  const Transponder inverted = LinearTransponder(true);
  struct Case {
    Hertz down, normalUp, invertedUp;
  };
  const Case cases[] = {{435'800'000, 145'900'000, 146'000'000},
                        {435'810'000, 145'910'000, 145'990'000},
                        {435'900'000, 146'000'000, 145'900'000}};
  for (const Case& c : cases) {
    EXPECT_EQ(UplinkForDownlink(normal, c.down), c.normalUp);
    EXPECT_EQ(UplinkForDownlink(inverted, c.down), c.invertedUp);
  }
  Transponder beacon;
  beacon.downlinkLow = beacon.downlinkHigh = 145'975'000;
  const DopplerNumbers n = ComputeDopplerNumbers(beacon, PassbandCentre(beacon), 3.0L);
  EXPECT_FALSE(n.uplink);
  EXPECT_EQ(n.downlink, HeardOnGround(145'975'000, 3.0L));
}

TEST(Doppler, DialWorkedBackToThePassbandPoint) {
  Transponder t = LinearTransponder(true);
  t.downlinkOffset = 50;
  for (const Real rate : {-6.5L, -1.0L, 0.0L, 2.0L, 6.9L}) {
    for (const Hertz point : {435'800'000, 435'833'333, 435'900'000}) {
      const DopplerNumbers n = ComputeDopplerNumbers(t, point, rate);
      EXPECT_LE(std::llabs(PassbandPointForDial(t, n.downlink, rate) - point), 1);
    }
  }
  // A dial beyond the passband stops at its edge.
  EXPECT_EQ(PassbandPointForDial(t, 436'500'000, 0), 435'900'000);
}

}  // namespace
}  // namespace satwatch
