/*
 * Draws panel text in 8-pixel character cells and repaints only the cells whose character differs
 * from the one the field remembers. UpdateTextField compares whole texts first and calls
 * DrawTextField only on a change.
 */
#include "map/map_text_field.h"

namespace satwatch {

namespace {
constexpr int kCell = 8;
}  // namespace

void DrawTextField(MapCanvas& canvas, TextField& field, std::string_view text, int foregroundSlot,
                   int backgroundSlot) {
  GraphicsSurface& s = canvas.surface;
  s.MoveTo(field.at.x, field.at.y);
  canvas.UseColour(foregroundSlot);
  canvas.UseFill(backgroundSlot);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i < field.shown.size() && field.shown[i] == text[i]) {
      // A skipped cell still moves the pen one cell on, which keeps the pen at cell i for the next
      // OutText.
      s.MoveRel(kCell, 0);
      continue;
    }
    const int x = field.at.x + kCell * static_cast<int>(i);
    s.Bar(x, field.at.y, x + kCell - 1, field.at.y + kCell - 1);
    s.OutText(text.substr(i, 1));
  }
  // A text longer than 30 characters never equals what is kept, so UpdateTextField redraws it on
  // every call.
  field.shown = std::string(text.substr(0, kTextFieldLength));
}

bool UpdateTextField(MapCanvas& canvas, TextField& field, std::string_view text, int foregroundSlot,
                     int backgroundSlot) {
  if (field.shown == text) return false;
  DrawTextField(canvas, field, text, foregroundSlot, backgroundSlot);
  return true;
}

}  // namespace satwatch
