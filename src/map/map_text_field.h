#pragma once
// A text field of the map's panels: a place on the surface and the text last
// drawn there. Only the character cells that changed are repainted, so the
// screen does not flicker.

#include <string>
#include <string_view>

#include "map/map_canvas.h"

namespace satwatch {

inline constexpr std::size_t kTextFieldLength = 30;

struct TextField {
  SurfacePoint at;    // top left corner of the first character cell
  std::string shown;  // empty while nothing is drawn yet
};

// Writes `text` from the field's corner: each cell whose character differs
// from the one shown (or lies beyond it) is filled with the background slot
// and the character written in the foreground slot; equal cells are passed
// over. Cells behind the end of a shorter text are left as they are. The
// field then remembers the text (at most 30 characters).
void DrawTextField(MapCanvas& canvas, TextField& field, std::string_view text, int foregroundSlot,
                   int backgroundSlot);

// Draws the field when its text changed; true when it did.
bool UpdateTextField(MapCanvas& canvas, TextField& field, std::string_view text, int foregroundSlot,
                     int backgroundSlot);

}  // namespace satwatch
