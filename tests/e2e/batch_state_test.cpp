// satwatch state run as a program on the demo directory: its JSON against the
// model computed here directly, and its positions against the independent
// implementation of the same formulas for every sample element set.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>

#include "common/demo_settings.h"
#include "common/run_binary.h"
#include "config/mode_schedule.h"
#include "core/observer.h"
#include "core/reference_model.h"
#include "platform/headless.h"
#include "shell/batch/batch_common.h"
#include "shell/startup/command_line.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

std::filesystem::path DemoDirectory() {
  return std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo";
}

// Prefixes the state subcommand, so the callers pass only its arguments.
CommandRun RunState(const std::filesystem::path& dir, const std::string& arguments) {
  return RunSatwatch(dir, "state " + arguments);
}

// The flat JSON object as key -> raw value text (strings without quotes).
std::map<std::string, std::string> ParseObject(const std::string& text) {
  std::map<std::string, std::string> fields;
  // A key of word characters, then ": ", then a quoted string, a number or null. Only flat values
  // of these shapes are captured.
  const std::regex pair("\"(\\w+)\": (\"([^\"]*)\"|[-+0-9.eE]+|null)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator();
       ++it) {
    // Group 3 is the string body without its quotes. For "range": 1234.5 it is unmatched, and the
    // raw number text of group 2 is stored instead. A repeated key keeps its last value.
    fields[(*it)[1]] = (*it)[3].matched ? (*it)[3].str() : (*it)[2].str();
  }
  return fields;
}

// Parsed as long double so that none of the printed digits are lost before comparing. A missing
// key fails and gives 0, while a value such as null makes std::stold throw.
long double Number(const std::map<std::string, std::string>& fields, const std::string& key) {
  const auto it = fields.find(key);
  if (it == fields.end()) {
    ADD_FAILURE() << "no key " << key;
    return 0;
  }
  return std::stold(it->second);
}

