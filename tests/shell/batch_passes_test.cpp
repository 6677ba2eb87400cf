// satwatch passes against a second implementation of the same search, written
// here from the description of its steps (rise search with its step table and
// skip, set search, highest elevation, the geostationary, decay and two-day
// tests) on plain times instead of the clock override. Both use the model's
// elevations, so the rises and sets must agree to the second.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/demo_settings.h"
#include "common/run_binary.h"
#include "core/observer.h"
#include "platform/headless.h"
#include "shell/batch/batch_common.h"
#include "shell/startup/command_line.h"

namespace satwatch {
namespace {

// One minute as a fraction of a day (1/1440); the other step constants are day fractions in the
// same way, for example 0.0208333 is 30 minutes and 0.0416666 one hour.
constexpr long double kMinute = 0.0006944444444444445L;
// Both searches sample the same model elevations at the same steps, so their rises and sets may
// differ by rounding only, well under half a second.
constexpr long double kHalfSecond = 0.5L / 86400.0L;

// The sample-stepped search on the Kepler model: the demo with both switches off.
std::filesystem::path DemoDirectory() { return KeplerDemoDirectory(); }

// The program's output with its error messages behind it.
CommandRun RunBinary(const std::string& arguments) {
  // Error output is appended to standard output so a case can look for a message in either with
  // one search.
  CommandRun run = RunSatwatch(DemoDirectory(), arguments);
  run.out += run.err;
  return run;
}

// A row as the JSON gives it: a pass already in progress has no aos, a verdict row has neither
// time, and maxElevation stays 0 when it is null.
struct Pass {
  std::optional<long double> aos, los;
  long double maxElevation = 0;
  std::string verdict;
};

// The passes of the command's JSON output (one object a line).
std::vector<Pass> ParseJson(const std::string& text) {
  std::vector<Pass> passes;
  // The key must be followed directly by '": ', so maxElevationTime and maxElevationDayNumber are
  // not taken for maxElevation.
  const std::regex number("\"(aosDayNumber|losDayNumber|maxElevation)\": ([-0-9.e+]+|null)");
  const std::regex verdict("\"verdict\": \"([^\"]*)\"");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Lines without '{' are headers or text, not pass objects.
    if (line.find('{') == std::string::npos) continue;
    Pass pass;
    std::smatch m;
    if (std::regex_search(line, m, verdict)) pass.verdict = m[1];
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
         it != std::sregex_iterator(); ++it) {
      const std::string key = (*it)[1];
      const std::string value = (*it)[2];
      // A null leaves the optional empty, which is how a row without a rise is told apart from one
      // with a rise at day 0.
      if (value == "null") continue;
      const long double x = std::stold(value);
      if (key == "aosDayNumber") pass.aos = x;
      if (key == "losDayNumber") pass.los = x;
      if (key == "maxElevation") pass.maxElevation = x;
    }
    passes.push_back(pass);
  }
  return passes;
}

// The search, step by step, on plain times.
class SecondSearch {
 public:
  // The math and the site are kept by reference and must outlive the search; the element set is
  // copied.
  SecondSearch(const MathFunctions& math, const ElementSet& entry, const ObserverSite& site)
      : math_(math), entry_(entry), site_(site) {}

  struct Result {
    enum Kind { kRise, kSet, kVerdict } kind = kVerdict;
    std::string verdict;
    long double aos = 0, maxElevation = 0, highest = 0, los = 0;
  };

