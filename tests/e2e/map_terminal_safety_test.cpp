// The real program with its map open in every display mode (symbol cells,
// each terminal pixel protocol, a window of its own), on a pseudo-terminal
// held by the test, ended by a termination signal, a hangup or a crash: the
// terminal must be as it was (normal screen, cursor shown, mouse reporting
// off, no pixel protocol state, echo and line editing back).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "common/pty_run.h"
#include "e2e/tmux_session.h"
#include "platform/window_display.h"

namespace satwatch {
namespace {

// The clock on the main screen: drawn by the first refresh, after the table
// was set up (which discards keys typed before it).
constexpr const char* kTableRunning = "21 JAN 18";
constexpr const char* kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";
// How often the window mode asks the X server whether the window is there.
constexpr auto kDisplayPollInterval = std::chrono::milliseconds(250);

// How the map shows itself in each mode's output, and what else must be in
// the restoring bytes.
struct ModeCase {
  const char* name;
  std::vector<std::string> arguments;    // --graphics ...
  std::vector<std::string> environment;  // what names the terminal or display
  std::string answers;                   // the terminal's answers to the queries
  std::string mapShown;                  // bytes that only the open map sends
  std::string restored;                  // further bytes the restore must send
  bool window = false;                   // the map is in a window on an X display
};

// Sextant, quadrant or half block symbols: the map as symbol cells.
bool SymbolCellsSent(const std::string& bytes) {
  return bytes.find("\xF0\x9F\xAC") != std::string::npos ||  // U+1FB00..
         bytes.find("\xE2\x96\x98") != std::string::npos ||  // quadrants
         bytes.find("\xE2\x96\x9D") != std::string::npos ||
         bytes.find("\xE2\x96\x80") != std::string::npos;
}

// An X server of our own for the window mode (Xvfb), on a display number it
// picks itself.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Name() const { return display_; }

