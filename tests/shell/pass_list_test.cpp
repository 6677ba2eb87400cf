// The pass listing's summaries: each pass's rise, highest point and set, as
// the passes command finds them with precise passes, and as the samples show
// them without; and the summaries themselves against a scan of the sky
// second by second.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/observer.h"
#include "core/pass_summary.h"
#include "dialogs/prediction_dialog.h"
#include "shell/listing/prediction_listing.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

constexpr int kRs15 = 6;   // about 2 000 km up, two hours a revolution
constexpr int kIss = 9;    // ISS (ZARYA)
constexpr int kSo50 = 11;  // SAUDISAT 1C (SO-50)

// One line of the pass listing, read back.
struct ListedLine {
  std::string date;
  int aosMinute = 0;  // minutes of the day
  double aosAzimuth = 0;
  int maxMinute = 0;
  double maxAzimuth = 0, maxElevation = 0;
  int losMinute = 0;
  double losAzimuth = 0;
};

int MinuteOf(const std::string& hhmm) {
  return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

// The complete pass lines of a listing ("21 JAN 18 22:13 ...", 62 characters).
std::vector<ListedLine> PassLines(const std::string& text) {
  std::vector<ListedLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() != 62 || line[12] != ':') continue;
    ListedLine l;
    l.date = line.substr(0, 9);
    l.aosMinute = MinuteOf(line.substr(10, 5));
    l.aosAzimuth = std::stod(line.substr(15, 6));
    l.maxMinute = MinuteOf(line.substr(27, 5));
    l.maxAzimuth = std::stod(line.substr(32, 6));
    l.maxElevation = std::stod(line.substr(38, 5));
    EXPECT_EQ(line[43], '\xF8') << line;
    l.losMinute = MinuteOf(line.substr(46, 5));
    l.losAzimuth = std::stod(line.substr(51, 6));
    lines.push_back(l);
  }
  return lines;
}

double AngleApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

class PassListTest : public ShellTest {
 protected:
  void Load(bool precise) {
    LoadSettingsText(state, std::string(kSettings) + "SGP4 = 1;\n" +
                                (precise ? "PRECISE = 1;\n" : "PRECISE = 0;\n"));
    LoadSatellites(kSo50);
  }