  // The order of tests: geostationary check while below the horizon, then decay, then, if up,
  // geostationary check again and the set search, otherwise the rise search.
  Result From(long double t0) {
    Result r;
    // Geostationary-like means a mean motion within 0.01 revolutions per day of one.
    const bool geoLike = std::fabs(entry_.meanMotion - 1.0L) < 0.01L;
    long double el = Elevation(t0);
    if (el < 0 && geoLike) {
      bool geo = true;
      // 48 samples half an hour apart cover one day; if none reaches the horizon the verdict is "
      // GEO?", with its leading space.
      for (int k = 1; k <= 48; ++k) {
        if (Elevation(t0 + k * 0.020833333333333332L) >= 0) geo = false;
      }
      if (geo) return Verdict(" GEO?");
    }
    // A negative height means the model has the satellite below the surface, reported as DECAY
    // before any search.
    if (StateSeenFrom(math_, entry_, site_, t0).height < 0) return Verdict("DECAY");
    if (el > 0) {
      if (geoLike) {
        bool geo = true;
        // 24 samples an hour apart: a satellite that stays up all day is reported as geostationary
        // instead of searched for a set.
        for (int k = 1; k <= 24; ++k) {
          if (Elevation(t0 + k * 0.041666666666666664L) < 0) geo = false;
        }
        if (geo) return Verdict(" GEO?");
      }
      long double t = t0;
      while (el > 0) {
        // Steps of 7 minutes above 70 degrees, 4 above 50 and 1 below; the set is the first sample
        // at or below 0, with no refinement, e.g. at 75 degrees the next sample is 7 minutes
        // later.
        t += el > 70 ? 0.004861111111111111L : el > 50 ? 0.002777777777777778L : kMinute;
        el = Elevation(t);
      }
      r.kind = Result::kSet;
      r.los = t;
      return r;
    }
    return Rise(t0);
  }

 private:
  long double Elevation(long double t) { return StateSeenFrom(math_, entry_, site_, t).elevation; }

  static Result Verdict(const char* text) {
    Result r;
    r.verdict = text;
    return r;
  }

  // The rows go upwards and the first threshold above the elevation gives the step: at -60 degrees
  // -70 is passed over and -50 gives 15 minutes; from -5 degrees upwards the previous step is
  // kept.
  static long double StepRising(long double el, long double step) {
    const struct {
      long double below, step;
    } table[] = {{-70, 0.020833333333333332L},
                 {-50, 0.010416666666666666L},
                 {-40, 0.006944444444444444L},
                 {-30, 0.004166666666666667L},
                 {-20, 0.0020833333333333333L},
                 {-10, 0.0010416666666666667L},
                 {-5, kMinute}};
    for (const auto& row : table) {
      if (el < row.below) return row.step;
    }
    return step;
  }

  Result Rise(long double t0) {
    // A search that finds no rise within two days of its start ends as UNVIS.
    const long double limit = t0 + 2.0L;
    long double t = t0, step = kMinute;
    long double el = Elevation(t0);
    for (;;) {
      // On the first round previous and el are both the elevation at t0, so the start never counts
      // as falling.
      long double previous = el;
      el = Elevation(t);
      // While the elevation falls, skip ahead in 30-minute steps above -10 degrees, 15 above -30
      // and 10 below, until it stops falling or passes the limit.
      if (previous > el) {
        do {
          step = el > -10   ? 0.020833333333333332L
                 : el > -30 ? 0.010416666666666666L
                            : 0.006944444444444444L;
          previous = el;
          t += step;
          el = Elevation(t);
        } while (previous >= el && t <= limit);
        if (t > limit) return Verdict("UNVIS");
      } else {
        step = StepRising(el, step);
      }
      // The rise is the first sample at or above 0; the step used after it is whichever the last
      // branch chose.
      if (el >= 0) break;
      t += step;
      if (t > limit) return Verdict("UNVIS");
    }
    Result r;
    r.kind = Result::kRise;
    r.aos = t;
    long double sample = 0;
    // From the rise the culmination is sampled each minute until a sample lies below the highest
    // so far; highest keeps that maximum's time for the set search.
    do {
      sample = Elevation(t);
      if (sample > r.maxElevation) {
        r.maxElevation = sample;
        r.highest = t;
      }
      t += kMinute;
    } while (!(r.maxElevation > sample));
    return r;
  }

  const MathFunctions& math_;
  ElementSet entry_;
  const ObserverSite& site_;
};

// The program holds a set time as a 6-byte real (40 significant bits); the
// next search starts one minute after that value.
long double SixByteReal(long double x) {
  int exponent = 0;
  std::frexp(x, &exponent);
  const long double scale = std::ldexp(1.0L, 40 - exponent);
  return std::round(x * scale) / scale;
}

