// satwatch doppler and satwatch state run as programs on the demo directory:
// over a whole pass the corrected frequencies agree with the range rate that
// `satwatch state` reports for the same instant, to 1 Hz; and the JSON import
// of a small hand-made transmitter list lands in TRANSPONDERS.DAT.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "common/run_binary.h"
#include "e2e/tmux_session.h"
#include "radio/doppler.h"
#include "radio/json_value.h"
#include "radio/transponder_file.h"

namespace satwatch {
namespace {

std::filesystem::path DemoDirectory() {
  return std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo";
}

// Records a failure without stopping the test when the run exits non-zero or its output is not
// JSON, and then hands back a default-constructed value so that the caller's later checks report
// what is missing.
JsonValue ParsedOutput(const CommandRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  JsonParse parsed = ParseJson(run.out);
  EXPECT_TRUE(parsed.value) << parsed.error << "\n" << run.out;
  return parsed.value.value_or(JsonValue{});
}

// A missing member, or a member that is not a number, adds a failure and yields 0, so one run
// reports every bad key instead of stopping at the first.
double Number(const JsonValue& object, const char* key) {
  const JsonValue* member = object.Member(key);
  const double* number = member ? member->Number() : nullptr;
  if (!number) {
    ADD_FAILURE() << "no number " << key;
    return 0;
  }
  return *number;
}

// FO-29's evening pass over the demo site, AOS 20:09:47, LOS 20:24:49, once
// a minute, for its inverting linear transponder and its beacon.
TEST(DopplerCommand, WholePassAgreesWithTheStateCommandsRangeRate) {
  // Transponder 1 is the linear one, with an uplink. Transponder 2 is the beacon, whose rows must
  // carry a null uplink.
  for (const int transponder : {1, 2}) {
    SCOPED_TRACE("transponder " + std::to_string(transponder));
    const JsonValue doppler =
        ParsedOutput(RunSatwatch(DemoDirectory(),
                                 "doppler FO-29 --from 2018-01-21T20:09:00Z --minutes 17 "
                                 "--step 60 --json --transponder " +
                                     std::to_string(transponder)));
    const JsonValue* rows = doppler.Member("rows");
    ASSERT_TRUE(rows && rows->Array());
    // From 20:09:00 over 17 minutes at 60 s steps, with both ends included: 17 / 1 + 1 = 18 rows.
    ASSERT_EQ(rows->Array()->size(), 18u);
    const JsonValue& about = *doppler.Member("transponder");
    // The frequency at the satellite before any Doppler shift, which each row's downlink is
    // checked against.
    const auto point = static_cast<Hertz>(Number(about, "downlinkOnSatellite"));
    int above = 0;
    for (const JsonValue& row : *rows->Array()) {
      const std::string time = *row.Member("time")->String();
      SCOPED_TRACE(time);
      // With AOS 20:09:47 and LOS 20:24:49, the rows from 20:10 to 20:24 (15 of them) lie above
      // the horizon. The check below asks for at least 14.
      if (Number(row, "elevation") >= 0) ++above;
      // A separate state run for each row's own time string, so that both programs are compared at
      // exactly the same instant.
      const JsonValue state = ParsedOutput(RunSatwatch(
          DemoDirectory(),
          "state FO-29 --json --at " + time + " --transponder " + std::to_string(transponder)));
      const double rate = Number(state, "rangeRate");
      // Exact equality, because both commands must arrive at the same range rate, not merely close
      // ones.
      EXPECT_EQ(Number(row, "rangeRate"), rate);
      const JsonValue& numbers = (*state.Member("transponders")->Array()).at(0);
      EXPECT_EQ(Number(numbers, "downlink"), Number(row, "downlink"));
      // From the rate the state command printed, computed here.
      const double factor = 1.0 - rate / 299792.458;
      EXPECT_LE(std::fabs(point * factor - Number(row, "downlink")), 1.0);
      if (transponder == 1) {
        const double up = Number(about, "uplinkOnSatellite");
        // The uplink is divided rather than multiplied: while the satellite recedes the ground
        // must send higher so that the satellite hears its nominal frequency.
        EXPECT_LE(std::fabs(up / factor - Number(row, "uplink")), 1.0);
        EXPECT_EQ(Number(numbers, "uplink"), Number(row, "uplink"));
      } else {
        EXPECT_TRUE(row.Member("uplink")->IsNull());
      }
    }
    EXPECT_GE(above, 14) << "the rows cover the pass";
  }
}

TEST(DopplerCommand, NamesWhatItCannotDo) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  // In order: a missing step, a zero step, an index beyond FO-29's two transponders, and a
  // satellite with no transponder at all.
  const Case cases[] = {
      {"doppler FO-29 --from 2018-01-21T20:09:00Z --minutes 5", "--step"},
      {"doppler FO-29 --from 2018-01-21T20:09:00Z --minutes 5 --step 0", "--step"},
      {"doppler FO-29 --from 2018-01-21T20:09:00Z --minutes 5 --step 60 --transponder 3",
       "has 2 transponder"},
      {"doppler UO-11 --from 2018-01-21T20:09:00Z --minutes 5 --step 60", "no transponder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandRun run = RunSatwatch(DemoDirectory(), c.arguments);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(TranspondersCommand, ImportsAHandMadeList) {
  // The import rewrites TRANSPONDERS.DAT, so it runs on a throwaway copy of the demo data.
  const std::filesystem::path dir = CopyToTemporaryDirectory(DemoDirectory());
  const std::filesystem::path list = dir / "transmitters.json";
  // The second entry's 500 GHz downlink must be refused while the first entry is still imported.
  std::ofstream(list) << R"([
    {"description": "Mode V/U (J) Linear", "alive": true, "uplink_low": 145900000,
     "uplink_high": 146000000, "downlink_low": 435800000, "downlink_high": 435900000,
     "mode": "USB", "uplink_mode": "LSB", "invert": true, "norad_cat_id": 24278},
    {"description": "broken", "alive": true, "downlink_low": 500000000000, "norad_cat_id": 24278}
  ])";
  const CommandRun run = RunSatwatch(dir, "transponders import '" + list.string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("1 transponders of 1 satellites"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("entry 2 skipped: downlink_low: impossible frequency"), std::string::npos)
      << run.err;
  std::ifstream in(dir / "TRANSPONDERS.DAT");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const TransponderFile file = ReadTransponderText(text);
  EXPECT_TRUE(file.problems.empty());
  int fo29 = 0, others = 0;
  // Counts each transponder line by catalog number, 24278 being FO-29.
  for (const Transponder& t : file.transponders) (t.catalogNumber == 24278 ? fo29 : others)++;
  EXPECT_EQ(fo29, 1) << "the import replaced FO-29's two lines";
  EXPECT_EQ(others, 10) << "the other satellites' lines stay";
  std::error_code ec;
  // The error_code overload, so a failed cleanup does not throw from the test.
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace satwatch
