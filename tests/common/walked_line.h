#pragma once
// The error-term walk of a line from its first end to its second, pixel by
// pixel and uncut, every pixel clipped on its own: what a line must draw
// wherever its ends are (the tests compare the surface's lines with it, the
// benchmarks time it as the reference).

#include <cstdlib>

#include "platform/graphics_surface.h"

namespace satwatch {

inline void WalkedLine(GraphicsSurface& s, int x1, int y1, int x2, int y2, bool dotted = false) {
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const unsigned pattern = dotted ? 0xCCCC : 0xFFFF;
  long long error = dx + dy;
  int x = x1, y = y1;
  for (unsigned step = 0;; ++step) {
    if (pattern & (0x8000u >> (step % 16))) s.PutPixel(x, y, s.Colour());
    if (x == x2 && y == y2) break;
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace satwatch
