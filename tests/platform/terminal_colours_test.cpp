#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

TEST(TerminalColours, PcNumbersInAnsiOrder) {
  // black blue green cyan red magenta brown grey, then the bright forms
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(PcToAnsiColour(pc), expected[pc]) << pc;
}

TEST(TerminalColours, AttributesOnTerminalsOfEveryDepth) {
  struct Case {
    std::uint8_t attribute;
    int colours;
    TerminalColour shown;
  };
  const Case cases[] = {
      // 16 colours and more: everything as it is.
      {0x1E, 256, {11, 4, false, false}},  // yellow on blue
      {0x4E, 16, {11, 1, false, false}},   // yellow on red (the yes/no box)
      {0x70, 16, {0, 7, false, false}},    // black on light grey (status line)
      {0x9F, 16, {15, 12, false, false}},  // blink bit: white on light blue
      {0x08, 16, {8, 0, false, false}},    // dark grey on black
      // 8 colours: bright foregrounds bold, bright backgrounds their normal forms.
      {0x1E, 8, {3, 4, true, false}},
      {0x9F, 8, {7, 4, true, false}},
      {0x07, 8, {7, 0, false, false}},
      // No colours: light backgrounds reversed.
      {0x70, 0, {-1, -1, false, true}},
      {0x07, 0, {-1, -1, false, false}},
      {0x0F, 0, {-1, -1, true, false}},
      {0x7F, 0, {-1, -1, true, false}},  // white on grey: no reverse, or it would vanish
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapAttribute(c.attribute, c.colours), c.shown)
        << std::hex << int(c.attribute) << " on " << std::dec << c.colours;
}

}  // namespace
}  // namespace satwatch
