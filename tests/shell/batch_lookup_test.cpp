// What the batch commands make of their words: the satellite a name, a word
// or a number names in the 700 sets of all.tle, and the observer of --site.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "config/read_reporter.h"
#include "elements/element_file.h"
#include "elements/element_format.h"
#include "platform/heap.h"
#include "shell/batch/satellite_lookup.h"
#include "shell/batch/site_argument.h"
#include "state/program_files.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

std::string ReadAllTle() {
  std::ifstream in(std::string(SATWATCH_SOURCE_DIR) + "/data/elements/all.tle", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SatelliteLookUp, NumberNameLineStartAndWordInThatOrder) {
  Heap heap;
  ProgramState state;
  const ElementFileResult read = ReadElementText(state, heap, ReadAllTle(), SilentReporter());
  ASSERT_EQ(read.problem, std::nullopt);
  // The table holds 700 of the 979 sets; the rest are only counted.
  EXPECT_EQ(read.unread, 979 - 700);

  struct Case {
    const char* word;
    int catalogNumber;  // 0: none found
    std::size_t candidates;
  } cases[] = {
      {"27607", 27607, 1},
      {"SAUDISAT 1C (SO-50)", 27607, 1},  // the name line, longer than the table name
      {"saudisat 1c (so", 27607, 1},      // a start of the name line
      {"so-50", 27607, 1},                // a word of it
      {"ao-7", 7530, 1},                  // a word, not the start of AO-73
      {"iss", 25544, 1},                  // SWISSCUBE holds ISS, but not at the start
      {"FLOCK 3P-1", 0, 1},               // exact, though FLOCK 3P-13 starts the same
      {"COSMOS 2", 0, 18},                // ambiguous
      {"FLOCK", 0, 141},
      {"NOSUCHSAT", 0, 0},
      {"99998", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const SatelliteLookUp found = LookUpSatellite(state.satellites, c.word);
    EXPECT_EQ(found.candidates.size(), c.candidates);
    if (c.candidates == 1) {
      ASSERT_GT(found.index, 0);
      if (c.catalogNumber != 0) {
        EXPECT_EQ(state.satellites[found.index].catalogNumber, c.catalogNumber);
      } else {
        EXPECT_EQ(state.satellites[found.index].nameLine, c.word);
      }
    } else {
      EXPECT_EQ(found.index, 0);
    }
  }
  const SatelliteLookUp so50 = LookUpSatellite(state.satellites, "so-50");
  EXPECT_EQ(CandidateText(state.satellites[so50.index]), "SAUDISAT 1C (SO-50) (27607)");
}

TEST(SatelliteLookUp, Alpha5CatalogueNumbersInBothForms) {
  std::string line1 = "1 A0001U 18004W   18018.51595029  .00001511  00000-0  68861-4 0  999";
  std::string line2 = "2 A0001  97.5551  80.6663 0008481 259.7977 100.2303 15.22215149  946";
  line1 += CheckDigit(line1);
  line2 += CheckDigit(line2);
  Heap heap;
  ProgramState state;
  const ElementFileResult read =
      ReadElementText(state, heap, "FAR BEYOND\n" + line1 + "\n" + line2 + "\n", SilentReporter());
  ASSERT_EQ(read.problem, std::nullopt);
  ASSERT_EQ(state.satellites.count, 1);
  EXPECT_EQ(state.satellites[1].catalogNumber, 100001);
  for (const char* word : {"A0001", "a0001", "100001", " 100001 "})
    EXPECT_EQ(LookUpSatellite(state.satellites, word).index, 1) << word;
  for (const char* word : {"A0002", "100002", "I0001"})
    EXPECT_EQ(LookUpSatellite(state.satellites, word).index, 0) << word;
}

TEST(SiteArgument, LocatorsAndCoordinates) {
  struct Case {
    const char* value;
    double latitude, longitude;
    double height;  // NAN: none given
    const char* locator;
  } cases[] = {
      {"jo50se", 50.0 + 1.0 / 6.0, 11.5, NAN, "JO50SE"},  // the south-west corner
      {"JO50", 50.5, 11.0, NAN, "JO50MM"},                // the middle of the square
      {"48.1,11.6,520", 48.1, 11.6, 520, "JN58TC"},
      {" -33.9 , 18.4 ", -33.9, 18.4, NAN, "JF96EC"},
      {"-90,-180,0", -90, -180, 0, "AA00AA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string error;
    const auto site = ParseSiteArgument("--site", c.value, error);
    ASSERT_TRUE(site) << error;
    EXPECT_NEAR(static_cast<double>(site->latitude), c.latitude, 1e-9);
    EXPECT_NEAR(static_cast<double>(site->longitude), c.longitude, 1e-9);
    EXPECT_EQ(site->height.has_value(), !std::isnan(c.height));
    if (site->height) {
      EXPECT_EQ(static_cast<double>(*site->height), c.height);
    }
    EXPECT_EQ(site->locator, c.locator);
  }
}

TEST(SiteArgument, AnythingElseIsRefusedWithItsReason) {
  struct Case {
    const char* value;
    const char* reason;
  } cases[] = {
      {"1", "neither a locator"},
      {"2", "neither a locator"},
      {"ZZ99ZZ", "neither a locator"},
      {"JO50S", "neither a locator"},
      {"", "neither a locator"},
      {"48.1", "neither a locator"},
      {"48.1,", "not LAT,LON"},
      {"48.1,east", "not LAT,LON"},
      {"1,2,3,4", "not LAT,LON"},
      {"48.1,11.6,high", "not LAT,LON"},
      {"91,0", "latitude"},
      {"0,180.5", "longitude"},
      {"0,0,1e9", "height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string error;
    EXPECT_FALSE(ParseSiteArgument("--site", c.value, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(error.starts_with("--site: \"")) << error;
  }
}

}  // namespace
}  // namespace satwatch
