#include "platform/terminal_colours.h"

#include <array>

namespace satwatch {

int PcToAnsiColour(int pcColour) {
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pcColour & 7] + (pcColour & 8);
}

TerminalColour MapAttribute(std::uint8_t attribute, int colours) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4;
  TerminalColour result;
  if (colours >= 16) {
    result.foreground = PcToAnsiColour(foreground);
    result.background = PcToAnsiColour(background);
  } else if (colours >= 8) {
    result.foreground = PcToAnsiColour(foreground & 7);
    result.background = PcToAnsiColour(background & 7);
    result.bold = foreground >= 8;
    // Dark grey on black would vanish; bold black shows grey on most terminals.
  } else {
    result.foreground = result.background = -1;
    result.bold = foreground >= 8;
    // Light grey, and the bright colours except dark grey, count as light.
    const bool lightBackground = background == 7 || background >= 9;
    const bool lightForeground = foreground == 7 || foreground >= 9;
    result.reverse = lightBackground && !lightForeground;
  }
  return result;
}

}  // namespace satwatch
