// Reading the SGP4 elements from the two lines of a set: every field at full
// precision, the exponent notation of B* and the second derivative, and the
// lines that cannot give the model its elements.

#include "elements/tle_sgp4.h"

#include <gtest/gtest.h>

#include <string>

#include "core/time_base.h"

namespace satwatch {
namespace {

// The ISS of data/elements/amateur.tle.
const std::string kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
// The tests below cut and splice these two lines at fixed character offsets, so each line must
// keep its exact column layout.
const std::string kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

// Line one's B* field " 38550-4" is read as a mantissa with an implied leading decimal point and a
// trailing power of ten, giving 0.38550e-4. The second-derivative field " 00000-0" gives zero.
TEST(TleSgp4, IssFieldsAtFullPrecision) {
  const auto e = ParseSgp4Elements(kIss1, kIss2);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->catalogNumber, 25544);
  // The epoch is compared exactly, so the parser must build the day number from the two-digit year
  // and the fractional day the same way EpochDayNumber does.
  EXPECT_EQ(e->epoch, EpochDayNumber(18, 20.89808844L));
  EXPECT_DOUBLE_EQ(e->meanMotionDot, 0.00002078);
  EXPECT_DOUBLE_EQ(e->meanMotionDdot, 0.0);
  EXPECT_DOUBLE_EQ(e->bstar, 0.38550e-4);
  EXPECT_DOUBLE_EQ(e->inclination, 51.6424);
  EXPECT_DOUBLE_EQ(e->raan, 32.9776);
  EXPECT_DOUBLE_EQ(e->eccentricity, 0.0003646);
  EXPECT_DOUBLE_EQ(e->argPerigee, 28.7227);
  EXPECT_DOUBLE_EQ(e->meanAnomaly, 39.5332);
  EXPECT_DOUBLE_EQ(e->meanMotion, 15.54190080);
}

TEST(TleSgp4, ExponentFieldsOfLineOne) {
  struct Case {
    const char* nddot;  // columns 45-52
    const char* bstar;  // columns 54-61
    double nddotValue, bstarValue;
  };
  // The cases cover a sign in the field's first column (minus or plus), a plus or minus exponent
  // including "+0" and "-0", and fields left blank.
  const Case cases[] = {
      {" 00000-0", " 28098-4", 0.0, 0.28098e-4},
      {" 81888-5", " 49949-3", 0.81888e-5, 0.49949e-3},
      {"-30915-6", " 18784-3", -0.30915e-6, 0.18784e-3},
      {" 00000-0", "-13525-3", 0.0, -0.13525e-3},
      {" 00000+0", " 13519-0", 0.0, 0.13519},
      {" 26967-3", "+10000-3", 0.26967e-3, 0.1e-3},
      {"        ", "        ", 0.0, 0.0},  // blank fields are zero
  };
  for (const Case& c : cases) {
    // The splice keeps columns 1-44, puts the 8-character second-derivative field in 45-52, a
    // space in 53 and B* in 54-61, then keeps the rest from column 62 on. For example, 44 + 8 + 1
    // + 8 = 61 characters, plus the last 8, gives a 69-character line again.
    const std::string line1 = kIss1.substr(0, 44) + c.nddot + " " + c.bstar + kIss1.substr(61);
    SCOPED_TRACE(line1);
    const auto e = ParseSgp4Elements(line1, kIss2);
    ASSERT_TRUE(e.has_value());
    EXPECT_DOUBLE_EQ(e->meanMotionDdot, c.nddotValue);
    EXPECT_DOUBLE_EQ(e->bstar, c.bstarValue);
  }
}

// Each case spoils one field the model needs, by cutting it short, blanking it or putting a
// non-digit in it. The parser must then return no elements at all.
TEST(TleSgp4, LinesWithoutUsableElementsGiveNothing) {
  const std::string line2 = kIss2;
  const std::string line1 = kIss1;
  const struct {
    std::string line1, line2;
  } cases[] = {
      {line1, line2.substr(0, 60)},                                   // mean motion cut off
      {line1, line2.substr(0, 26) + "       " + line2.substr(33)},    // no eccentricity
      {line1, line2.substr(0, 17) + "  3x.977" + line2.substr(25)},   // RAAN not a number
      {line1.substr(0, 30), line2},                                   // epoch day cut off
      {line1.substr(0, 53) + "  3x487-4" + line1.substr(62), line2},  // B* not a number
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParseSgp4Elements(c.line1, c.line2).has_value()) << c.line1 << "\n" << c.line2;
  }
}

// A table entry carries no B* of its own, so the result's B* is 0 unless the caller passes one as
// the second argument.
TEST(TleSgp4, TableEntryElements) {
  ElementSet entry;
  entry.catalogNumber = 7530;
  entry.epoch = EpochDayNumber(18, 20.5L);
  entry.decayRate = -3.1e-07L;
  entry.inclination = 101.7L;
  entry.raan = 10.5L;
  entry.eccentricity = 0.0012L;
  entry.argPerigee = 200.25L;
  entry.meanAnomaly = 159.75L;
  entry.meanMotion = 12.53L;
  const Sgp4Elements e = Sgp4ElementsOf(entry);
  EXPECT_EQ(e.bstar, 0.0);
  EXPECT_EQ(e.catalogNumber, 7530);
  EXPECT_EQ(e.epoch, entry.epoch);
  EXPECT_DOUBLE_EQ(e.inclination, 101.7);
  EXPECT_DOUBLE_EQ(e.raan, 10.5);
  EXPECT_DOUBLE_EQ(e.eccentricity, 0.0012);
  EXPECT_DOUBLE_EQ(e.argPerigee, 200.25);
  EXPECT_DOUBLE_EQ(e.meanAnomaly, 159.75);
  EXPECT_DOUBLE_EQ(e.meanMotion, 12.53);
  EXPECT_EQ(Sgp4ElementsOf(entry, 0.38550e-4).bstar, 0.38550e-4);
}

}  // namespace
}  // namespace satwatch
