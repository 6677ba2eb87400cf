// The SGP4/SDP4 model against an independent implementation, python3-sgp4 of
// Debian, on the January 2018 sets of data/elements (the demo's element file
// holds the amateur ones): TEME states at fixed minutes from the epoch and at
// the demo time given as a day number. The reference numbers and the script
// that makes them are in tests/data/sgp4/.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "core/sgp4.h"
#include "core/sgp4_earth.h"
#include "elements/tle_sgp4.h"

namespace satwatch {
namespace {

const std::string kSourceDir = SATWATCH_SOURCE_DIR;

constexpr double kPositionTolerance = 1e-3;  // km
constexpr double kVelocityTolerance = 1e-6;  // km/s

// Line 1 and line 2 of every set in a three-line file, by catalogue number.
void ReadSets(const std::string& path, std::map<int, std::pair<std::string, std::string>>& sets) {
  std::ifstream in(path);
  std::string name, line1, line2;
  while (std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2))
    sets.emplace(std::stoi(line1.substr(2, 5)), std::make_pair(line1, line2));
}

TEST(Sgp4Reference, AgreesWithPythonSgp4OnTheJanuary2018Sets) {
  std::map<int, std::pair<std::string, std::string>> sets;
  ReadSets(kSourceDir + "/data/elements/amateur.tle", sets);
  ReadSets(kSourceDir + "/data/elements/all.tle", sets);
  std::ifstream in(kSourceDir + "/tests/data/sgp4/python_reference.txt");
  ASSERT_TRUE(in.good());

  int rows = 0, deepSpaceRows = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, word;
    int catalog = 0;
    long double time = 0;
    fields >> kind >> catalog >> time >> word;
    SCOPED_TRACE(line);
    ASSERT_EQ(sets.count(catalog), 1u);
    const auto elements = ParseSgp4Elements(sets[catalog].first, sets[catalog].second);
    ASSERT_TRUE(elements.has_value());
    const Sgp4Model model = Sgp4Init(*elements);
    ASSERT_EQ(model.error, Sgp4Error::kNone);
    const double minutes = kind == "M" ? static_cast<double>(time)
                                       : static_cast<double>((time - elements->epoch) * 1440.0L);
    const Sgp4Result got = Sgp4Propagate(model, minutes);

    if (word == "error") {
      int code = 0;
      fields >> code;
      EXPECT_EQ(static_cast<int>(got.error), code);
      continue;
    }
    double expected[6];
    expected[0] = std::stod(word);
    for (int k = 1; k < 6; ++k) fields >> expected[k];
    ASSERT_EQ(got.error, Sgp4Error::kNone);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(got.teme.position[k], expected[k], kPositionTolerance) << "position " << k;
      EXPECT_NEAR(got.teme.velocity[k], expected[3 + k], kVelocityTolerance) << "velocity " << k;
    }
    ++rows;
    if (model.deepSpace) ++deepSpaceRows;
  }
  // The file must really have exercised both branches of the model.
  EXPECT_GT(rows, 600);
  EXPECT_GT(deepSpaceRows, 20);
}

// The Earth-fixed frame: the sidereal angle against the IAU 1982 expression
// in degrees (Astronomical Almanac), and the frame's rotation of a state.
TEST(Sgp4EarthFixed, SiderealAngleAndFrameRotation) {
  // 2000-01-01 12:00 (the expression's origin), 1978-01-01 00:00, the demo
  // time 2018-01-21 18:00 and 2030-06-30 06:00.
  const DayNumber times[] = {8036.5L, 1.0L, 14631.75L, 19172.25L};
  for (const DayNumber t : times) {
    const double d = static_cast<double>(t - 8036.5L);
    const double c = d / 36525.0;
    const double expected =
        280.46061837 + 360.98564736629 * d + 0.000387933 * c * c - c * c * c / 38710000.0;
    const double got = static_cast<double>(GreenwichMeanSiderealAngle(t)) * 180.0 / M_PI;
    EXPECT_NEAR(std::remainder(got - expected, 360.0), 0.0, 1e-7) << static_cast<double>(t);
    EXPECT_GE(got, 0.0);
    EXPECT_LT(got, 360.0);
  }

  // A point on the TEME x axis, at rest in TEME, seen in the rotating frame:
  // longitude minus the sidereal angle, and moving west at the Earth's rate.
  TemeState teme;
  teme.position = {7000.0, 0.0, 100.0};
  const DayNumber t = 14631.75L;
  const EarthFixedState fixed = TemeToEarthFixed(teme, t);
  const Real g = GreenwichMeanSiderealAngle(t);
  EXPECT_NEAR(static_cast<double>(fixed.position.x), 7000.0 * std::cos(static_cast<double>(g)),
              1e-9);
  EXPECT_NEAR(static_cast<double>(fixed.position.y), -7000.0 * std::sin(static_cast<double>(g)),
              1e-9);
  EXPECT_EQ(fixed.position.z, 100.0L);
  const Real speed = std::hypot(fixed.velocity.x, fixed.velocity.y);
  EXPECT_NEAR(static_cast<double>(speed), 7000.0 * 7.29211514670698e-5, 1e-12);
  // West: the velocity turns the position clockwise seen from the north.
  EXPECT_LT(fixed.position.x * fixed.velocity.y - fixed.position.y * fixed.velocity.x, 0.0L);
}

}  // namespace
}  // namespace satwatch