// The passes from t as the batch command lists them.
std::vector<Pass> SecondPasses(SecondSearch& search, long double t, int count) {
  // A verdict ends the list at once, whatever the count asked for.
  std::vector<Pass> passes;
  while (static_cast<int>(passes.size()) < count) {
    const auto first = search.From(t);
    Pass pass;
    if (first.kind == SecondSearch::Result::kVerdict) {
      pass.verdict = first.verdict;
      passes.push_back(pass);
      break;
    }
    // Already up at the start: the row gets only a set, like the program's first row for a pass in
    // progress.
    if (first.kind == SecondSearch::Result::kSet) {
      pass.los = first.los;
    } else {
      pass.aos = first.aos;
      pass.maxElevation = first.maxElevation;
      // The set is searched from the culmination, where the elevation is above the horizon, so
      // From takes the set branch.
      pass.los = search.From(first.highest).los;
    }
    passes.push_back(pass);
    // The next search starts one minute after the set as the program stores it, so the rounding to
    // 40 bits must match for the following rises to agree.
    t = SixByteReal(*pass.los) + kMinute;
  }
  return passes;
}

struct Sample {
  const char* satellite;
  const char* from;
};

TEST(BatchPasses, RisesAndSetsAgreeWithASecondImplementationToTheSecond) {
  // The session loads the demo as the program does, giving the second search the same model,
  // elements and own site.
  BatchSession session(DemoDirectory());
  std::ostringstream err;
  ASSERT_TRUE(session.Load(err)) << err.str();
  ProgramState& state = session.state();
  for (const Sample& s :
       {Sample{"25544", "2018-01-21T18:00:00Z"}, Sample{"27607", "2018-01-20T06:30:00Z"},
        Sample{"7530", "2018-01-22T00:00:00Z"}, Sample{"24278", "2018-01-21T12:00:00Z"},
        Sample{"43017", "2018-01-21T18:00:00Z"}, Sample{"40967", "2018-01-23T09:15:00Z"}}) {
    SCOPED_TRACE(s.satellite);
    // Index 0 means not found; the satellite table counts from 1.
    const int index = FindSatellite(state, s.satellite);
    ASSERT_GT(index, 0);
    const CommandRun run =
        RunBinary(std::string("passes ") + s.satellite + " --from " + s.from + " --count 4 --json");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<Pass> got = ParseJson(run.out);

    SecondSearch search(*state.math, state.satellites[index], state.settings.ownSite);
    const std::vector<Pass> want =
        SecondPasses(search, DayNumberOfEpochSeconds(*ParseIsoTime(s.from)), 4);
    // Verdict rows count too, so a search ending early must end early in both.
    ASSERT_EQ(got.size(), want.size()) << run.out;
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].verdict, want[i].verdict);
      ASSERT_EQ(got[i].aos.has_value(), want[i].aos.has_value());
      if (want[i].aos) {
        EXPECT_NEAR(*got[i].aos, *want[i].aos, kHalfSecond);
        // The maximum is the same sampled elevation in both, so it agrees to rounding.
        EXPECT_NEAR(got[i].maxElevation, want[i].maxElevation, 1e-9);
      }
      ASSERT_EQ(got[i].los.has_value(), want[i].los.has_value());
      if (want[i].los) {
        EXPECT_NEAR(*got[i].los, *want[i].los, kHalfSecond);
      }
    }
  }
}