  // The pass listing of a day from 2018-01-21 18:00 at one-minute steps.
  std::string PassListing(int satellite) {
    PredictionParameters& p = state.prediction;
    p.dayText = "21";
    p.monthText = " 1";
    p.yearText = "18";
    p.startHourText = "18";
    p.startMinuteText = " 0";
    p.durationDaysText = "1";
    p.durationHoursText = "0";
    p.durationMinutesText = "0";
    p.incrementMinutes = 1;
    p.elevationMin = 0;
    p.elevationMax = 90;
    p.shortOutput = true;
    p.outputFileName = "passes.lst";
    ApplyPredictionParameters(state, headless.files(), satellite, WriteJob::kBatchOutput);
    EXPECT_TRUE(state.run.passListForm);
    SwitchPredictionOn(state);
    StartListing(state);
    EXPECT_TRUE(WriteListingToEnd(state));
    std::ifstream in(headless.Directory() / "passes.lst", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  DayNumber Start() { return DayNumberOfDate(21, 1, 2018) + 18.0L / 24; }

  // The passes that rise within the day, one after the other from the start.
  std::vector<PassSummary> PassesOfTheDay(int satellite) {
    std::vector<PassSummary> passes;
    DayNumber t = Start();
    while (t < Start() + 1) {
      const auto pass = SummariseNextPass(*state.math, state.satellites[satellite],
                                          state.settings.ownSite, t, true);
      if (!pass || !pass->set) break;
      if (pass->risen && pass->rise.time > Start() && pass->set->time < Start() + 1)
        passes.push_back(*pass);
      t = pass->set->time + kOneMinute;
    }
    return passes;
  }

  SatState Seen(int satellite, DayNumber t) {
    return StateSeenFrom(*state.math, state.satellites[satellite], state.settings.ownSite, t);
  }
};

int MinuteOfDay(DayNumber t) {
  const TimeOfDay time = TimeOfDayOf(t);
  return time.hours * 60 + time.minutes;
}

TEST_F(PassListTest, PrecisePassLinesShowThePassesCommandsCrossingsAndCulmination) {
  Load(true);
  for (const int satellite : {kSo50, kIss, kRs15}) {
    SCOPED_TRACE(state.satellites[satellite].name);
    const std::vector<ListedLine> lines = PassLines(PassListing(satellite));
    const std::vector<PassSummary> passes = PassesOfTheDay(satellite);
    ASSERT_GE(passes.size(), 3u);
    // Every pass of the day has its line, in order; a line may come first
    // for a pass that was up at the start.
    ASSERT_GE(lines.size(), passes.size());
    const std::size_t offset = lines.size() - passes.size();
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const ListedLine& line = lines[offset + i];
      const PassSummary& pass = passes[i];
      SCOPED_TRACE(line.date + " pass " + std::to_string(i));
      // Times to the display's minute: the time shown is the crossing's
      // minute, to a second either way.
      const auto sameMinute = [](int shown, DayNumber t) {
        return shown == MinuteOfDay(t) || shown == MinuteOfDay(t + kOneSecond) ||
               shown == MinuteOfDay(t - kOneSecond);
      };
      EXPECT_TRUE(sameMinute(line.aosMinute, pass.rise.time));
      EXPECT_TRUE(sameMinute(line.maxMinute, pass.peak.time));
      EXPECT_TRUE(sameMinute(line.losMinute, pass.set->time));
      // The refinement from another start differs by a fraction of a second.
      EXPECT_NEAR(line.maxElevation, static_cast<double>(pass.peak.elevation), 0.1);
      EXPECT_LE(AngleApart(line.aosAzimuth, static_cast<double>(pass.rise.azimuth)), 0.2);
      EXPECT_LE(AngleApart(line.maxAzimuth, static_cast<double>(pass.peak.azimuth)), 0.2);
      EXPECT_LE(AngleApart(line.losAzimuth, static_cast<double>(pass.set->azimuth)), 0.2);
    }
  }
}

TEST_F(PassListTest, PreciseSummariesAgreeWithTheSkyScannedSecondBySecond) {
  Load(true);
  for (const int satellite : {kSo50, kIss, kRs15}) {
    SCOPED_TRACE(state.satellites[satellite].name);
    for (const PassSummary& pass : PassesOfTheDay(satellite)) {
      // The crossings by whole seconds from a minute before the rise.
      DayNumber t = pass.rise.time - kOneMinute;
      while (Seen(satellite, t).elevation < 0) t += kOneSecond;
      const DayNumber rise = t;
      Real highest = -90;
      DayNumber highestAt = t;
      while (Seen(satellite, t).elevation >= 0) {
        const Real e = Seen(satellite, t).elevation;
        if (e > highest) highest = e, highestAt = t;
        t += kOneSecond;
      }
      const DayNumber set = t - kOneSecond;  // the last second above
      EXPECT_NEAR(static_cast<double>((pass.rise.time - rise) * 86400), 0, 1.0);
      EXPECT_NEAR(static_cast<double>((pass.set->time - set) * 86400), 0, 1.0);
      EXPECT_NEAR(static_cast<double>(pass.peak.elevation), static_cast<double>(highest), 0.1);
      EXPECT_LE(AngleApart(static_cast<double>(pass.rise.azimuth),
                           static_cast<double>(Seen(satellite, rise).azimuth)),
                0.2);
      EXPECT_LE(AngleApart(static_cast<double>(pass.set->azimuth),
                           static_cast<double>(Seen(satellite, set).azimuth)),
                0.2);
      // The culmination to the second; its azimuth, which turns fastest
      // there, is that of its own instant.
      EXPECT_NEAR(static_cast<double>((pass.peak.time - highestAt) * 86400), 0, 1.0);
      EXPECT_LE(AngleApart(static_cast<double>(pass.peak.azimuth),
                           static_cast<double>(Seen(satellite, pass.peak.time).azimuth)),
                0.2);
    }
  }
}

TEST_F(PassListTest, WithoutPrecisePassesTheMaximumIsTheHighestSampleNotTheOneAfter) {
  Load(false);
  for (const int satellite : {kSo50, kIss}) {
    SCOPED_TRACE(state.satellites[satellite].name);
    const std::vector<ListedLine> lines = PassLines(PassListing(satellite));
    ASSERT_GE(lines.size(), 3u);
    // The samples as the listing stepped them, by the date and minute shown.
    std::map<std::pair<std::string, int>, DayNumber> samples;
    for (DayNumber t = Start(); t <= Start() + 1; t += state.run.timeStep)
      samples[{FormatDate(state, t), MinuteOfDay(t)}] = t;
    for (const ListedLine& line : lines) {
      if (line.losMinute < line.aosMinute) continue;  // a pass over midnight
      const auto at = [&](int minute) {
        const auto found = samples.find({line.date, minute});
        EXPECT_NE(found, samples.end()) << line.date << " " << minute;
        return found == samples.end() ? Start() : found->second;
      };
      int best = line.aosMinute;
      for (int m = line.aosMinute; m < line.losMinute; ++m)
        if (Seen(satellite, at(m)).elevation > Seen(satellite, at(best)).elevation) best = m;
      EXPECT_EQ(line.maxMinute, best) << line.date;
      const SatState top = Seen(satellite, at(best));
      EXPECT_NEAR(line.maxElevation, static_cast<double>(top.elevation), 0.051);
      EXPECT_LE(AngleApart(line.maxAzimuth, static_cast<double>(top.azimuth)), 0.051);
      EXPECT_LE(AngleApart(line.aosAzimuth,
                           static_cast<double>(Seen(satellite, at(line.aosMinute)).azimuth)),
                0.051);
      EXPECT_LE(AngleApart(line.losAzimuth,
                           static_cast<double>(Seen(satellite, at(line.losMinute)).azimuth)),
                0.051);
      EXPECT_LT(Seen(satellite, at(line.losMinute)).elevation, 0);
      EXPECT_GE(Seen(satellite, at(line.losMinute - 1)).elevation, 0);
    }
  }
}

}  // namespace
}  // namespace satwatch
