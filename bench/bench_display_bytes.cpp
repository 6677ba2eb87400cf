// Terminal bytes per second of the graphics displays: the map picture shown
// through the real terminal presenter on a pseudo-terminal, driven by a
// scripted clock (a Present every 50 ms for 10 s per phase), counting every
// byte the terminal receives. For each terminal mode (symbols, kitty,
// iTerm2, sixel) and two panes (100 x 40 cells of 10 x 20 pixels: scale 1;
// 160 x 50: scale 2):
//
//   unchanged_B/s    the picture stands still
//   changing_B/s     a mark moves every 50 ms (the display's frame limit decides)
//   each_second_B/s  the clock text and the mark change once a second, as the
//                    live map's pass does
//   first_frame_B    the first whole picture
//
//   build/bench/bench_display_bytes

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/pty_run.h"
#include "platform/png_file.h"
#include "platform/scripted_clock.h"
#include "platform/terminal_presenter.h"

namespace satwatch {
namespace {

const std::filesystem::path kSourceDir = SATWATCH_SOURCE_DIR;
constexpr const char* kMarks[] = {"<<1>>", "<<2>>", "<<3>>", "<<4>>"};
constexpr double kStep = 0.05;
constexpr int kStepsPerPhase = 200;  // 10 s

void Mark(int i) {
  const std::string mark = kMarks[i];
  [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, mark.data(), mark.size());
}

// The child: the map picture through the presenter in three phases.
int Drive(GraphicsChoice choice) {
  auto picture = ReadPng(kSourceDir / "tests/golden/map-iss-2018-01-21T18.png");
  if (!picture) return 3;
  TextScreen screen;
  ScriptedClock clock;
  TerminalPresenter presenter(screen);
  presenter.ForceGraphics(choice);
  presenter.SetTimeSource([&clock] { return clock.SecondsOfDay(); });
  presenter.Start();
  presenter.ShowGraphics(&*picture);
  presenter.Present();
  Mark(0);
  for (int i = 0; i < kStepsPerPhase; ++i) {
    clock.Advance(kStep);
    presenter.Present();
  }
  Mark(1);
  const SurfaceImage mark = [] {
    GraphicsSurface s;
    s.SetFillColour(12);
    s.Bar(0, 0, 7, 7);
    return s.GetImage(0, 0, 7, 7);
  }();
  int x = 100;
  for (int i = 0; i < kStepsPerPhase; ++i) {
    clock.Advance(kStep);
    picture->PutImageXor(x, 200, mark);  // off at the old place
    picture->PutImageXor(++x, 200, mark);
    presenter.Present();
  }
  Mark(2);
  for (int i = 0; i < kStepsPerPhase; ++i) {
    clock.Advance(kStep);
    if (i % 20 == 0) {
      char text[16];
      std::snprintf(text, sizeof text, "18:%02d:%02d", i / 1200, i / 20 % 60);
      picture->SetFillColour(0);
      picture->Bar(500, 10, 580, 17);
      picture->SetColour(15);
      picture->OutTextXY(500, 10, text);
      picture->PutImageXor(x, 200, mark);
      picture->PutImageXor(++x, 200, mark);
    }
    presenter.Present();
  }
  Mark(3);
  presenter.Stop();
  return 0;
}

void DisplayBytes(benchmark::State& state, GraphicsChoice choice) {
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  PtyRun run;
  for (auto _ : state) run = RunOnPty(columns, rows, 10, 20, [choice] { return Drive(choice); });
  std::size_t at[4];
  for (int i = 0; i < 4; ++i) {
    at[i] = run.output.find(kMarks[i]);
    if (at[i] == std::string::npos) {
      state.SkipWithError("the display did not run through");
      return;
    }
  }
  const double seconds = kStep * kStepsPerPhase;
  const auto phase = [&](int i) {
    return static_cast<double>(at[i + 1] - at[i] - std::string(kMarks[i]).size()) / seconds;
  };
  state.counters["first_frame_B"] = static_cast<double>(at[0]);
  state.counters["unchanged_B/s"] = phase(0);
  state.counters["changing_B/s"] = phase(1);
  state.counters["each_second_B/s"] = phase(2);
}

void Panes(benchmark::internal::Benchmark* b) {
  b->Args({100, 40})->Args({160, 50})->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(DisplayBytes, symbols, GraphicsChoice{GraphicsMode::kSymbols})->Apply(Panes);
BENCHMARK_CAPTURE(DisplayBytes, kitty,
                  GraphicsChoice{GraphicsMode::kTerminal, PixelProtocol::kKitty})
    ->Apply(Panes);
BENCHMARK_CAPTURE(DisplayBytes, iterm2,
                  GraphicsChoice{GraphicsMode::kTerminal, PixelProtocol::kIterm2})
    ->Apply(Panes);
BENCHMARK_CAPTURE(DisplayBytes, sixel,
                  GraphicsChoice{GraphicsMode::kTerminal, PixelProtocol::kSixel})
    ->Apply(Panes);

}  // namespace
}  // namespace satwatch
