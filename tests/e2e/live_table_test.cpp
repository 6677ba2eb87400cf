// The live table of the real program in a real terminal (tmux) on a copy of
// the demo data: a row read back from the screen against `satwatch state` for
// the instant on the screen's clock, the idle CPU use, and quitting.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "e2e/demo_copy_fixture.h"

namespace satwatch {
namespace {

// A satellite of the demo table, about 26 degrees below the horizon at the
// start: its numbers move slowly enough to compare within a few seconds.
constexpr const char* kSatellite = "OSCAR 7 (AO";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(std::string text) {
  for (const char* arrow : {"\u2191", "\u2193"}) {
    for (std::size_t at; (at = text.find(arrow)) != std::string::npos;) text.replace(at, 3, " ");
  }
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "az 18.07 el -26.12 ... vis D mode A" as key -> value.
std::map<std::string, std::string> StateFields(const std::string& output) {
  std::map<std::string, std::string> fields;
  const std::vector<std::string> words = Words(output);
  for (std::size_t n = 0; n + 1 < words.size(); ++n) {
    for (const char* key :
         {"az", "el", "range", "height", "lat", "lon", "orbit", "phase", "rate", "vis", "mode"})
      if (words[n] == key) fields[key] = words[n + 1];
  }
  return fields;
}

class LiveTable : public DemoCopyTest {
 protected:
  std::map<std::string, std::string> StateAt(const std::string& time) {
    std::string output;
    const int status = RunHostCommand(
        {SATWATCH_BINARY, "--dir", directory_.string(), "state", kSatellite, "--at", time},
        &output);
    EXPECT_EQ(status, 0) << output;
    return StateFields(output);
  }
};

// Seconds of the day on the screen's clock (row 1), or -1 while none shows.
int ClockSeconds(const std::string& capture) {
  const std::size_t at = capture.find("21 JAN 18  ");
  if (at == std::string::npos || capture.size() < at + 19) return -1;
  const std::string clock = capture.substr(at + 11, 8);
  if (clock[2] != ':' || clock[5] != ':') return -1;
  return std::stoi(clock.substr(0, 2)) * 3600 + std::stoi(clock.substr(3, 2)) * 60 +
         std::stoi(clock.substr(6, 2));
}

// Until the screen's clock shows at least `seconds` more than it does now:
// the program's own time, not the test's, so a busy machine cannot cut it
// short.
bool WaitForClock(TmuxSession& session, int seconds) {
  const int now = ClockSeconds(session.Capture());
  if (now < 0) return false;
  return session.WaitUntil(
      [&](const std::string& capture) { return ClockSeconds(capture) >= now + seconds; },
      std::chrono::seconds(20 + seconds));
}

bool TableShown(const std::string& capture) {
  return capture.find("stored satellites") != std::string::npos &&
         capture.find(kSatellite) != std::string::npos &&
         capture.find("21 JAN 18  18:00:") != std::string::npos;
}

TEST_F(LiveTable, RowMatchesTheStateCommandAtTheClockOnTheScreen) {
  TmuxSession session(Options());
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();
  // A few passes later, so that the range rate has its second sample.
  ASSERT_TRUE(WaitForClock(session, 2)) << session.LastCapture();
  const std::vector<std::string> lines = Lines(session.Capture());
  ASSERT_GE(lines.size(), 22u);

  const std::size_t clockAt = lines[0].find("21 JAN 18  ");
  ASSERT_NE(clockAt, std::string::npos) << lines[0];
  const std::string clock = lines[0].substr(clockAt + 11, 8);
  const int second = std::stoi(clock.substr(6, 2));
  ASSERT_EQ(clock.substr(0, 6), "18:00:") << "the clock runs on from --time";

  std::string row;
  for (const std::string& line : lines)
    if (line.size() > 12 && line.compare(1, 11, kSatellite) == 0) row = line.substr(12);
  ASSERT_FALSE(row.empty()) << session.Capture();
  const std::vector<std::string> shown = Words(row);
  ASSERT_GE(shown.size(), 12u) << row;

  // The row was computed within the pass before the capture: compare with
  // the state a second either side of the clock shown.
  std::vector<std::map<std::string, std::string>> states;
  for (int s : {second - 1, second, second + 1}) {
    char at[32];
    std::snprintf(at, sizeof at, "2018-01-21T18:00:%02dZ", std::max(s, 0));
    states.push_back(StateAt(at));
    ASSERT_EQ(states.back().count("az"), 1u);
  }
  // Column of the row, key of the state command, rounding of the column and
  // of the state command's text together (both round as the table does).
  const struct {
    std::size_t word;
    const char* key;
    double rounding;
  } columns[] = {{0, "az", 0.1},   {1, "el", 0.1},  {2, "phase", 1},
                 {3, "lat", 0.1},  {4, "lon", 0.1}, {5, "range", 1},
                 {6, "height", 1}, {7, "orbit", 1}, {8, "rate", 0.02}};
  for (const auto& column : columns) {
    SCOPED_TRACE(column.key);
    const double value = std::stod(shown[column.word]);
    double low = 1e300, high = -1e300;
    for (const auto& state : states) {
      low = std::min(low, std::stod(state.at(column.key)));
      high = std::max(high, std::stod(state.at(column.key)));
    }
    EXPECT_GE(value, low - column.rounding - 1e-9) << row;
    EXPECT_LE(value, high + column.rounding + 1e-9) << row;
  }
  // The mode ("A  " in the demo schedule) and the visibility letter.
  EXPECT_EQ(shown[10], states[1].at("mode")) << row;
  EXPECT_EQ(shown[11].substr(0, 1), states[1].at("vis")) << row;

  // Esc asks, y answers: the program ends with exit code 0.
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitFor("Quit Program?")) << session.LastCapture();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitFor("[exit 0]")) << session.LastCapture();
}

// The idle table waits for input between its rows instead of spinning: the
// program's own CPU time over ten seconds stays a small share of one core.
TEST_F(LiveTable, IdleTableUsesLittleCpu) {
  TmuxSession session(Options());
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();
  const int pid = session.ProgramPid();
  ASSERT_GT(pid, 0);
  auto cpuSeconds = [pid] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis; utime and stime are
    // fields 14 and 15 of the line.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;) fields.push_back(field);
    return (std::stod(fields.at(11)) + std::stod(fields.at(12))) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
  };
  // Past the first passes' searches.
  ASSERT_TRUE(WaitForClock(session, 2)) << session.LastCapture();
  const double before = cpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  // Ten seconds of the program's clock, and so of its passes.
  ASSERT_TRUE(WaitForClock(session, 10)) << session.LastCapture();
  const double used = cpuSeconds() - before;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("cpu_percent", std::to_string(100 * used / wall));
  // A loop that spun would use the whole core; the sanitizer build needs a
  // few percent.
  EXPECT_LT(used / wall, 0.25) << used << " s of CPU in " << wall << " s";
  EXPECT_NE(session.Capture().find("21 JAN 18  18:00:1"), std::string::npos)
      << "the clock field went on: " << session.LastCapture();
}

}  // namespace
}  // namespace satwatch
