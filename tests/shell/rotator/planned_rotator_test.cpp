// The rotator over whole passes in simulated time, against a recording
// rotctld: parked before, turned to the pass's start ahead of AOS, along the
// planned path through north on a 0..450 rotator, parked again after LOS; and
// the programs of the pass's events with what they are told.

#include "shell/rotator/planned_rotator.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "core/pass_search.h"
#include "platform/process_launcher.h"
#include "platform/rotctld_client.h"
#include "recording_rotctld.h"
#include "rotator/hook_command.h"
#include "rotator/rotator_output.h"
#include "rotator/rotator_pass.h"
#include "rotator_fixture.h"
#include "rotctld_server.h"
#include "shell/rotator/rotator_status.h"

namespace satwatch {
namespace {

// A jump of more than 180 degrees between neighbouring samples can only be the azimuth wrapping
// past 0/360; for example, 355 to 3 differs by 352. A pass with fewer than two samples never
// counts as crossing.
bool CrossesNorth(const RotatorPass& pass) {
  for (std::size_t i = 1; i < pass.samples.size(); ++i)
    if (std::fabs(pass.samples[i].azimuth - pass.samples[i - 1].azimuth) > 180) return true;
  return false;
}

// Every test starts at 2018-01-21 00:00 on the scripted clock. The rotator has a 0..450 azimuth
// range, turns into position three minutes ahead of a pass and parks at 180/0. The platform's
// rotctld client and launcher are this fixture's own members.
class PlannedRotatorTest : public RotatorTest {
 protected:
  PlannedRotatorTest() {
    headless.clock.SetDateTime(2018, 1, 21, 0, 0);
    state.settings.rotorEnabled = true;
    state.run.rotorTracking = true;
    RotatorConfig& c = state.rotator;
    // The recording server has already picked its free loopback port when this runs, because
    // members are built before the constructor body.
    c.rotctld = "127.0.0.1:" + std::to_string(server.port());
    c.azimuthMin = 0;
    c.azimuthMax = 450;
    c.elevationMax = 90;
    c.speed = 5;
    c.prepositionMinutes = 3;
    c.parkSet = true;
    c.parkAzimuth = 180;
    c.parkElevation = 0;
    platform().rotctld = &client;
    platform().launcher = &launcher;
  }
  // Ids 1 to 63 are looked up, and an id without a process is skipped. Killing first keeps a
  // hanging hook such as "sleep 600" from holding WaitForPrograms for its whole polling limit.
  ~PlannedRotatorTest() override {
    // Programs a test left running end with it.
    for (int id = 1; id < 64; ++id)
      if (const pid_t pid = launcher.ProcessIdOf(id)) kill(pid, SIGKILL);
    WaitForPrograms();
  }

  // The first pass from the clock's start that crosses north.
  RotatorPass NorthCrossing() {
    // Up to 40 consecutive passes of satellite 1 are searched. Each search starts 60 seconds after
    // the previous LOS, so the same pass is not found twice.
    DayNumber t = Now();
    for (int n = 0; n < 40; ++n) {
      const RotatorPass pass =
          FindRotatorPass(*state.math, state.satellites[1], state.settings.ownSite, t);
      if (!pass.found) break;
      if (CrossesNorth(pass)) return pass;
      t = pass.los + 60 * kOneSecond;
    }
    // The default pass comes back with found unset, which the callers' ASSERT_TRUE or later
    // expectations catch.
    ADD_FAILURE() << "no pass across north";
    return {};
  }

  // Each step first reports ended programs, then runs one planned step. Any commands the server
  // received during that step are stamped with the current simulated time, which keeps
  // commandTimes index for index with server.Commands(). Times are therefore only as exact as
  // stepSeconds (5 s by default).
  void RunUntil(DayNumber end, double stepSeconds = 5) {
    while (Now() < end) {
      ReportEndedPrograms(platform(), sink);
      const std::size_t before = server.Commands().size();
      PlannedRotorStep(state, platform(), sink);
      const std::size_t after = server.Commands().size();
      for (std::size_t i = before; i < after; ++i) commandTimes.push_back(Now());
      headless.clock.Advance(stepSeconds);
    }
  }

