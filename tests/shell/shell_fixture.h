#pragma once
// The main screen's world for tests: the headless platform at 2018-01-21 18:00
// UTC, the own site in JO50SE, the first N satellites of the demo element
// file, and a guard that ends a test whose loop would otherwise poll an
// exhausted script forever.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "config/mode_schedule.h"
#include "config/read_reporter.h"
#include "config/settings_file.h"
#include "core/observer.h"
#include "core/time_base.h"
#include "elements/element_file.h"
#include "elements/table_modes.h"
#include "platform/headless.h"
#include "shell/main_screen/main_screen.h"
#include "shell/startup/run_program.h"
#include "state/program_clock.h"
#include "state/program_files.h"
#include "state/program_model.h"
#include "state/program_state.h"

namespace satwatch {

inline const std::filesystem::path kDemoDir =
    std::filesystem::path(SATWATCH_SOURCE_DIR) / "data" / "demo";

inline std::string ReadDemoFile(const std::string& name) {
  std::ifstream in(kDemoDir / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Text cell colours: background * 16 + foreground.
inline constexpr std::uint8_t kBlackOnGrey = 0x70;
inline constexpr std::uint8_t kWhiteOnRed = 0x4F;
inline constexpr std::uint8_t kWhiteOnMagenta = 0x5F;
inline constexpr std::uint8_t kYellowOnRed = 0x4E;

inline constexpr char kUpArrow = '\x18';
inline constexpr char kDownArrow = '\x19';

class ShellTest : public ::testing::Test {
 protected:
  static constexpr const char* kSettings =
      "CALL = DL1ABC;\nLOCATOR = JO50SE;\nHEIGHT = 500;\nAOS = 1;\nSOUND = 1;\nENGLISH = 1;\n";

  ShellTest() {
    InitialiseProgram(state, platform());
    LoadSettingsText(state, kSettings);
    headless.input.SetPollHook([this] {
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  // The first `count` two-line sets of the demo element file, with their modes.
  void LoadSatellites(int count) {
    std::istringstream all(ReadDemoFile("ELEMENTE.DAT"));
    std::string text, line;
    for (int n = 0; n < 3 * count && std::getline(all, line); ++n) text += line + "\n";
    text += "END\n";
    ReadElementText(state, headless.heap, text, SilentReporter());
    ReadModeScheduleText(ReadDemoFile("SATMODE.DAT"), state.satellites, state.settings.english);
    PrepareSite(state, 1);
    PrepareSite(state, 2);
    headless.screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
    headless.screen.ClearWindow();
  }

  Platform& platform() { return headless.platform(); }
  TextScreen& screen() { return headless.screen; }
  DayNumber Now() { return CurrentDayNumber(state, platform()); }
  void SetTime(DayNumber t) { headless.clock.Advance(static_cast<double>((t - Now()) * 86400)); }

  Real ElevationAt(int index, DayNumber t, int site = 1) {
    return ComputeState(state, t, index, site, false).elevation;
  }

  // The first instant after `from` (within a day, to 0.1 s) at which the
  // satellite rises above the horizon of site 1.
  DayNumber NextRise(int index, DayNumber from) {
    const DayNumber step = 20 * kOneSecond;
    DayNumber t = from;
    while (!(ElevationAt(index, t) < 0 && ElevationAt(index, t + step) >= 0)) {
      t += step;
      if (t > from + 1) throw std::runtime_error("no rise within a day");
    }
    DayNumber low = t, high = t + step;
    while (high - low > 0.1L * kOneSecond) {
      const DayNumber mid = (low + high) / 2;
      (ElevationAt(index, mid) < 0 ? low : high) = mid;
    }
    return high;
  }

  // Esc, and after the rest of the pass (whose rows still read keys) the
  // answer to the quit question.
  void PushQuit(const char* answer = "Y") {
    headless.input.PushKey(keys::kEsc);
    headless.input.PushPause(300);
    headless.input.PushKeys(answer);
  }

  // Runs the main screen over the scripted input; the script ends by quitting.
  void RunScreen() {
    PushQuit();
    RunMainScreen(state, platform());
  }

  // Calls `check` once, just before the program polls with `remaining`
  // events left in the script.
  void BeforeEventsLeft(std::size_t remaining, std::function<void()> check) {
    headless.input.SetPollHook([this, remaining, check, done = false]() mutable {
      if (!done && headless.input.ScriptSize() == remaining) {
        done = true;
        check();
      }
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  std::string Row(int row) { return screen().RowText(row); }
  std::string Cells(int row, int from, int to) {
    return Row(row).substr(static_cast<std::size_t>(from - 1),
                           static_cast<std::size_t>(to - from + 1));
  }
  // A number written in columns from..to, read back.
  double NumberAt(int row, int from, int to) { return std::stod(Cells(row, from, to)); }
  std::uint8_t ColourAt(int column, int row) { return screen().AttributeAt(column, row); }
  std::string Name(int index) { return state.satellites[index].name; }

  HeadlessPlatform headless;
  ProgramState state;
  int idlePolls = 0;
  static constexpr int kIdlePollLimit = 2000;
};

}  // namespace satwatch
