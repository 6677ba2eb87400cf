// Prediction listings written under the scripted clock: the announcements,
// the jump over the time a satellite is out of range, a failed write, and the
// same file from the screens and from `satwatch listing`.

#include "shell/listing/prediction_listing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_size_limit.h"
#include "common/form_keys.h"
#include "core/pass_search.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/prediction_dialog.h"
#include "shell/batch/batch_listing.h"
#include "shell_fixture.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

constexpr int kAo7 = 1;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "a line without CR LF at the end";
  return lines;
}

// "22 JAN 18" as a day number.
DayNumber DayOf(const std::string& date) {
  const std::string months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  const int month = static_cast<int>(months.find(date.substr(3, 3)) / 3) + 1;
  return DayNumberOfDate(std::stoi(date.substr(0, 2)), month, 2000 + std::stoi(date.substr(7, 2)));
}

struct StepLine {
  std::size_t number;  // index in the file's lines
  DayNumber t;
  double elevation;
  Real orbit;  // the orbit announced last
};

// The step lines of a one-site step listing with their instants.
std::vector<StepLine> StepLines(const std::vector<std::string>& lines) {
  std::vector<StepLine> steps;
  DayNumber day = 0;
  Real orbit = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (const auto at = line.find("*** "); at != std::string::npos && line.ends_with(" ***") &&
                                           line.find("Orbit") == std::string::npos) {
      if (const auto date = line.find("date: "); date != std::string::npos)
        day = DayOf(line.substr(date + 6, 9));
      else if (line.size() >= at + 13 && line[at + 6] == ' ')
        day = DayOf(line.substr(at + 4, 9));
    }
    if (const auto at = line.find("Orbit-Nr. "); at != std::string::npos)
      orbit = std::stold(line.substr(at + 10));
    if (line.size() > 8 && line[2] == ':' && line[5] == ':') {
      const DayNumber t = day + std::stoi(line.substr(0, 2)) / 24.0L +
                          std::stoi(line.substr(3, 2)) / 1440.0L +
                          std::stoi(line.substr(6, 2)) / 86400.0L;
      steps.push_back({i, t, std::stod(line.substr(15, 6)), orbit});
    }
  }
  return steps;
}

class PredictionListingTest : public ShellTest {
 protected:
  PredictionListingTest() { LoadSatellites(3); }

  // The dialog's values for a listing of satellite from 21 Jan 2018 18:00.
  void SetParameters(const char* days, const char* hours, Real minElevation) {
    PredictionParameters& p = state.prediction;
    p.dayText = "21";
    p.monthText = " 1";
    p.yearText = "18";
    p.durationDaysText = days;
    p.durationHoursText = hours;
    p.durationMinutesText = "0";
    p.incrementMinutes = 1;
    p.elevationMin = minElevation;
    p.elevationMax = 90;
    p.outputFileName = "t.lst";
  }

  // Writes the listing without a screen; true when the file was written.
  bool Write(int satellite) {
    state.prediction.startHourText = "18";
    state.prediction.startMinuteText = " 0";
    ApplyPredictionParameters(state, headless.files(), satellite, WriteJob::kBatchOutput);
    SwitchPredictionOn(state);
    StartListing(state);
    return WriteListingToEnd(state);
  }

  std::string Listing() { return ReadFile(headless.Directory() / "t.lst"); }

  // The passes of satellite whose rise lies within [from, to].
  std::vector<DayNumber> Rises(int satellite, DayNumber from, DayNumber to) {
    std::vector<DayNumber> rises;
    DayNumber t = from;
    for (;;) {
      const PassSearchResult pass =
          FindNextPass(*state.math, state.satellites[satellite], state.settings.ownSite, t);
      if (pass.verdict != PassVerdict::kNone) break;
      const DayNumber next = pass.setSearched ? pass.los : pass.aos;
      if (!pass.setSearched && pass.aos > to) break;
      if (!pass.setSearched) rises.push_back(pass.aos);
      t = (pass.setSearched ? pass.los : pass.maxElevationTime) + kOneMinute;
      if (next > to) break;
    }
    return rises;
  }

  DayNumber Start() { return DayNumberOfDate(21, 1, 2018) + 18.0L / 24; }
};

