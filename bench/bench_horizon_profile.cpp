// Drawing the local horizon profile onto the sky chart: the demo profile, and
// a hostile one whose every line runs between ends some 65,000 pixels apart,
// far off the surface. The surface cuts each line to itself before stepping
// along it; the reference steps the same lines pixel by pixel along their
// whole length (the pixels the cut lines must match, see the surface tests).
//
//   build/bench/bench_horizon_profile
//
// The figure to read: hostile against hostile_walked (time per profile).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/walked_line.h"
#include "map/map_canvas.h"
#include "map/map_projection.h"
#include "map/sky_chart.h"
#include "platform/graphics_surface.h"

namespace satwatch {
namespace {

std::string DemoProfile() {
  std::ifstream in(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo/umgebung.dat",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 64 lines from one far corner of the projection to the other and back.
std::string HostileProfile() {
  std::string text;
  for (int i = 0; i < 32; ++i) text += "20000 -1000000\n-20000 1000000\n";
  return text;
}

ColourTable Colours() {
  ColourTable colours{};
  for (int n = 0; n < 16; ++n) colours[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
  return colours;
}

void DrawProfile(benchmark::State& state, const std::string& text) {
  GraphicsSurface surface;
  const ColourTable colours = Colours();
  MapCanvas canvas{surface, colours};
  for (auto _ : state) {
    DrawHorizonProfile(canvas, text);
    benchmark::DoNotOptimize(surface.Pixels().data());
  }
}

void BM_DemoProfile(benchmark::State& state) { DrawProfile(state, DemoProfile()); }
void BM_HostileProfile(benchmark::State& state) { DrawProfile(state, HostileProfile()); }

// The reference: the same polyline stepped pixel by pixel along its whole
// length.
void BM_HostileProfileWalked(benchmark::State& state) {
  std::vector<SurfacePoint> points;
  for (int i = 0; i < 32; ++i) {
    points.push_back(ProjectHorizon(20000, -1000000));
    points.push_back(ProjectHorizon(-20000, 1000000));
  }
  GraphicsSurface surface;
  for (auto _ : state) {
    SurfacePoint at{9, 0};
    for (const SurfacePoint& p : points) {
      WalkedLine(surface, at.x, at.y, p.x, p.y);
      at = p;
    }
    benchmark::DoNotOptimize(surface.Pixels().data());
  }
}

BENCHMARK(BM_DemoProfile)->Name("demo");
BENCHMARK(BM_HostileProfile)->Name("hostile");
BENCHMARK(BM_HostileProfileWalked)->Name("hostile_walked");

}  // namespace
}  // namespace satwatch
