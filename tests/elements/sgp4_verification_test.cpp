// The SGP4/SDP4 model against the verification cases published with
// "Revisiting Spacetrack Report #3" (AIAA 2006-6753): every case's TEME
// position and velocity at every listed time, and the error codes of the
// cases that decay or fail (tests/data/sgp4/README.md).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/sgp4.h"
#include "elements/tle_sgp4.h"

namespace satwatch {
namespace {

const std::string kDataDir = std::string(SATWATCH_SOURCE_DIR) + "/tests/data/sgp4/";

constexpr double kPositionTolerance = 1e-3;  // km: 1 m
constexpr double kVelocityTolerance = 1e-6;  // km/s: 1 mm/s

struct VerificationCase {
  std::string line1, line2;
  double start = 0, stop = 0, step = 0;
};

struct ExpectedRow {
  double minutes = 0;
  double r[3] = {}, v[3] = {};
};

struct ExpectedBlock {
  int catalogNumber = 0;
  std::vector<ExpectedRow> rows;
};

std::vector<VerificationCase> ReadCases() {
  std::ifstream in(kDataDir + "SGP4-VER.TLE");
  std::vector<VerificationCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '1') {
      cases.push_back({line, "", 0, 0, 0});
    } else if (line[0] == '2' && !cases.empty()) {
      cases.back().line2 = line.substr(0, 69);
      std::istringstream run(line.substr(69));
      run >> cases.back().start >> cases.back().stop >> cases.back().step;
    }
  }
  return cases;
}

std::vector<ExpectedBlock> ReadExpected() {
  std::ifstream in(kDataDir + "tcppver.out");
  std::vector<ExpectedBlock> blocks;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    if (line.find("xx") != std::string::npos) {
      blocks.push_back({});
      fields >> blocks.back().catalogNumber;
      continue;
    }
    ExpectedRow row;
    fields >> row.minutes >> row.r[0] >> row.r[1] >> row.r[2] >> row.v[0] >> row.v[1] >> row.v[2];
    if (fields && !blocks.empty()) blocks.back().rows.push_back(row);
  }
  return blocks;
}

// Cases whose run ends in an error: the first time of the run the model
// refuses, and the code. The reference run stops there, so the expected rows
// end one step earlier (an error at 0 leaves no valid rows).
struct ExpectedError {
  int catalogNumber;
  double minutes;
  Sgp4Error error;
};
const ExpectedError kExpectedErrors[] = {
    {22312, 494.2028672, Sgp4Error::kMeanEccentricity},  // decayed 2006-04-04
    {28350, 1560.0, Sgp4Error::kMeanEccentricity},       // perigee 127 km
    {28872, 55.0, Sgp4Error::kDecayed},                  // sub-orbital, lost in 50 minutes
    {29141, 440.0, Sgp4Error::kDecayed},                 // last stage of decay
    {33333, 25.0, Sgp4Error::kSemiLatusRectum},
    {33334, 0.0, Sgp4Error::kPerturbedEccentricity},  // mean motion of 1e-5 rev/day
    {20413, 1844345.0, Sgp4Error::kDecayed},          // 3.5 years after a 1.4-year orbit's epoch
};

const ExpectedError* ErrorOf(const VerificationCase& c, int catalogNumber) {
  for (const ExpectedError& e : kExpectedErrors)
    if (e.catalogNumber == catalogNumber && e.minutes >= c.start && e.minutes <= c.stop) return &e;
  return nullptr;
}

TEST(Sgp4Verification, EveryCaseAtEveryListedTime) {
  const std::vector<VerificationCase> cases = ReadCases();
  const std::vector<ExpectedBlock> blocks = ReadExpected();
  ASSERT_EQ(cases.size(), 33u);
  ASSERT_EQ(blocks.size(), cases.size());

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const VerificationCase& c = cases[i];
    const ExpectedBlock& block = blocks[i];
    const auto elements = ParseSgp4Elements(c.line1, c.line2);
    ASSERT_TRUE(elements.has_value()) << c.line1;
    ASSERT_EQ(elements->catalogNumber, block.catalogNumber);
    SCOPED_TRACE("catalogue number " + std::to_string(block.catalogNumber));

    const Sgp4Model model = Sgp4Init(*elements);
    const ExpectedError* error = ErrorOf(c, block.catalogNumber);
    if (error && error->minutes == 0.0) {
      EXPECT_EQ(model.error, error->error);
      EXPECT_EQ(Sgp4Propagate(model, c.stop).error, error->error);
      continue;
    }
    ASSERT_EQ(model.error, Sgp4Error::kNone);

    // The rows are the run in order, so the resonance state is carried along
    // as a tracker would; the first row (the epoch) starts it afresh.
    Sgp4Resonance resonance;
    for (const ExpectedRow& row : block.rows) {
      const Sgp4Result got = Sgp4Propagate(model, row.minutes, &resonance);
      SCOPED_TRACE("minutes " + std::to_string(row.minutes));
      ASSERT_EQ(got.error, Sgp4Error::kNone);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got.teme.position[k], row.r[k], kPositionTolerance) << "position " << k;
        EXPECT_NEAR(got.teme.velocity[k], row.v[k], kVelocityTolerance) << "velocity " << k;
      }
      // Without the carried state the integrator starts at the epoch and
      // must arrive at the same numbers.
      const Sgp4Result fresh = Sgp4Propagate(model, row.minutes);
      EXPECT_EQ(fresh.teme.position, got.teme.position);
    }

    // The run ends at its stop time or one step before the expected error.
    const double last = block.rows.back().minutes;
    if (error) {
      EXPECT_NEAR(last + c.step, error->minutes, 1e-6);
      EXPECT_EQ(Sgp4Propagate(model, error->minutes).error, error->error);
    } else {
      EXPECT_GT(last + c.step, c.stop);
    }
  }
}

}  // namespace
}  // namespace satwatch