TEST(StateCommand, JsonMatchesComputeStateOnTheSameData) {
  // Loads the same demo data in this process to compute the expected values directly.
  BatchSession session(DemoDirectory());
  std::ostringstream loadErrors;
  ASSERT_TRUE(session.Load(loadErrors)) << loadErrors.str();
  ProgramState& state = session.state();
  // A copy of the loaded settings, restored before each case, because UseSite changes the state
  // for the cases after it.
  const Settings own = state.settings;

  struct Case {
    const char* satellite;
    const char* at;
    const char* site;  // --site, empty for the own site
  } cases[] = {
      {"25544", "2018-01-21T18:00:00Z", ""},
      {"iss", "2018-01-21T05:12:34Z", ""},
      {"jas-2", "2018-01-22T12:00:00Z", "jo50se"},
      {"24278", "2018-01-20T23:59:59Z", "-33.9,18.4,12"},
      {"SAUDISAT", "2018-01-21T18:00:00Z", "FN31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.satellite) + " " + c.at + " " + c.site);
    // An empty site string (its first character is the terminator) means no --site option at all.
    const std::string siteOption = *c.site ? std::string(" --site ") + c.site : "";
    const CommandRun run = RunState(
        DemoDirectory(), std::string(c.satellite) + " --at " + c.at + siteOption + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // A single line: the first newline is the last character.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
    const auto json = ParseObject(run.out);

    const int index = FindSatellite(state, c.satellite);
    // Index 0 counts as not found here.
    ASSERT_GT(index, 0);
    ElementSet& entry = state.satellites[index];
    const DayNumber t = DayNumberOfEpochSeconds(*ParseIsoTime(c.at));
    constexpr int site = 1;
    state.settings = own;
    if (*c.site) {
      std::string error;
      const auto chosen = ParseSiteArgument("--site", c.site, error);
      ASSERT_TRUE(chosen) << error;
      UseSite(state, *chosen);
    }
    // Clears the range history, so that a satellite computed in an earlier case cannot lend its
    // old range to this rate.
    entry.track.lastRange = entry.track.lastRangeTime = 0;
    // This first call at t minus one second stores the range, so the second call's rate spans
    // exactly the second before t.
    ComputeState(state, t - kOneSecond, index, site, true);
    const SatState s = ComputeState(state, t, index, site, true);

    EXPECT_EQ(json.at("name"), DisplayName(entry));  // the whole name line
    EXPECT_EQ(json.at("tableName"), TableName(entry));
    EXPECT_EQ(Number(json, "catalogNumber"), entry.catalogNumber);
    EXPECT_EQ(json.at("time"), c.at);
    // 1e-9 of a day is about 86 microseconds.
    EXPECT_NEAR(static_cast<double>(Number(json, "dayNumber")), static_cast<double>(t), 1e-9);
    const struct {
      const char* key;
      Real want;
    } numbers[] = {
        {"azimuth", s.azimuth},
        {"elevation", s.elevation},
        {"range", s.range},
        {"height", s.height},
        {"subLatitude", s.subLatitude},
        {"subLongitude", s.subLongitude},
        {"orbitNumber", s.orbitNumber},
        {"phase", s.phase},
        {"rangeRate", entry.track.rangeRate},
    };
    // Relative tolerance with a floor of 1. A range of 1500 allows 1.5e-9, while an angle of 0.3
    // still allows 1e-12.
    for (const auto& n : numbers) {
      // Printed with 15 significant digits.
      EXPECT_NEAR(static_cast<double>(Number(json, n.key)), static_cast<double>(n.want),
                  1e-12 * std::max(1.0, std::fabs(static_cast<double>(n.want))))
          << n.key;
    }
    // The range rate is the change of range over the second before t.
    EXPECT_LT(std::fabs(Number(json, "rangeRate")), 8);
    // Non-zero, so the rate comes from a real difference of two ranges and not from an unset
    // value.
    EXPECT_NE(Number(json, "rangeRate"), 0);

    state.satellites[0].track.lastRangeTime = 0;
    // The visibility is printed as a single character.
    EXPECT_EQ(json.at("visibility"), std::string(1, Illumination(state, t, s)));
    // The mode key appears only when the satellite's mode schedule was loaded, and the orbit phase
    // selects the entry.
    if (entry.modes.modesLoaded) {
      EXPECT_EQ(json.at("mode"), CurrentMode(entry.modes, s.phase));
    } else {
      EXPECT_EQ(json.count("mode"), 0u);
    }
  }
}

TEST(StateCommand, ModeOnlyForSatellitesWithASchedule) {
  // 24278 has a mode schedule in the demo data and 25544 has none. Both still report a visibility.
  const auto withMode =
      ParseObject(RunState(DemoDirectory(), "24278 --at 2018-01-21T18:00:00Z --json").out);
  const auto without =
      ParseObject(RunState(DemoDirectory(), "25544 --at 2018-01-21T18:00:00Z --json").out);
  EXPECT_EQ(withMode.count("mode"), 1u);
  EXPECT_EQ(without.count("mode"), 0u);
  EXPECT_EQ(without.count("visibility"), 1u);
}

// Every sample set, seen from the demo site (JO50SE, 500 m: the south-west
// corner of the subsquare), against the second implementation.
TEST(StateCommand, AgreesWithTheReferenceImplementationForEverySampleSet) {
  const auto sets =
      reference::ReadThreeLineSets(std::string(SATWATCH_SOURCE_DIR) + "/data/elements/amateur.tle");
  // Fails early if the sample file changed, since the strides below assume this count.
  ASSERT_EQ(sets.size(), 114u);
  const reference::Site site{11.5, 50.0 + 1.0 / 6.0, 500.0};
  struct Instant {
    const char* iso;
    int day;
    double hours;
    std::size_t every;  // every n-th set
  } instants[] = {
      {"2018-01-21T18:00:00Z", 21, 18.0, 1},
      {"2018-01-20T06:30:15Z", 20, 6.5 + 15.0 / 3600, 38},
      {"2018-01-23T00:00:00Z", 23, 0.0, 38},
  };
  for (const Instant& at : instants) {
    // A stride of 1 takes all 114 sets. A stride of 38 takes sets 0, 38 and 76, that is three sets
    // at each of the two later instants.
    for (std::size_t i = 0; i < sets.size(); i += at.every) {
      const reference::Elements& el = sets[i];
      SCOPED_TRACE(el.name + " at " + at.iso);
      // Runs against the Kepler demo, whose model the reference implementation repeats.
      const CommandRun run = RunState(KeplerDemoDirectory(),
                                      std::to_string(el.catalog) + " --at " + at.iso + " --json");
      ASSERT_EQ(run.status, 0) << run.err;
      const auto json = ParseObject(run.out);
      const reference::Look ref =
          reference::Observe(el, site, reference::Day(2018, 1, at.day, at.hours));
      // Compared through AngleDifference, so that 359.9999999 against 0.0000001 counts as a small
      // error and not a wrap of 360.
      EXPECT_NEAR(
          reference::AngleDifference(static_cast<double>(Number(json, "azimuth")), ref.azimuth), 0,
          1e-6);
      EXPECT_NEAR(static_cast<double>(Number(json, "elevation")), ref.elevation, 1e-6);
      EXPECT_NEAR(static_cast<double>(Number(json, "range")), ref.range, 1e-3);
      EXPECT_NEAR(static_cast<double>(Number(json, "subLatitude")), ref.subLatitude, 1e-6);
      EXPECT_NEAR(reference::AngleDifference(static_cast<double>(Number(json, "subLongitude")),
                                             ref.subLongitude),
                  0, 1e-6);
    }
  }
}

// With the SGP4/SDP4 model (the demo's SATELLIT.INI selects it), every demo
// set against the independent SGP4 of python3-sgp4 with a look-angle
// computation of its own (tests/data/sgp4/make_look_angles.py): the whole
// table in the loaded session, a few sets through the command, and the
// --sgp4 option on the Kepler demo. A set that model cannot propagate has
// no numbers.
TEST(StateCommand, Sgp4AgreesWithPython3Sgp4ForEveryDemoSet) {
  BatchSession session(DemoDirectory());
  std::ostringstream loadErrors;
  ASSERT_TRUE(session.Load(loadErrors)) << loadErrors.str();
  ProgramState& state = session.state();
  // The rows below are computed with the session's model, which must be SGP4 for the comparison to
  // mean anything.
  ASSERT_TRUE(state.settings.sgp4Model);

  // Each line holds a catalog number, an ISO time, an azimuth and an elevation, or "error" in the
  // azimuth column where python3-sgp4 could not propagate.
  std::ifstream in(std::string(SATWATCH_SOURCE_DIR) + "/tests/data/sgp4/look_angles.txt");
  std::string line;
  int rows = 0, failures = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string catalog, at, azimuth, elevation;
    fields >> catalog >> at >> azimuth >> elevation;
    SCOPED_TRACE(line);
    const int index = FindSatellite(state, catalog);
    ASSERT_GT(index, 0);
    const DayNumber t = DayNumberOfEpochSeconds(*ParseIsoTime(at));
    const SatState s = ComputeState(state, t, index, 1, false);
    // The model must fail too, and the command must still succeed with a DECAY verdict and a null
    // elevation.
    if (azimuth == "error") {
      ++failures;
      EXPECT_TRUE(s.modelFailed);
      const auto json =
          ParseObject(RunState(DemoDirectory(), catalog + " --at " + at + " --json").out);
      EXPECT_EQ(json.at("verdict"), "DECAY");
      EXPECT_EQ(json.at("elevation"), "null");
      // Skips the counter below, so rows counts only the sets that could be propagated.
      continue;
    }
    EXPECT_FALSE(s.modelFailed);
    EXPECT_NEAR(reference::AngleDifference(static_cast<double>(s.azimuth), std::stod(azimuth)), 0,
                1e-4);
    EXPECT_NEAR(static_cast<double>(s.elevation), std::stod(elevation), 1e-4);

    // Through the command: every 40th row on the demo, and with --sgp4 on the
    // Kepler demo.
    if (rows++ % 40 != 0) continue;
    // Once on the demo, whose settings select SGP4, and once on the Kepler demo, where --sgp4 must
    // override its model.
    for (const auto& [dir, option] : {std::pair{DemoDirectory(), std::string()},
                                      std::pair{KeplerDemoDirectory(), std::string(" --sgp4")}}) {
      const CommandRun run = RunState(dir, catalog + " --at " + at + option + " --json");
      ASSERT_EQ(run.status, 0) << run.err;
      const auto json = ParseObject(run.out);
      EXPECT_NEAR(reference::AngleDifference(static_cast<double>(Number(json, "azimuth")),
                                             std::stod(azimuth)),
                  0, 1e-4)
          << option;
      EXPECT_NEAR(static_cast<double>(Number(json, "elevation")), std::stod(elevation), 1e-4)
          << option;
    }
  }
  // If the data file is missing the loop never runs, and these two counts make the test fail
  // instead of pass empty.
  EXPECT_GT(rows, 200);
  EXPECT_GT(failures, 0);
}

TEST(StateCommand, TextLine) {
  const CommandRun run = RunState(DemoDirectory(), "ISS --at 2018-01-21T18:00:00Z");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("ISS (ZARYA) (25544) 2018-01-21T18:00:00Z az ")) << run.out;
  // The range rate printed in km/s comes right before the visibility field.
  EXPECT_NE(run.out.find(" km/s vis "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
}

TEST(StateCommand, Errors) {
  const std::filesystem::path broken = MakeTemporaryDirectory("satwatch-state-");
  std::filesystem::copy(DemoDirectory(), broken, std::filesystem::copy_options::recursive);
  {
    std::ifstream in(broken / "SATELLIT.INI");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "HEIGHT = 500;" is 13 characters. The text must be found, because replace at npos throws
    // std::out_of_range.
    text.replace(text.find("HEIGHT = 500;"), 13, "HEIGHT = abc;");
    std::ofstream(broken / "SATELLIT.INI") << text;
  }
  // A directory with no data files, in which loading fails for want of the settings file.
  const std::filesystem::path empty = MakeTemporaryDirectory("satwatch-state-");

  struct Case {
    const char* what;
    std::filesystem::path dir;
    const char* arguments;
    int status;
    const char* message;
  } cases[] = {
      {"unknown satellite", DemoDirectory(), "NOSUCHSAT --json", 2, "no satellite \"NOSUCHSAT\""},
      {"unknown number", DemoDirectory(), "99998", 2, "no satellite \"99998\""},
      {"no satellite", DemoDirectory(), "--json", 2, "which satellite?"},
      {"bad time", DemoDirectory(), "ISS --at 2018-13-01T00:00:00Z", 2, "--at"},
      {"bad site", DemoDirectory(), "ISS --site 3", 2, "--site"},
      {"instant beyond 2099", DemoDirectory(), "ISS --at 9999-12-31T23:59:59Z", 2, "1901 to 2099"},
      {"instant before 1901", DemoDirectory(), "ISS --at 1900-12-31T23:59:59Z", 2, "1901 to 2099"},
      {"bad settings value", broken, "ISS", 1, "satellit.ini : line  5 : "},
      {"no data files", empty, "ISS", 1, "satellit.ini"},
  };
  // Argument errors end with status 2 and data or settings errors with status 1. Each error must
  // name its cause on stderr and leave stdout empty.
  for (const Case& c : cases) {
    const CommandRun run = RunState(c.dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.what;
  }
  std::error_code ec;
  std::filesystem::remove_all(broken, ec);
  std::filesystem::remove_all(empty, ec);
}

// Data that once hung the pass search or gave "null" with success: both
// commands end at once with one line and a failing status.
TEST(StateCommand, HostileDataEndsWithOneClearLine) {
  constexpr const char* kSettings = "CALL = X;\nLATITUDE = 50;\nLONGITUDE = 10;\nHEIGHT = 100;\n";
  // The mean motion field holds an exponent far beyond the range the set allows, so the set is
  // refused at reading.
  constexpr const char* kWideTwoLineSet =
      "WIDE\n"
      "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
      "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 01.000E4000 95616\n";
  struct Case {
    const char* what;
    std::string settings;
    std::string elements;
    const char* satellite;
    int status;
    const char* message;
  } cases[] = {
      // The set is refused, and a command that asks for it says why.
      {"mean motion beyond its field", kSettings, kWideTwoLineSet, "WIDE", 1,
       "WIDE: mean motion not 0.001..100 revolutions a day (ELEMENTE.DAT); the set at line 2 was "
       "not read"},
      {"verbose set without mean motion", kSettings,
       "Satellite: NOMOTION\nInclination: 51.6\nEpoch time: 18020.5\n", "NOMOTION", 2,
       "no satellite"},
      {"verbose mean motion that overflows the model", kSettings,
       "Satellite: FAST\nMean motion: 1E4931\n", "FAST", 1, "Mean motion falsch!!!"},
      {"height beyond any site", "HEIGHT = 1e4000;\n", kWideTwoLineSet, "WIDE", 1, "Bad HEIGHT!!!"},
      {"site beyond the pole", "LATITUDE = 95;\n", kWideTwoLineSet, "WIDE", 1, "Bad LATITUDE!!!"},
      {"site below the south pole", "LATITUDE = -100;\n", kWideTwoLineSet, "WIDE", 1,
       "Bad LATITUDE!!!"},
      {"longitude that overflows a locator", "LONGITUDE = 3e9;\n", kWideTwoLineSet, "WIDE", 1,
       "Bad LONGITUDE!!!"},
      {"settings with CR line ends", "CALL = X;\rLATITUDE = 95;\r", kWideTwoLineSet, "WIDE", 1,
       "line  2 : Bad LATITUDE!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = MakeTemporaryDirectory("satwatch-hostile-");
    // Binary mode, so the CR-only line ends of the last case reach the file unchanged.
    std::ofstream(dir / "SATELLIT.INI", std::ios::binary) << c.settings;
    // Each elements file is closed with an END line.
    std::ofstream(dir / "ELEMENTE.DAT", std::ios::binary) << c.elements << "END\n";
    const std::string satellite = c.satellite;
    // The pass search is run on the same data as the state command, because both must stop at
    // once.
    for (const std::string& arguments : {"state " + satellite + " --at 2018-01-21T18:00:00Z",
                                         "passes " + satellite + " --from 2018-01-21T18:00:00Z"}) {
      const CommandRun run = RunSatwatch(dir, arguments);
      EXPECT_EQ(run.status, c.status) << arguments << ": " << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << arguments << ": " << run.err;
      // Exactly one newline on stderr, that is a single error line.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_EQ(run.out, "");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

}  // namespace
}  // namespace satwatch