TEST(BatchPasses, SatelliteUpAtTheStartFirstGetsThePassInProgress) {
  // Find an instant inside a pass with the program's own listing, then list
  // from there: the first row has its set only.
  const CommandRun first = RunBinary("passes 25544 --from 2018-01-21T18:00:00Z --count 1 --json");
  ASSERT_EQ(first.status, 0) << first.out;
  const auto pass = ParseJson(first.out).at(0);
  ASSERT_TRUE(pass.aos && pass.los);
  // Halfway between rise and set the ISS is up, so the listing from there starts with a pass in
  // progress.
  const std::string inside = IsoTime((*pass.aos + *pass.los) / 2);
  const CommandRun run = RunBinary("passes 25544 --from " + inside + " --count 2 --json");
  ASSERT_EQ(run.status, 0) << run.out;
  // The first row is written with null for every rise and culmination field and a set time only.
  EXPECT_NE(run.out.find("{\"aos\": null, \"aosDayNumber\": null, \"aosAzimuth\": null, "
                         "\"maxElevation\": null, \"maxElevationTime\": null, "
                         "\"maxElevationDayNumber\": null, \"los\": \""),
            std::string::npos)
      << run.out;
  const auto passes = ParseJson(run.out);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_NEAR(*passes[0].los, *pass.los, kHalfSecond);
  EXPECT_GT(*passes[1].aos, *passes[0].los);
}

TEST(BatchPasses, JsonCarriesTheFieldsOfTheEventPrograms) {
  const CommandRun run = RunBinary("passes 25544 --from 2018-01-21T18:00:00Z --count 2 --json");
  ASSERT_EQ(run.status, 0) << run.out;
  // Each row must carry the name and catalogue number, and its culmination value must equal
  // maxElevationTime, which the two captured groups compare.
  const std::regex fields(
      "\"maxElevationTime\": (\"[^\"]+\").*\"name\": \"ISS \\(ZARYA\\)\", \"catalog\": 25544, "
      "\"culmination\": (\"[^\"]+\")\\}");
  int rows = 0;
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find('{') == std::string::npos) continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, fields)) << line;
    EXPECT_EQ(m[1], m[2]);
    ++rows;
  }
  EXPECT_EQ(rows, 2);
}

TEST(BatchPasses, ArgumentsAndUnknownSatellites) {
  struct Case {
    // Status 2 is the usage refusal; a successful run prints the site with its hemisphere letters
    // and locator, and an ambiguous name lists its candidates one a line.
    const char* arguments;
    int status;
    const char* says;
  } cases[] = {
      {"passes", 2, "which satellite"},
      {"passes NOSUCHSAT --from 2018-01-21T18:00:00Z", 2, "no satellite \"NOSUCHSAT\""},
      {"passes 25544 --site 2", 2, "own site"},
      {"passes 25544 --site 1", 2, "--site: \"1\" is neither a locator"},
      {"passes 25544 --site 91,11", 2, "latitude"},
      {"passes 25544 --site JO50SE --from 2018-01-21T18:00:00Z --count 1", 0,
       "(50.1667 N, 11.5000 E, 500 m, JO50SE)"},
      {"passes 25544 --site -33.9,18.4,12 --from 2018-01-21T18:00:00Z --count 1", 0,
       "(33.9000 S, 18.4000 E, 12 m, JF96EC)"},
      {"passes 25544 --site 51.5,-0.1667,10 --from 2018-01-21T18:00:00Z --count 1", 0,
       "(51.5000 N, 0.1667 W, 10 m, "},
      {"passes 'SAUDISAT 1C (SO-50)' --from 2018-01-21T18:00:00Z --count 1", 0,
       "Passes of SAUDISAT 1C (SO-50) (27607)"},
      {"passes so-50 --from 2018-01-21T18:00:00Z --count 1", 0,
       "Passes of SAUDISAT 1C (SO-50) (27607)"},
      {"passes cubebug --count 1", 2,
       "more than one satellite; give one of them:\n  CUBEBUG-1 (CAPITAN BETO) (39153)\n"
       "  CUBEBUG-2 (LO-74) (39440)\n"},
      {"passes 25544 --count 0", 2, "--count"},
      {"passes 25544 --from yesterday", 2, "ISO 8601"},
      {"passes 25544 --from 1900-12-31T23:59:59Z", 2, "1901 to 2099"},
      {"passes 25544 --from 2100-01-01T00:00:00Z", 2, "1901 to 2099"},
      {"passes 25544 --from 1901-01-01T00:00:00Z --count 1", 0, "Passes of ISS (ZARYA)"},
      {"passes 25544 --colour", 2, "unknown option"},
      {"passes 'iss (zarya)' --from 2018-01-21T18:00:00Z --count 2", 0, "Passes of ISS (ZARYA)"},
  };
  for (const Case& c : cases) {
    const CommandRun run = RunBinary(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
  }
}

// The ISS set of the demo data has its epoch at day 20.89808844 of 2018;
// 1 March 00:00 is day 60.
TEST(BatchPasses, StaleElementsAreCountedAndWarnedOf) {
  struct Case {
    const char* arguments;
    const char* inJson;  // "" for the text output
    // The cases bracket the warning: 29.1 days after the epoch and 19.9 before stay silent, 39.1
    // after and 50.8 before warn.
    bool warned;
  } cases[] = {
      {"state iss --at 2018-03-01T00:00:00Z --json", "\"elementAgeDays\": 39.10191156", true},
      {"state iss --at 2018-03-01T00:00:00Z", "", true},
      {"passes iss --from 2018-03-01T00:00:00Z --count 1", "", true},
      {"passes iss --from 2018-03-01T00:00:00Z --count 1 --json", "\"elementAgeDays\": 39.2", true},
      {"passes iss --from 2018-01-21T00:00:00Z --count 1 --json", "\"elementAgeDays\": 0.13",
       false},
      {"state iss --at 2018-02-19T00:00:00Z", "", false},  // 29.1 days
      // Far before the epoch the model is as far off.
      {"state iss --at 1990-01-01T00:00:00Z", "", true},
      {"state iss --at 2017-12-01T00:00:00Z --json", "\"elementAgeDays\": -50.8", true},
      {"state iss --at 2018-01-01T00:00:00Z", "", false},  // 19.9 days before
  };
  const std::string warning =
      "warning: the elements of ISS (ZARYA) (25544) date from 2018-01-20T21:33:15Z, ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandRun run = RunSatwatch(DemoDirectory(), c.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find(warning) != std::string::npos, c.warned) << run.err;
    // With --json the age is a field of the output and the warning goes to the error stream only,
    // so the output stays parseable JSON.
    if (*c.inJson) {
      EXPECT_NE(run.out.find(c.inJson), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find("warning"), std::string::npos) << "JSON stays JSON";
    } else {
      // The text output carries the warning in both the output and the error stream when it is
      // given.
      EXPECT_EQ(run.out.find(warning) != std::string::npos, c.warned) << run.out;
    }
  }
}

