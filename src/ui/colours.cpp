#include "ui/colours.h"

namespace satwatch {

std::uint8_t Colour(const ProgramState& state, int colourNumber) {
  return state.ui.colourTable[static_cast<std::size_t>(colourNumber & 0x0F)];
}

void SetColours(ProgramState& state, Platform& platform, int foreground, int background) {
  state.ui.savedAttribute = platform.screen.Attribute();
  platform.screen.SetAttribute(
      static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F)));
}

void RestoreColours(ProgramState& state, Platform& platform) {
  platform.screen.SetAttribute(state.ui.savedAttribute);
}

}  // namespace satwatch
