// umgebung.dat, the local horizon profile, drawn onto the sky chart as the
// map screen draws it: any pair of numbers a line holds must project and draw
// without overflow.

#include "fuzz/fuzz_input.h"
#include "map/map_canvas.h"
#include "map/sky_chart.h"
#include "platform/graphics_surface.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static GraphicsSurface surface;
  ColourTable colours{};
  for (int n = 0; n < 16; ++n) colours[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
  MapCanvas canvas{surface, colours};
  surface.Clear();
  DrawHorizonProfile(canvas, fuzz::Text(data, size));
  return 0;
}