// The phase counts from the start of the revolution in both models, also
// long before the epoch (a negative revolution count), and stays in 0..255.
TEST(BatchPasses, PhaseStaysWithinOneRevolutionInEveryModel) {
  // The empty string runs the default model, " --sgp4" the other one; the instants reach decades
  // before and after the epoch.
  for (const char* model : {"", " --sgp4"}) {
    for (const char* at : {"1990-01-01T00:00:00Z", "2017-06-01T12:34:56Z", "2018-01-20T21:00:00Z",
                           "2018-01-21T18:00:00Z", "2030-05-05T05:05:05Z"}) {
      SCOPED_TRACE(std::string(at) + model);
      const CommandRun run =
          RunSatwatch(DemoDirectory(), std::string("state iss --json --at ") + at + model);
      ASSERT_EQ(run.status, 0) << run.err;
      const auto key = run.out.find("\"phase\": ");
      ASSERT_NE(key, std::string::npos) << run.out;
      // Skipping 9 characters passes over '"phase": ' to the number.
      const double phase = std::stod(run.out.substr(key + 9));
      EXPECT_GE(phase, 0) << run.out;
      EXPECT_LE(phase, 255) << run.out;
    }
  }
}

TEST(BatchPasses, OutsideAWorkingDirectoryTellsWhatToDo) {
  // A fresh empty directory has no SATELLIT.INI, so the data-file exit status and a hint on where
  // to start are expected.
  const std::filesystem::path empty = MakeTemporaryDirectory("satwatch-passes-");
  const CommandRun run = RunSatwatch(empty, "passes iss");
  EXPECT_EQ(run.status, kExitDataFile);
  EXPECT_NE(run.err.find("satellit.ini : line  0 : not found!\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("start satwatch in a working directory with its data files"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("or pass --dir DIR"), std::string::npos) << run.err;
  std::filesystem::remove_all(empty);
}

// A --dir that names no folder is told as missing, not as a folder without data files.
TEST(BatchPasses, AMissingDirectoryIsNamedAsMissing) {
  // This path is never created, so the only message is the missing directory, on one line.
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "satwatch-no-such-folder-here";
  const CommandRun run = RunSatwatch(missing, "passes iss");
  EXPECT_EQ(run.status, kExitDataFile);
  EXPECT_EQ(run.err, "satwatch: " + missing.string() + ": no such directory\n");
}

// "--help" after any command prints that command's usage and ends well.
TEST(BatchPasses, HelpAfterEveryCommandPrintsItsUsage) {
  const std::filesystem::path dir = DemoWithSwitches(false, false);
  // Entries without a command word are passed over; each other command is asked for help both
  // directly after its name and after an operand.
  for (const CommandSyntax& syntax : CommandSyntaxes()) {
    if (syntax.command.empty()) continue;
    const std::string command(syntax.command);
    for (const std::string& words : {command + " --help", command + " iss -h"}) {
      SCOPED_TRACE(words);
      const CommandRun run = RunSatwatch(dir, words);
      EXPECT_EQ(run.status, 0) << run.err;
      // A command without operands or options ends its synopsis line.
      const std::string head = "usage: satwatch " + command;
      // The synopsis is followed by a space when operands or options come next, otherwise by the
      // line end.
      EXPECT_TRUE(run.out.starts_with(head + " ") || run.out.starts_with(head + "\n")) << run.out;
      EXPECT_EQ(run.err, "");
    }
  }
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// An element file whose ISS set has a wrong check digit on line 2 and whose
// SO-50 set is named in the published three-line form ("0 " before the name).
TEST(BatchElementProblems, ARefusedSetIsNamedWithItsReason) {
  const std::filesystem::path dir = DemoWithSwitches(true, false);
  std::ofstream(dir / "ELEMENTE.DAT")
      << "ISS (ZARYA)\n"
         "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
         "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95615\n"
         "0 SAUDISAT 1C (SO-50)\n"
         "1 27607U 02058C   18020.85805703 -.00000024  00000-0  17191-4 0  9994\n"
         "2 27607  64.5541 180.3486 0047321   5.0119 355.1447 14.75413283811223\n";
  // Asking for the ISS fails with the data-file status because its own set is refused, with the
  // set's name, the line and the file in the report.
  const CommandRun refused = RunSatwatch(dir, "state iss --at 2018-01-21T18:00:00Z");
  EXPECT_EQ(refused.status, kExitDataFile);
  EXPECT_NE(refused.err.find(
                "ISS (ZARYA): check digit wrong on line 2: 4 expected, 5 found (ELEMENTE.DAT)"),
            std::string::npos)
      << refused.err;

  // The SO-50 set of the same file still reads: its "0 " prefix is dropped from the name line, and
  // the table name is the shorter form.
  const CommandRun read = RunSatwatch(dir, "state so-50 --at 2018-01-21T18:00:00Z --json");
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.out.find("\"name\": \"SAUDISAT 1C (SO-50)\", \"tableName\": \"SAUDISAT 1C\""),
            std::string::npos)
      << read.out;
  std::filesystem::remove_all(dir);
}

// The 700 sets are the interactive table's; a command reads every set of the
// file (all.tle holds 979, PICSAT the last).
TEST(BatchElementProblems, ACommandReadsEverySetOfTheFile) {
  const std::filesystem::path dir = DemoWithSwitches(true, false);
  // all.tle replaces the demo's element file, so the command must read all 979 sets, PICSAT among
  // them as the last.
  std::filesystem::copy_file(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/elements/all.tle",
                             dir / "ELEMENTE.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  const CommandRun run = RunSatwatch(dir, "state picsat --at 2018-01-21T18:00:00Z");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("PICSAT (")) << run.out;
  // No "left unread" report: a command does not stop at the table's 700 sets.
  EXPECT_EQ(run.err.find("left unread"), std::string::npos) << run.err;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace satwatch
