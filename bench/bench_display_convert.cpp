// Time of turning the map picture into what a display sends: the symbol cells
// of a 100 x 40 pane, and the kitty, iTerm2 and sixel pictures at scale 1
// (100 x 40 cells of 10 x 20 pixels) and scale 2 (160 x 50). A pass of the
// live map lasts 40 ms; none of this may stand between a pass and its keys.
//
//   build/bench/bench_display_convert

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/picture_layout.h"
#include "platform/pixel_picture.h"
#include "platform/png_file.h"
#include "platform/symbols_renderer.h"

namespace satwatch {
namespace {

const std::filesystem::path kSourceDir = SATWATCH_SOURCE_DIR;

const GraphicsSurface& MapPicture() {
  static const GraphicsSurface picture = [] {
    auto read = ReadPng(kSourceDir / "tests/golden/map-iss-2018-01-21T18.png");
    return read ? *read : GraphicsSurface{};
  }();
  return picture;
}

void SymbolsWhole(benchmark::State& state) {
  const DisplayRect cells = PaneSymbolPicture(100, 40);
  SymbolsRenderer renderer(cells.width, cells.height);
  for (auto _ : state) renderer.Render(MapPicture());
}
BENCHMARK(SymbolsWhole)->Unit(benchmark::kMillisecond);

void Pixels(benchmark::State& state, PixelProtocol protocol) {
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  const PanePicture layout = PanePixelPicture(columns, rows, 10, 20);
  PixelPicture picture(protocol);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = picture.Frame(MapPicture(), layout, 10, 20).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
void Panes(benchmark::internal::Benchmark* b) {
  b->Args({100, 40})->Args({160, 50})->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(Pixels, kitty, PixelProtocol::kKitty)->Apply(Panes);
BENCHMARK_CAPTURE(Pixels, iterm2, PixelProtocol::kIterm2)->Apply(Panes);
BENCHMARK_CAPTURE(Pixels, sixel, PixelProtocol::kSixel)->Apply(Panes);

}  // namespace
}  // namespace satwatch
