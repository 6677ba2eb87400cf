// The software function set computes in double precision where that keeps
// every result of the model within 1e-9 degrees and 1e-6 km of the extended
// (80-bit) library functions. Two yardsticks:
// - states recorded from the extended-precision model (both sets) before the
//   double-precision functions came in (tests/data/kepler/README.md), for
//   near-Earth, high and deep orbits and the Sun, decades from their epochs;
// - the extended library functions themselves (kExtendedMathFunctions), for
//   every set of the sample element files at instants from 1990 to 2090.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_fixtures.h"
#include "core/locator.h"
#include "core/math_functions.h"
#include "core/observer.h"
#include "core/time_base.h"

namespace satwatch {
namespace {

constexpr Real kDegreesBound = 1e-9L;
constexpr Real kKilometresBound = 1e-6L;

// Difference of two angles in degrees, over the wrap at 360 (or 180).
Real AngleDifference(Real a, Real b) {
  Real d = std::fmod(a - b, 360.0L);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

// The states compared, field by field, with their bounds.
void ExpectClose(const SatState& got, const SatState& want, const std::string& what) {
  EXPECT_EQ(got.orbitNumber, want.orbitNumber) << what;
  EXPECT_EQ(got.phase, want.phase) << what;
  const struct {
    const char* name;
    Real got, want;
    bool angle;
  } fields[] = {
      {"azimuth", got.azimuth, want.azimuth, true},
      {"elevation", got.elevation, want.elevation, true},
      {"subLongitude", got.subLongitude, want.subLongitude, true},
      {"subLatitude", got.subLatitude, want.subLatitude, true},
      {"range", got.range, want.range, false},
      {"height", got.height, want.height, false},
      {"inertialX", got.inertialX, want.inertialX, false},
      {"inertialY", got.inertialY, want.inertialY, false},
      {"inertialZ", got.inertialZ, want.inertialZ, false},
  };
  for (const auto& f : fields) {
    const Real difference = f.angle ? AngleDifference(f.got, f.want) : std::fabs(f.got - f.want);
    EXPECT_LE(difference, f.angle ? kDegreesBound : kKilometresBound)
        << what << " " << f.name << ": " << static_cast<double>(f.got) << " against "
        << static_cast<double>(f.want);
  }
}

ObserverSite SiteAt(const MathFunctions& math, const char* locator, Real heightMetres) {
  ObserverSite site;
  const GeoPosition position = LocatorToPosition(locator);
  site.longitude = position.longitude;
  site.latitude = position.latitude;
  site.height = heightMetres;
  PrepareSite(math, site);
  return site;
}

// ---------------------------------------------------------------------------
// Recorded states.

struct NamedSet {
  std::string key;
  ElementSet set;
};

// Sets by catalogue number from the sample files: a LEO, a polar LEO, a
// Molniya (e = 0.7), a GPS (12 hours), a geostationary satellite.
std::vector<NamedSet> RecordedSets() {
  std::vector<NamedSet> out;
  out.push_back({"ISS", TestIssEntry()});
  out.push_back({"SUN", SunEntry()});
  const long wanted[] = {7530, 20442};
  for (const auto& el : SampleSets("amateur.tle")) {
    for (long catalog : wanted) {
      if (el.catalog == catalog) out.push_back({std::to_string(catalog), ElementSetOf(el)});
    }
  }
  for (const auto& el : SampleSets("all.tle")) {
    if (el.name.rfind("MOLNIYA 1-53", 0) == 0 || el.name.rfind("GOES 16", 0) == 0 ||
        el.name.rfind("GPS BIIR-10", 0) == 0) {
      out.push_back({std::to_string(el.catalog), ElementSetOf(el)});
    }
  }
  return out;
}

struct NamedInstant {
  const char* key;
  DayNumber t;
};

// From decades before the sample epochs (January 2018) to decades after.
std::vector<NamedInstant> RecordedInstants() {
  return {
      {"1979-03-01T06:00:00", DayNumberOfDate(1, 3, 1979) + 0.25L},
      {"1995-11-20T23:59:30", DayNumberOfDate(20, 11, 1995) + 86370.0L / 86400.0L},
      {"2018-01-21T18:00:00", DayNumberOfDate(21, 1, 2018) + 0.75L},
      {"2018-02-03T04:12:07", DayNumberOfDate(3, 2, 2018) + (4 * 3600 + 12 * 60 + 7) / 86400.0L},
      {"2047-07-15T13:21:00", DayNumberOfDate(15, 7, 2047) + (13 * 60 + 21) / 1440.0L},
      {"2098-12-30T02:00:00", DayNumberOfDate(30, 12, 2098) + 2.0L / 24.0L},
  };
}

struct NamedSite {
  const char* key;
  const char* locator;
  Real height;
};

constexpr NamedSite kRecordedSites[] = {{"JO50SE", "JO50SE", 500}, {"QF22LE", "QF22LE", 30}};

struct NamedSetOfFunctions {
  const char* key;
  const MathFunctions& math;
};

std::vector<NamedSetOfFunctions> RecordedFunctionSets() {
  return {{"software", kSoftwareMathFunctions}, {"coprocessor", CoprocessorMathFunctions()}};
}

std::string RecordKey(const std::string& set, const char* instant, const char* site,
                      const char* functions) {
  return set + " " + instant + " " + site + " " + functions;
}

const char* const kRecordFile = "/tests/data/kepler/recorded_states.txt";

// Prints the table of recorded_states.txt from the model as it stands:
//   build-test/tests/test_core --gtest_also_run_disabled_tests
//     --gtest_filter=ModelPrecision.DISABLED_RecordStates
TEST(ModelPrecision, DISABLED_RecordStates) {
  for (const NamedSetOfFunctions& functions : RecordedFunctionSets()) {
    for (const NamedSite& where : kRecordedSites) {
      const ObserverSite site = SiteAt(functions.math, where.locator, where.height);
      for (const NamedSet& named : RecordedSets()) {
        for (const NamedInstant& when : RecordedInstants()) {
          const SatState s = StateSeenFrom(functions.math, named.set, site, when.t);
          std::printf(
              "%s %.0Lf %.0Lf %.21Lg %.21Lg %.21Lg %.21Lg %.21Lg %.21Lg %.21Lg %.21Lg %.21Lg\n",
              RecordKey(named.key, when.key, where.key, functions.key).c_str(), s.orbitNumber,
              s.phase, s.azimuth, s.elevation, s.range, s.height, s.subLongitude, s.subLatitude,
              s.inertialX, s.inertialY, s.inertialZ);
        }
      }
    }
  }
}

std::map<std::string, SatState> ReadRecordedStates() {
  std::ifstream in(std::string(SATWATCH_SOURCE_DIR) + kRecordFile);
  std::map<std::string, SatState> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string set, instant, site, functions;
    SatState s;
    fields >> set >> instant >> site >> functions >> s.orbitNumber >> s.phase >> s.azimuth >>
        s.elevation >> s.range >> s.height >> s.subLongitude >> s.subLatitude >> s.inertialX >>
        s.inertialY >> s.inertialZ;
    if (fields) out[set + " " + instant + " " + site + " " + functions] = s;
  }
  return out;
}

TEST(ModelPrecision, StatesStayWithinTheBoundsOfTheRecordedExtendedModel) {
  const std::map<std::string, SatState> recorded = ReadRecordedStates();
  const std::vector<NamedSet> sets = RecordedSets();
  ASSERT_EQ(sets.size(), 7u);
  int compared = 0;
  for (const NamedSetOfFunctions& functions : RecordedFunctionSets()) {
    for (const NamedSite& where : kRecordedSites) {
      const ObserverSite site = SiteAt(functions.math, where.locator, where.height);
      for (const NamedSet& named : sets) {
        for (const NamedInstant& when : RecordedInstants()) {
          const std::string key = RecordKey(named.key, when.key, where.key, functions.key);
          const auto found = recorded.find(key);
          if (found == recorded.end()) {
            ADD_FAILURE() << "no recorded state for " << key;
            continue;
          }
          ExpectClose(StateSeenFrom(functions.math, named.set, site, when.t), found->second, key);
          ++compared;
        }
      }
    }
  }
  EXPECT_EQ(compared, static_cast<int>(recorded.size()));  // every recorded line was used
}

// ---------------------------------------------------------------------------
// Every sample set against the extended library functions.

TEST(ModelPrecision, SoftwareSetStaysWithinTheBoundsOfTheExtendedFunctionsForEverySampleSet) {
  std::vector<ElementSet> sets;
  for (const char* file : {"amateur.tle", "all.tle"}) {
    for (const auto& el : SampleSets(file)) sets.push_back(ElementSetOf(el));
  }
  sets.push_back(SunEntry());
  ASSERT_GT(sets.size(), 1000u);
  const ObserverSite fast = SiteAt(kSoftwareMathFunctions, "JO50SE", 500);
  const ObserverSite exact = SiteAt(kExtendedMathFunctions, "JO50SE", 500);
  const DayNumber instants[] = {DayNumberOfDate(2, 1, 1990) + 0.3L,
                                DayNumberOfDate(21, 1, 2018) + 0.75L,
                                DayNumberOfDate(17, 9, 2090) + 0.61L};
  for (const ElementSet& set : sets) {
    for (DayNumber t : instants) {
      const SatState exactState = StateSeenFrom(kExtendedMathFunctions, set, exact, t);
      // Decades of a large decay rate put a few sets inside the Earth, their
      // node turned by some 1e10 degrees: there one unit in the last place of
      // the cosine of the inclination moves it by more than 1e-9 degrees, and
      // the pass search calls the set decayed whatever the digits.
      if (exactState.height < 0) continue;
      const std::string what = set.name + " " + std::to_string(set.catalogNumber) + " at day " +
                               std::to_string(static_cast<double>(t));
      const SatState state = StateSeenFrom(kSoftwareMathFunctions, set, fast, t);
      ExpectClose(state, exactState, what);
      // The pass search's lean sample gives the very same numbers.
      const ElevationAndHeight sample =
          ElevationAndHeightSeenFrom(kSoftwareMathFunctions, set, fast, t);
      EXPECT_EQ(sample.elevation, state.elevation) << what;
      EXPECT_EQ(sample.height, state.height) << what;
    }
  }
}

}  // namespace
}  // namespace satwatch
