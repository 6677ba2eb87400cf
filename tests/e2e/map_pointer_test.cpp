// The real program's live map as a sixel picture on a pseudo-terminal, the
// mouse moving over it all the while and the view switched again and again:
// whole pictures are converted on the presenter's worker while the drawing
// thread sends the pointer's patches. In the ThreadSanitizer build (make
// tsan) a data race between the two ends the program at once (exit code
// 66); everywhere the program must keep drawing both and end normally.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/pty_run.h"
#include "e2e/tmux_session.h"

namespace satwatch {
namespace {

constexpr const char* kTableRunning = "21 JAN 18";
// 80 x 25 cells of 10 x 20 pixels, sixel, pixel mouse reports.
constexpr const char* kSixelAnswers = "\x1b[6;20;10t\x1b[?1016;2$y\x1b[?62;4;22c";
constexpr const char* kSixelStart = "\x1bP0;1;0q";
// A whole picture at scale 1: 640 x 480 pixels.
constexpr const char* kWholePicture = "\"1;1;640;480";
// The view switches this many times while the pointer moves.
constexpr int kViewSwitches = 60;

std::size_t Count(const std::string& text, const std::string& what, std::size_t from = 0) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what, from); at != std::string::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

std::string Tail(const std::string& output) {
  return output.size() > 1500 ? output.substr(output.size() - 1500) : output;
}

class MapPointerOverPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = CopyToTemporaryDirectory(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo");
  }
  void TearDown() override {
    std::error_code ec;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ec);
  }
  std::filesystem::path directory_;
};

TEST_F(MapPointerOverPictures, PatchesAndWholePicturesFlowTogetherAndTheProgramEndsNormally) {
  std::vector<std::string> environment = {"TERM=xterm-256color"};
  for (const char* name :
       {"PATH", "HOME", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);

  enum class Step { kStarting, kOpening, kMoving, kLeaving, kQuitting, kDone };
  Step step = Step::kStarting;
  bool answered = false;
  std::size_t mapAt = 0;
  int moves = 0, switches = 0;
  auto switchedAt = std::chrono::steady_clock::now();
  const HeldPtyRun run = RunProgramOnHeldPty(
      80, 25, 10, 20,
      {SATWATCH_BINARY, "--dir", directory_.string(), "--time", "2018-01-21T18:00:00Z",
       "--graphics", "terminal"},
      environment,
      [&](const std::string& output, pid_t) -> std::string {
        if (!answered && output.find("\x1b[c") != std::string::npos) {
          answered = true;
          return kSixelAnswers;
        }
        switch (step) {
          case Step::kStarting:
            if (output.find(kTableRunning) == std::string::npos) return {};
            step = Step::kOpening;
            mapAt = output.size();
            return "w";
          case Step::kOpening:
            if (output.find(kWholePicture, mapAt) == std::string::npos) return {};
            step = Step::kMoving;
            switchedAt = std::chrono::steady_clock::now();
            return {};
          case Step::kMoving: {
            // The pointer goes round the picture's middle (pane pixels,
            // counted from 1), a report on every call; every 150 ms the view
            // switches, which changes the whole picture.
            ++moves;
            const double angle = moves * 0.3;
            const int x = 400 + static_cast<int>(200 * std::cos(angle));
            const int y = 240 + static_cast<int>(150 * std::sin(angle));
            std::string keys = "\x1b[<35;" + std::to_string(x) + ";" + std::to_string(y) + "M";
            if (std::chrono::steady_clock::now() - switchedAt > std::chrono::milliseconds(150)) {
              switchedAt = std::chrono::steady_clock::now();
              keys += "\t";
              if (++switches == kViewSwitches) step = Step::kLeaving;
            }
            return keys;
          }
          case Step::kLeaving:
            step = Step::kQuitting;
            mapAt = output.size();
            return "q";
          case Step::kQuitting:
            if (output.find("Quit Program?", mapAt) != std::string::npos) {
              step = Step::kDone;
              return "y";
            }
            // Back on the table: ask to quit (again, should a key have come
            // while the map was still closing).
            if (output.find(kTableRunning, mapAt) == std::string::npos) return {};
            mapAt = output.size();
            return "\x1b";
          case Step::kDone:
            break;
        }
        return {};
      },
      std::chrono::seconds(150));

  ASSERT_EQ(step, Step::kDone) << Tail(run.output);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status << "\n" << Tail(run.output);
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << Tail(run.output);
  // The map as whole pictures again and again (at most four a second, so
  // fewer than the switches), and the pointer as small ones in between.
  const std::size_t pictures = Count(run.output, kSixelStart);
  const std::size_t whole = Count(run.output, kWholePicture);
  std::printf("%zu whole pictures and %zu patches while the view switched %d times\n", whole,
              pictures - whole, kViewSwitches);
  EXPECT_GE(whole, 5u);
  EXPECT_GE(pictures - whole, 10u);
}

}  // namespace
}  // namespace satwatch