TEST_F(PredictionListingTest, StepListingAcrossMidnightAnnouncesDayOrbitsAndJumpsToEachRise) {
  SetParameters("1", "0", 0);
  ASSERT_TRUE(Write(kAo7));
  const std::vector<std::string> lines = SplitCrLf(Listing());
  const std::vector<StepLine> steps = StepLines(lines);
  ASSERT_GT(steps.size(), 20u);

  // The new day is announced once, just before its first step.
  const std::string newDate = std::string(24, ' ') + "***  new date: 22 JAN 18  ***";
  std::size_t dateLine = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == newDate) dateLine = dateLine == 0 ? i : lines.size();
  ASSERT_GT(dateLine, 0u);
  ASSERT_LT(dateLine, lines.size());
  for (const StepLine& step : steps)
    EXPECT_EQ(step.number > dateLine, step.t >= DayNumberOfDate(22, 1, 2018)) << lines[step.number];

  // Every step is above the horizon, shows the model's elevation and stands
  // in the orbit announced last; each orbit is announced once.
  std::vector<Real> orbits;
  for (const StepLine& step : steps) {
    // The time shows whole seconds of the step's instant.
    const double low = static_cast<double>(ElevationAt(kAo7, step.t));
    const double high = static_cast<double>(ElevationAt(kAo7, step.t + kOneSecond));
    EXPECT_GE(step.elevation, std::min(low, high) - 0.051) << lines[step.number];
    EXPECT_LE(step.elevation, std::max(low, high) + 0.051) << lines[step.number];
    EXPECT_GE(step.elevation, 0) << lines[step.number];
    EXPECT_EQ(step.orbit, ComputeState(state, step.t, kAo7, 1, false).orbitNumber)
        << lines[step.number];
    if (orbits.empty() || orbits.back() != step.orbit) orbits.push_back(step.orbit);
  }
  for (std::size_t i = 1; i < orbits.size(); ++i) EXPECT_GT(orbits[i], orbits[i - 1]);

  // The jumps ahead miss no pass: each rise of the period opens a group of
  // steps at the rise.
  const std::vector<DayNumber> rises = Rises(kAo7, Start(), Start() + 1);
  ASSERT_GE(rises.size(), 3u);
  std::size_t groups = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0 && steps[i].t - steps[i - 1].t < 1.5L * kOneMinute) continue;
    ++groups;
    EXPECT_LT(ElevationAt(kAo7, steps[i].t - kOneMinute), 0) << lines[steps[i].number];
  }
  EXPECT_EQ(groups, rises.size());
  for (DayNumber rise : rises) {
    bool opened = false;
    for (const StepLine& step : steps) opened |= step.t >= rise && step.t - rise < kOneMinute;
    EXPECT_TRUE(opened) << static_cast<double>(rise);
  }
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(lines[lines.size() - 2], std::string(28, ' ') + "*** End of Prediction ***");
}

TEST_F(PredictionListingTest, MinimumElevationBelowTheHorizonListsTheStepsDownToIt) {
  SetParameters("0", "12", -5);
  ASSERT_TRUE(Write(kAo7));
  const std::vector<std::string> lines = SplitCrLf(Listing());
  const std::vector<StepLine> steps = StepLines(lines);
  ASSERT_FALSE(steps.empty());
  bool risingBelowHorizon = false, settingBelowHorizon = false;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GE(steps[i].elevation, -5.05) << lines[steps[i].number];
    const bool first = i == 0 || steps[i].t - steps[i - 1].t > 1.5L * kOneMinute;
    const bool last = i + 1 == steps.size() || steps[i + 1].t - steps[i].t > 1.5L * kOneMinute;
    risingBelowHorizon |= first && steps[i].elevation < 0;
    // No jump while the satellite is in the range: a group ends only where
    // the satellite sinks below -5 degrees.
    if (last && i + 1 < steps.size()) {
      EXPECT_LT(ElevationAt(kAo7, steps[i].t + kOneMinute), -5) << lines[steps[i].number];
      settingBelowHorizon |= steps[i].elevation < 0;
    }
  }
  EXPECT_TRUE(risingBelowHorizon);
  EXPECT_TRUE(settingBelowHorizon);
}