  // Whether a window of that title is on the display.
  bool HasWindow(const std::string& title) const {
    const std::string command = "DISPLAY=" + display_ + " xwininfo -root -tree 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
    return text.find("\"" + title + "\"") != std::string::npos;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool ProgramAvailable(const char* name) {
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class MapTerminalSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = CopyToTemporaryDirectory(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo");
  }
  void TearDown() override {
    std::error_code ec;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ec);
  }

  // The program on an 80 x 25 terminal of 10 x 20 pixel cells: the table
  // first, then the map (W), then `sig` once the map is seen; `display` is
  // checked for the map's window before the signal when given.
  HeldPtyRun RunUntilSignal(const ModeCase& mode, int sig, const VirtualDisplay* display,
                            std::size_t& signalledAt) {
    std::vector<std::string> environment = {"TERM=xterm-256color"};
    for (const char* name :
         {"PATH", "HOME", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
      if (const char* value = std::getenv(name))
        environment.push_back(std::string(name) + "=" + value);
    environment.insert(environment.end(), mode.environment.begin(), mode.environment.end());
    if (display != nullptr) environment.push_back("DISPLAY=" + display->Name());
    std::vector<std::string> arguments = {SATWATCH_BINARY, "--dir", directory_.string(), "--time",
                                          "2018-01-21T18:00:00Z"};
    arguments.insert(arguments.end(), mode.arguments.begin(), mode.arguments.end());

    bool answered = false, mapOpened = false, signalled = false;
    std::size_t mapAskedAt = 0;
    const auto never = std::chrono::steady_clock::time_point{};
    auto askedAt = never, polledAt = never;
    signalledAt = std::string::npos;
    HeldPtyRun run = RunProgramOnHeldPty(
        80, 25, 10, 20, arguments, environment,
        [&](const std::string& output, pid_t child) -> std::string {
          if (!answered && output.find("\x1b[c") != std::string::npos) {
            answered = true;
            return mode.answers;
          }
          if (!mapOpened && output.find(kTableRunning) != std::string::npos) {
            mapOpened = true;
            mapAskedAt = output.size();
            askedAt = std::chrono::steady_clock::now();
            return "w";
          }
          if (!mapOpened || signalled) return {};
          bool shown = false;
          if (mode.window) {
            // The X server is asked a few times a second, not on every read.
            const auto now = std::chrono::steady_clock::now();
            if (now - polledAt < kDisplayPollInterval) return {};
            polledAt = now;
            shown = display != nullptr && display->HasWindow("satwatch");
          } else {
            const std::string since = output.substr(mapAskedAt);
            shown = mode.mapShown.empty() ? SymbolCellsSent(since)
                                          : since.find(mode.mapShown) != std::string::npos;
          }
          if (!shown) return {};
          shownAfter_ = std::chrono::steady_clock::now() - askedAt;
          signalled = true;
          signalledAt = output.size();
          kill(child, sig);
          return {};
        });
    return run;
  }

  // From the W key to the map seen (for the window: on the X server, seen
  // by the last poll).
  std::chrono::steady_clock::duration shownAfter_{};
  std::filesystem::path directory_;
};

std::size_t Last(const std::string& s, const std::string& what) { return s.rfind(what); }

// The end of what the program wrote, for a failure message.
std::string Tail(const std::string& output) {
  return output.size() > 1500 ? output.substr(output.size() - 1500) : output;
}

// The restoring bytes came after the signal, and every mode switched on is
// switched off after the last time it was switched on.
void ExpectTerminalRestored(const HeldPtyRun& run, std::size_t signalledAt,
                            const std::string& extra) {
  const std::string& out = run.output;
  ASSERT_NE(signalledAt, std::string::npos) << "the map was never seen\n" << Tail(out);
  const std::string after = out.substr(signalledAt);
  for (const char* mode : {"1000", "1003", "1006", "1016"}) {
    EXPECT_NE(after.find(std::string("\x1b[?") + mode + "l"), std::string::npos) << mode;
    const std::size_t on = Last(out, std::string("\x1b[?") + mode + "h");
    if (on != std::string::npos) {
      EXPECT_GT(Last(out, std::string("\x1b[?") + mode + "l"), on) << mode;
    }
  }
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos);    // cursor shown
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos);  // normal screen
  EXPECT_GT(Last(out, "\x1b[?1049l"), Last(out, "\x1b[?1049h"));
  // A picture cut off mid-way must not swallow what follows it: a string
  // terminator goes first.
  const std::size_t mouseOff = after.find("\x1b[?1016l");
  ASSERT_NE(mouseOff, std::string::npos);
  ASSERT_GE(mouseOff, 2u);
  EXPECT_EQ(after.substr(mouseOff - 2, 2), "\x1b\\");
  if (!extra.empty()) {
    EXPECT_NE(after.find(extra), std::string::npos);
    EXPECT_GT(Last(out, extra), Last(out, "\x1b_Ga=T"));
  }
  ASSERT_TRUE(run.modesRead);
  EXPECT_EQ(run.after.c_lflag, run.before.c_lflag);  // ECHO, ICANON, ISIG back
  EXPECT_TRUE(run.after.c_lflag & ECHO);
  EXPECT_TRUE(run.after.c_lflag & ICANON);
  EXPECT_EQ(run.after.c_iflag, run.before.c_iflag);
  EXPECT_EQ(run.after.c_oflag, run.before.c_oflag);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGSEGV:
      return "SIGSEGV";
    case SIGABRT:
      return "SIGABRT";
  }
  return "?";
}

// Termination, hangup, and the two crashes a fault gives.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGSEGV, SIGABRT};

const std::string kNoPixels = "\x1b[?62;22c";

const ModeCase kTerminalModes[] = {
    {"symbols", {"--graphics", "symbols"}, {}, kNoPixels, "", ""},
    {"kitty",
     {"--graphics", "terminal"},
     {"KITTY_WINDOW_ID=1"},
     kNoPixels,
     "\x1b_Ga=T",
     kKittyDeleteAll},
    {"iterm2",
     {"--graphics", "terminal"},
     {"TERM_PROGRAM=iTerm.app"},
     kNoPixels,
     "\x1b]1337;File=",
     ""},
    {"sixel",
     {"--graphics", "terminal"},
     {},
     "\x1b[6;20;10t\x1b[?1016;2$y\x1b[?62;4;22c",
     "\x1bP0;1;0q",
     ""},
};

class MapTerminalSafetyInMode : public MapTerminalSafety,
                                public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {
};

TEST_P(MapTerminalSafetyInMode, TerminalIsRestoredAfterTheSignal) {
  const ModeCase& mode = kTerminalModes[std::get<0>(GetParam())];
  const int sig = std::get<1>(GetParam());
  std::size_t signalledAt = 0;
  const HeldPtyRun run = RunUntilSignal(mode, sig, nullptr, signalledAt);
  ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status << "\n" << Tail(run.output);
  EXPECT_EQ(WTERMSIG(run.status), sig);
  ExpectTerminalRestored(run, signalledAt, mode.restored);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModeAndSignal, MapTerminalSafetyInMode,
    ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kTerminalModes)),
                       ::testing::ValuesIn(kSignals)),
    [](const ::testing::TestParamInfo<std::tuple<std::size_t, int>>& info) {
      return std::string(kTerminalModes[std::get<0>(info.param)].name) + "_" +
             SignalName(std::get<1>(info.param));
    });

