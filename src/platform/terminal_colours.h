#pragma once
// How a PC colour attribute is shown on a terminal with a given number of
// colours. The PC numbers its colours 0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey and 8-15 their bright forms; terminals
// number them in ANSI order (1 red, 3 yellow/brown, 4 blue, 6 cyan).

#include <cstdint>

namespace satwatch {

// ANSI number (0..15) of a PC colour number (0..15).
int PcToAnsiColour(int pcColour);

struct TerminalColour {
  int foreground = 7;  // ANSI colour number, -1 when the terminal has no colours
  int background = 0;
  bool bold = false;     // the bright foreground on a terminal with 8 colours
  bool reverse = false;  // light background on a terminal without colours
  bool operator==(const TerminalColour&) const = default;
};

// The attribute (background * 16 + foreground; bit 7, the blink bit, gives the
// bright backgrounds 8-15) on a terminal with `colours` colours: 16 or more
// show all; 8 show the bright foregrounds bold and the bright backgrounds as
// their normal forms; fewer show light backgrounds reversed and bright
// foregrounds bold.
TerminalColour MapAttribute(std::uint8_t attribute, int colours);

}  // namespace satwatch
