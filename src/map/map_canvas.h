#pragma once
// The surface the map draws on together with the colour table its slots name.

#include "map/map_colours.h"
#include "platform/graphics_surface.h"

namespace satwatch {

struct MapCanvas {
  GraphicsSurface& surface;
  const ColourTable& colours;

  int Slot(int slot) const { return colours[static_cast<std::size_t>(slot & 15)]; }
  void UseColour(int slot) { surface.SetColour(Slot(slot)); }
  void UseFill(int slot) { surface.SetFillColour(Slot(slot)); }
  void Text(int slot, int x, int y, std::string_view text) {
    UseColour(slot);
    surface.OutTextXY(x, y, text);
  }
};

}  // namespace satwatch
