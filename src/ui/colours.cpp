/*
 * Looks up colours in the UI colour table and switches the screen attribute, keeping one saved
 * attribute for RestoreColours.
 */
#include "ui/colours.h"

namespace satwatch {

std::uint8_t Colour(const UiState& ui, int colourNumber) {
  return ui.colourTable[static_cast<std::size_t>(colourNumber & 0x0F)];
}

void SetColours(UiState& ui, TextScreen& screen, int foreground, int background) {
  ui.savedAttribute = screen.Attribute();
  // Background 1 with foreground 14 gives attribute 0x1E.
  screen.SetAttribute(static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F)));
}

void RestoreColours(const UiState& ui, TextScreen& screen) {
  screen.SetAttribute(ui.savedAttribute);
}

}  // namespace satwatch
