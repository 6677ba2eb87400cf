// Long runs: a month of prediction listing at 10-second steps, and two hours
// of the main screen with a full table of 700 satellites on the scripted
// clock. Under the sanitizers the leak checker looks at what is left when the
// program ends; in a normal build the resident memory must stay flat after the
// first minute. SATWATCH_SOAK=full runs them at full length (make soak); by
// default they run a short form (a day, a few minutes).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/demo_settings.h"
#include "common/write_failures.h"
#include "shell/batch/batch_listing.h"
#include "shell/shell_fixture.h"
#include "state/program_files.h"
#include "state/program_model.h"

#if defined(__SANITIZE_ADDRESS__)
#define SATWATCH_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SATWATCH_UNDER_ASAN 1
#endif
#endif

namespace satwatch {
namespace {

bool FullLength() {
  const char* soak = std::getenv("SATWATCH_SOAK");
  return soak != nullptr && std::string(soak) == "full";
}

// Resident memory of this process in kilobytes (from /proc/self/statm).
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(Soak, MonthOfListingAtTenSecondSteps) {
  const std::string days = FullLength() ? "30" : "1";
  const auto out = MakeTemporaryDirectory("satwatch-soak-");
  const auto file = out / "iss.lst";
  ASSERT_EQ(RunListingCommand({"ISS", "--from", "2018-01-21T00:00:00Z", "--days", days, "--step",
                               "0.16666666666666667", "--out", file.string()},
                              KeplerDemoDirectory()),
            0);
  const std::string listing = FileBytes(file);
  EXPECT_NE(listing.find("*** End of Prediction ***"), std::string::npos);
  // The ISS is above the horizon of the demo site a few per cent of the time:
  // hundreds of rows a day at this step.
  const auto rows = std::count(listing.begin(), listing.end(), '\n');
  EXPECT_GT(rows, 100 * std::stol(days)) << listing.substr(0, 2000);
  std::filesystem::remove_all(out);
}

class MainScreenSoak : public ShellTest {};

TEST_F(MainScreenSoak, SevenHundredSatellitesForTwoHours) {
  const int minutes = FullLength() ? 120 : 3;
  std::string elements;
  {
    std::ifstream in(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/elements/all.tle",
                     std::ios::binary);
    elements.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ReadElementText(state, headless.heap, elements, SilentReporter());
  ASSERT_EQ(state.satellites.count, kMaxSatellites);
  PrepareSite(state, 1);
  PrepareSite(state, 2);

  // The resident memory at the end of every simulated minute.
  std::vector<long> resident;
  const double start = static_cast<double>(headless.clock.EpochSeconds());
  headless.input.SetPollHook([&] {
    const double minute = (static_cast<double>(headless.clock.EpochSeconds()) - start) / 60;
    if (minute >= static_cast<double>(resident.size() + 1)) resident.push_back(ResidentKilobytes());
    if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
      throw std::runtime_error("the program kept waiting after the script ended");
  });
  for (int m = 0; m < minutes; ++m) headless.input.PushPause(60'000);
  RunScreen();

  ASSERT_GE(resident.size(), static_cast<std::size_t>(minutes));
  const long afterFirst = resident[0];
  const long highest = *std::max_element(resident.begin(), resident.end());
  RecordProperty("resident_kb_after_first_minute", std::to_string(afterFirst));
  RecordProperty("resident_kb_highest", std::to_string(highest));
  std::printf("resident memory: %ld kB after the first minute, at most %ld kB over %d minutes\n",
              afterFirst, highest, minutes);
#if defined(SATWATCH_UNDER_ASAN)
  // The sanitizer's quarantine holds freed memory back, so its resident size
  // says nothing; its leak checker judges this run when the program ends.
#else
  EXPECT_LE(highest - afterFirst, 1024) << "the resident memory grew after the first minute";
#endif
  // The table is still whole and every row was computed.
  EXPECT_EQ(state.satellites.count, kMaxSatellites);
}

}  // namespace
}  // namespace satwatch