  // Waits (without a deadline on the result) until every started program ended.
  void WaitForPrograms() {
    // At most 2000 polls of 5 ms, about ten seconds of real time. The last report picks up
    // programs that ended during the final sleep.
    for (int i = 0; i < 2000 && launcher.Running() > 0; ++i) {
      ReportEndedPrograms(platform(), sink);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ReportEndedPrograms(platform(), sink);
  }

  bool HasEvent(const std::string& part) const {
    for (const std::string& e : events)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  RecordingRotctld server;
  // The client is given a 2000 ms budget, so a slow loopback answer does not fail these tests.
  RotctldClient client{std::chrono::milliseconds(2000)};
  SpawnLauncher launcher;
  std::vector<std::string> events;
  // Events are kept in the order the rotator code reports them, for HasEvent's substring search.
  RotatorEventSink sink = [this](const std::string& text) { events.push_back(text); };
  std::vector<DayNumber> commandTimes;
};

TEST_F(PlannedRotatorTest, ParkPrePositionNorthCrossingAndParkAgain) {
  const RotatorPass pass = NorthCrossing();
  ASSERT_TRUE(pass.found);
  // The difference of day numbers times kSecondsPerDay gives seconds to AOS; minus 600 starts the
  // run ten minutes before AOS.
  headless.clock.Advance(static_cast<double>((pass.aos - Now()) * kSecondsPerDay) - 600);
  RunUntil(pass.los + 300 * kOneSecond);

  const auto commands = server.Commands();
  // At least four commands: park, turn to the start, one tracking position and park again.
  ASSERT_GE(commands.size(), 4u);
  ASSERT_EQ(commandTimes.size(), commands.size());
  // Parked at once: no pass within three minutes.
  EXPECT_EQ(commands.front().azimuth, 180);
  EXPECT_EQ(commands.front().elevation, 0);
  // The run starts at AOS minus 10 minutes, well outside the three-minute lead, so parking must
  // come more than five minutes before AOS.
  EXPECT_LT(commandTimes.front(), pass.aos - 5 * kPassStep1Minute);
  // Turned to the start three minutes ahead, before AOS.
  EXPECT_GE(commandTimes[1], pass.aos - 3 * kPassStep1Minute - 6 * kOneSecond);
  EXPECT_LT(commandTimes[1], pass.aos);
  EXPECT_NEAR(commands[1].azimuth, pass.samples.front().azimuth, 0.01);
  EXPECT_GT(commands[1].azimuth, 180);  // west of north: the upper branch follows
  EXPECT_TRUE(HasEvent("for AOS"));
  EXPECT_TRUE(HasEvent("Rotor parked 180"));

  // Through north on the branch past one turn: no command turns it back.
  double highest = 0;
  // These are the tracking commands: from index 2 up to, but not including, the final park. Each
  // is compared with the one before, so the step from the start position into tracking is checked
  // too. A jump of 60 or more would mean the rotator swung back across its range.
  for (std::size_t i = 2; i + 1 < commands.size(); ++i) {
    EXPECT_GE(commands[i].azimuth, 0);
    EXPECT_LE(commands[i].azimuth, 450);
    EXPECT_LT(std::fabs(commands[i].azimuth - commands[i - 1].azimuth), 60) << i;
    highest = std::max(highest, commands[i].azimuth);
  }
  // Reaching above 360 proves the path stayed on the upper branch past north instead of wrapping
  // to low azimuths.
  EXPECT_GT(highest, 360);
  // Parked after LOS.
  EXPECT_GT(commandTimes.back(), pass.los);
  EXPECT_EQ(commands.back().azimuth, 180);
  EXPECT_EQ(commands.back().elevation, 0);
}

// This test runs only where a real rotctld is installed. The clock starts four minutes before AOS,
// and failureShown must stay empty after every step.
TEST_F(PlannedRotatorTest, HamlibDummyRotatorTakesEveryPlannedPosition) {
  const auto program = FindRotctld();
  if (!program) GTEST_SKIP() << "rotctld is not installed (Debian package libhamlib-utils)";
  RotctldServer hamlib(*program);
  ASSERT_TRUE(hamlib.Start()) << "rotctld did not start";
  // The dummy rotator's range: a position outside it is refused.
  state.rotator.rotctld = "127.0.0.1:" + std::to_string(hamlib.port());
  state.rotator.azimuthMin = -180;
  state.rotator.azimuthMax = 450;
  // Two-degree beam widths make the rotator move at small changes, so many positions reach the
  // dummy.
  state.rotator.horizontal = 2;
  state.rotator.vertical = 2;
  const RotatorPass pass = NorthCrossing();
  headless.clock.Advance(static_cast<double>((pass.aos - Now()) * kSecondsPerDay) - 240);
  int moves = 0;
  while (Now() < pass.los + 60 * kOneSecond) {
    if (PlannedRotorStep(state, platform(), sink)) ++moves;
    ASSERT_EQ(state.rotator.failureShown, "") << "at move " << moves;
    headless.clock.Advance(5);
  }
  EXPECT_GT(moves, 10);
  // Beyond the dummy's stop a position is refused: the check above can fail.
  state.rotator.azimuthMax = 500;
  EXPECT_FALSE(SendScalePosition(state, platform(), {0, 470, 10}));
  EXPECT_NE(state.rotator.failureShown.find("refused"), std::string::npos);
}

TEST_F(PlannedRotatorTest, MaskFloorKeepsTheAntennaAboveTheHorizonProfile) {
  // The horizon profile is written as azimuth/elevation pairs. Parking is off, so every recorded
  // command is a tracking position that must respect the floor.
  std::ofstream(headless.Directory() / "umgebung.dat") << "-180 15\n0 25\n180 15\n";
  state.rotator.maskFloor = true;
  state.rotator.parkSet = false;
  const RotatorPass pass = NorthCrossing();
  headless.clock.Advance(static_cast<double>((pass.aos - Now()) * kSecondsPerDay) - 120);
  RunUntil(pass.los - 10 * kOneSecond);
  const auto commands = server.Commands();
  ASSERT_GE(commands.size(), 3u);
  for (const auto& c : commands) {
    // 15 in the south rising to 25 in the north.
    const double north = 1 - std::fabs(std::remainder(c.azimuth, 360.0)) / 180;
    EXPECT_GE(c.elevation, 15 + 10 * north - 0.01) << c.azimuth;
  }
}

// On a 0..360 rotator a pass across north cannot be followed without a reversal, so an "end stop"
// event is expected. Every command stays inside 0..360.
TEST_F(PlannedRotatorTest, OneTurnRotatorAnnouncesTheEndStop) {
  state.rotator.azimuthMax = 360;
  const RotatorPass pass = NorthCrossing();
  headless.clock.Advance(static_cast<double>((pass.aos - Now()) * kSecondsPerDay) - 60);
  RunUntil(pass.los + 10 * kOneSecond);
  EXPECT_TRUE(HasEvent("end stop")) << (events.empty() ? "" : events.front());
  for (const auto& c : server.Commands()) {
    EXPECT_GE(c.azimuth, 0);
    EXPECT_LE(c.azimuth, 360);
  }
}

// Without a rotctld address the position goes to the printer port. There, a 90-degree azimuth is a
// quarter turn: byte 64 of 256.
TEST_F(PlannedRotatorTest, PrinterPortGetsTheOverTheTopElevation) {
  state.rotator.rotctld.clear();
  state.rotator.elevationMax = 180;
  // 120 on the scale of a rotator that goes over the top: byte 170.
  ASSERT_TRUE(SendScalePosition(state, platform(), {0, 90, 120}));
  const auto bytes = headless.port.Bytes();
  ASSERT_EQ(bytes.size(), 48u);
  int elevation = 0, azimuth = 0;
  // Each bit takes three bytes, and the first of each three is read. The first eight bits are the
  // elevation, most significant bit first, and the next eight are the azimuth.
  for (int bit = 0; bit < 8; ++bit) elevation = elevation * 2 + (bytes[3 * bit] ? 1 : 0);
  for (int bit = 8; bit < 16; ++bit) azimuth = azimuth * 2 + (bytes[3 * bit] ? 1 : 0);
  EXPECT_EQ(elevation, 170);
  EXPECT_EQ(azimuth, 64);
  // The port carries one turn: a 0..450 range is cut to 0..360 for it.
  state.rotator.azimuthMax = 450;
  EXPECT_EQ(OutputRange(state.rotator).azimuthMax, 360);
}

// record.sh takes the log path as its first argument. It appends "ARGS=" with each remaining
// argument followed by "|", then the sorted SATWATCH_ environment lines, then "END". Setting
// owner_all makes it executable.
class HookTest : public PlannedRotatorTest {
 protected:
  HookTest() {
    const std::filesystem::path dir = headless.Directory();
    record = dir / "record.sh";
    std::ofstream(record) << "#!/bin/sh\n"
                             "out=\"$1\"; shift\n"
                             "{ printf 'ARGS=%s|' \"$@\"; echo\n"
                             "  env | grep '^SATWATCH_' | sort; echo END; } >> \"$out\"\n";
    std::filesystem::permissions(record, std::filesystem::perms::owner_all);
  }

  // The records the script wrote to a log: one map of lines per run.
  std::vector<std::map<std::string, std::string>> Records(const std::filesystem::path& log) {
    std::vector<std::map<std::string, std::string>> runs(1);
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
      if (line == "END") {
        runs.emplace_back();
        continue;
      }
      const auto equals = line.find('=');
      if (equals != std::string::npos)
        runs.back()[line.substr(0, equals)] = line.substr(equals + 1);
    }
    runs.pop_back();
    return runs;
  }

  std::filesystem::path record;
};

TEST_F(HookTest, AosAndLosOncePerPassWithThePassInTheEnvironment) {
  // The name is full of shell metacharacters. The checks at the end require that none of its
  // commands ran and that SATWATCH_NAME carries it unchanged.
  const std::string name = "ISS $(touch pwned); `touch pwned2` | x > y & 'q' \"";
  state.satellites[1].name = name;
  const std::filesystem::path aosLog = headless.Directory() / "aos.log";
  const std::filesystem::path losLog = headless.Directory() / "los.log";
  // The quoted "aos start" must reach the script as one argument, which the expected "aos start|"
  // with a single bar confirms.
  state.rotator.onAos = record.string() + " " + aosLog.string() + " \"aos start\"";
  state.rotator.onLos = record.string() + " " + losLog.string() + " los";
  const RotatorPass pass = NorthCrossing();
  headless.clock.Advance(static_cast<double>((pass.aos - Now()) * kSecondsPerDay) - 60);
  RunUntil(pass.los + 120 * kOneSecond);
  WaitForPrograms();

  const auto aosRuns = Records(aosLog);
  const auto losRuns = Records(losLog);
  // Exactly one record per log: each hook ran once for the pass.
  ASSERT_EQ(aosRuns.size(), 1u);
  ASSERT_EQ(losRuns.size(), 1u);
  const PassFacts facts = FactsOf(name, state.satellites[1].catalogNumber, pass);
  for (const auto& [run, event, args] :
       {std::tuple{aosRuns[0], "AOS", "aos start|"}, std::tuple{losRuns[0], "LOS", "los|"}}) {
    EXPECT_EQ(run.at("ARGS"), args);
    EXPECT_EQ(run.at("SATWATCH_EVENT"), event);
    EXPECT_EQ(run.at("SATWATCH_NAME"), name);
    // 25544 is the catalogue number in the fixture's ISS element lines.
    EXPECT_EQ(run.at("SATWATCH_CATALOG"), "25544");
    EXPECT_EQ(run.at("SATWATCH_AOS"), IsoUtc(pass.aos));
    EXPECT_EQ(run.at("SATWATCH_LOS"), IsoUtc(pass.los));
    EXPECT_EQ(run.at("SATWATCH_CULMINATION"), IsoUtc(pass.culmination));
    EXPECT_EQ(run.at("SATWATCH_MAX_ELEVATION"), OneDecimal(pass.maxElevation));
    EXPECT_EQ(run.at("SATWATCH_AOS_AZIMUTH"), OneDecimal(pass.aosAzimuth));
    EXPECT_EQ(run.at("SATWATCH_LOS_AZIMUTH"), OneDecimal(pass.losAzimuth));
  }
  EXPECT_GT(pass.maxElevation, 0);
  // The injected commands would have run either in the test directory or in the working directory,
  // so both are checked.
  EXPECT_FALSE(std::filesystem::exists(headless.Directory() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
  EXPECT_TRUE(HasEvent("ONAOS: exit 0"));
  EXPECT_TRUE(HasEvent("ONLOS: exit 0"));
}

TEST_F(HookTest, HangingFailingAndMissingProgramsDoNotHoldTheRotator) {
  const std::filesystem::path dir = headless.Directory();
  const std::filesystem::path fail = dir / "fail.sh";
  // The script writes an empty line to standard output and two lines to standard error, then exits
  // with code 3.
  std::ofstream(fail) << "#!/bin/sh\necho\necho 'recorder busy' >&2\necho more >&2\nexit 3\n";
  std::filesystem::permissions(fail, std::filesystem::perms::owner_all);
  state.rotator.onPreposition = fail.string();
  state.rotator.onAos = "sleep 600";
  state.rotator.onLos = (dir / "no-such-program").string();
  const RotatorPass pass = NorthCrossing();
  headless.clock.Advance(static_cast<double>((pass.aos - Now()) * kSecondsPerDay) - 200);
  RunUntil(pass.aos + 30 * kOneSecond);
  // The sleeping program runs on while the rotator follows the pass.
  const std::size_t commandsAtAos = server.Commands().size();
  RunUntil(pass.los + 30 * kOneSecond);
  EXPECT_GT(server.Commands().size(), commandsAtAos + 3);
  EXPECT_EQ(launcher.Running() >= 1, true);
  // Launcher id 2 is the second program started: the AOS hook, after the preposition hook.
  const pid_t sleeper = launcher.ProcessIdOf(2);
  ASSERT_GT(sleeper, 0);
  // SIGKILL ends the sleeper, which is then expected to be reported as exit 137.
  kill(sleeper, SIGKILL);
  WaitForPrograms();
  EXPECT_TRUE(HasEvent("ONPREPOSITION: exit 3"));
  EXPECT_TRUE(HasEvent("recorder busy"));
  // Only the first line of standard error, "recorder busy", appears in the events; "more" must
  // not.
  EXPECT_FALSE(HasEvent("more"));
  EXPECT_TRUE(HasEvent("ONAOS: exit 137"));
  EXPECT_TRUE(HasEvent("ONLOS: "));
  EXPECT_TRUE(HasEvent("No such file"));
}

}  // namespace
}  // namespace satwatch