TEST_F(PredictionListingTest, AFailedWriteKeepsTheOldFileAndThePredictionGoesOn) {
  {
    std::ofstream old(headless.Directory() / "t.lst", std::ios::binary);
    old << "the old listing\r\n";
  }
  state.settings.aosEnabled = false;
  SetParameters("1", "0", 0);
  {
    const FileSizeLimit limit(1500);
    EXPECT_FALSE(Write(kAo7));
  }
  EXPECT_EQ(Listing(), "the old listing\r\n");
  EXPECT_EQ(state.run.listingProblem, "Listing not written: t.lst");
  EXPECT_FALSE(state.run.predictionToFile);
  EXPECT_TRUE(state.run.predictionRunning);
  EXPECT_FALSE(state.settings.aosEnabled);  // back to the setting from before the listing
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(headless.Directory()))
    ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(PredictionListingTest, SatwatchListingWritesTheFileTheScreensWrite) {
  // The same data files for the command.
  {
    std::ofstream(headless.Directory() / "SATELLIT.INI", std::ios::binary) << kSettings;
    std::istringstream all(ReadDemoFile("ELEMENTE.DAT"));
    std::ofstream elements(headless.Directory() / "ELEMENTE.DAT", std::ios::binary);
    std::string line;
    for (int n = 0; n < 9 && std::getline(all, line); ++n) elements << line << "\n";
    elements << "END\n";
    std::ofstream(headless.Directory() / "SATMODE.DAT", std::ios::binary)
        << ReadDemoFile("SATMODE.DAT");
  }
  state.prediction.dayText = "21";
  state.prediction.monthText = " 1";
  state.prediction.yearText = "18";
  const auto fields = BuildDialogFields(state.settings.english).prediction;
  constexpr char kCtrlY[] = "\x19";
  headless.input.PushPause(600);
  headless.input.PushKeys("P");
  PushDownTo(headless.input, fields, "Durat.(d) : ");
  headless.input.PushKeys(std::string(kCtrlY) + "0\r" + kCtrlY + "7");
  PushDownTo(headless.input, fields, "Output File  : ", "Durat.(h) : ");
  headless.input.PushKeys("scr.lst\x1b");
  headless.input.PushPause(500);       // the listing runs unpaced to its end
  headless.input.PushKey(keys::kEsc);  // and leaves the editor
  RunScreen();
  const std::string fromScreens = ReadFile(headless.Directory() / "scr.lst");
  ASSERT_NE(fromScreens.find("*** End of Prediction ***"), std::string::npos);

  const std::filesystem::path out = headless.Directory() / "command.lst";
  EXPECT_EQ(RunListingCommand({"OSCAR 7", "--from", "2018-01-21T18:00:00Z", "--days", "0",
                               "--hours", "7", "--out", out.string()},
                              headless.Directory()),
            0);
  EXPECT_EQ(ReadFile(out), fromScreens);

  // A file that cannot be written is an error.
  EXPECT_NE(RunListingCommand({"OSCAR 7", "--from", "2018-01-21T18:00:00Z", "--days", "0", "--out",
                               (headless.Directory() / "no" / "x.lst").string()},
                              headless.Directory()),
            0);
}

TEST_F(PredictionListingTest, SatwatchListingNeverReplacesADataFile) {
  const std::filesystem::path dir = headless.Directory();
  std::ofstream(dir / "SATELLIT.INI", std::ios::binary) << kSettings;
  std::ofstream(dir / "ELEMENTE.DAT", std::ios::binary) << ReadDemoFile("ELEMENTE.DAT");
  std::ofstream(dir / "WELT.MAP", std::ios::binary) << "kept";
  // Any directory, any case: the name alone decides.
  for (const std::filesystem::path& out :
       {dir / "SATELLIT.INI", dir / "satellit.ini", dir / "elemente.dat", dir / "Welt.Map",
        dir / "sub" / "rotor.ini"}) {
    SCOPED_TRACE(out.string());
    EXPECT_EQ(RunListingCommand({"OSCAR 7", "--from", "2018-01-21T18:00:00Z", "--days", "0",
                                 "--hours", "1", "--out", out.string()},
                                dir),
              2);
  }
  EXPECT_EQ(ReadFile(dir / "SATELLIT.INI"), kSettings);
  EXPECT_EQ(ReadFile(dir / "ELEMENTE.DAT"), ReadDemoFile("ELEMENTE.DAT"));
  EXPECT_EQ(ReadFile(dir / "WELT.MAP"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir / "sub"));
}

}  // namespace
}  // namespace satwatch