TEST_F(MapTerminalSafety, WindowClosesAndTheTerminalIsRestoredAfterEverySignal) {
  if (!WindowDisplay::Supported()) GTEST_SKIP() << "built without window support";
  if (!ProgramAvailable("Xvfb") || !ProgramAvailable("xwininfo"))
    GTEST_SKIP() << "Xvfb and xwininfo are needed for a display of our own";
  VirtualDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "Xvfb did not start here";
  const ModeCase window{"window", {"--graphics", "window"}, {}, "\x1b[?62;22c", "", "", true};
  for (const int sig : kSignals) {
    SCOPED_TRACE(SignalName(sig));
    std::size_t signalledAt = 0;
    const HeldPtyRun run = RunUntilSignal(window, sig, &display, signalledAt);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status << "\n" << Tail(run.output);
    EXPECT_EQ(WTERMSIG(run.status), sig);
    ExpectTerminalRestored(run, signalledAt, "");
    std::printf("window up %lld ms after the W key (X server polled every %lld ms)\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(shownAfter_).count()),
                static_cast<long long>(kDisplayPollInterval.count()));
    bool closed = false;
    for (int i = 0; i < 20 && !closed; ++i) {
      closed = !display.HasWindow("satwatch");
      if (!closed) std::this_thread::sleep_for(kDisplayPollInterval);
    }
    EXPECT_TRUE(closed);
  }
}

// A window that cannot open (a display that is not there): the status line
// in the terminal says why in the library's words, then the map goes on as
// symbol cells in the terminal.
TEST_F(MapTerminalSafety, AWindowThatCannotOpenIsExplainedAndTheMapShownAsSymbols) {
  if (!WindowDisplay::Supported()) GTEST_SKIP() << "built without window support";
  const ModeCase window{
      "window", {"--graphics", "window"}, {"DISPLAY=:59999"}, "\x1b[?62;22c", "", "", false};
  std::vector<std::string> environment = {"TERM=xterm-256color", "DISPLAY=:59999"};
  for (const char* name :
       {"PATH", "HOME", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  bool answered = false, asked = false, signalled = false;
  std::size_t askedAt = 0, signalledAt = std::string::npos;
  const HeldPtyRun run = RunProgramOnHeldPty(
      80, 25, 10, 20,
      {SATWATCH_BINARY, "--dir", directory_.string(), "--time", "2018-01-21T18:00:00Z",
       "--graphics", "window"},
      environment, [&](const std::string& output, pid_t child) -> std::string {
        if (!answered && output.find("\x1b[c") != std::string::npos) {
          answered = true;
          return window.answers;
        }
        if (!asked && output.find(kTableRunning) != std::string::npos) {
          asked = true;
          askedAt = output.size();
          return "w";
        }
        if (!asked || signalled) return {};
        const std::size_t reason = output.find("No window: ", askedAt);
        if (reason == std::string::npos || !SymbolCellsSent(output.substr(reason))) return {};
        signalled = true;
        signalledAt = output.size();
        kill(child, SIGTERM);
        return {};
      });
  ASSERT_TRUE(signalled) << Tail(run.output);
  const std::size_t reason = run.output.find("No window: ", askedAt);
  // The library's reason follows on the line.
  const std::string line = run.output.substr(reason, 60);
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(line[11]))) << line;
  ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status << "\n" << Tail(run.output);
  EXPECT_EQ(WTERMSIG(run.status), SIGTERM);
  ExpectTerminalRestored(run, signalledAt, "");
}

// A signal while the program is still asking the terminal what it can do
// (before anything is drawn, the terminal already in raw mode): the terminal
// that never answers still gets its modes back.
TEST_F(MapTerminalSafety, SignalWhileAskingTheTerminalRestoresIt) {
  std::vector<std::string> environment = {"TERM=xterm-256color"};
  for (const char* name : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(SignalName(sig));
    bool signalled = false;
    const HeldPtyRun run = RunProgramOnHeldPty(
        80, 25, 10, 20,
        {SATWATCH_BINARY, "--dir", directory_.string(), "--time", "2018-01-21T18:00:00Z",
         "--graphics", "terminal"},
        environment, [&](const std::string& output, pid_t child) -> std::string {
          if (!signalled && output.find("\x1b[c") != std::string::npos) {
            signalled = true;
            kill(child, sig);
          }
          return {};
        });
    ASSERT_TRUE(signalled) << Tail(run.output);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
    EXPECT_EQ(WTERMSIG(run.status), sig);
    ASSERT_TRUE(run.modesRead);
    EXPECT_EQ(run.after.c_lflag, run.before.c_lflag);
    EXPECT_EQ(run.after.c_iflag, run.before.c_iflag);
  }
}

}  // namespace
}  // namespace satwatch
