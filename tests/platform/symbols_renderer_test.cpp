#include "platform/symbols_renderer.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

TEST(SymbolsRenderer, EveryColourShowsAsItselfOnASolidCell) {
  // 16 columns of 40 pixels, one colour each: cells of 10 x 24 pixels.
  GraphicsSurface s;
  for (int c = 0; c < 16; ++c) {
    s.SetFillColour(c);
    s.Bar(c * 40, 0, c * 40 + 39, 479);
  }
  SymbolsRenderer r(64, 20);
  r.Render(s);
  for (int c = 0; c < 16; ++c) {
    const SymbolCell cell = r.CellAt(c * 4 + 1, 10);
    // A solid cell shows its colour either as a blank on the background or
    // as a full block in the foreground.
    const int shown = cell.symbol == U' ' ? cell.background : cell.foreground;
    EXPECT_EQ(shown, c) << "colour " << c << " symbol " << static_cast<int>(cell.symbol);
  }
}

TEST(SymbolsRenderer, HalfCellsBecomeBlockSymbolsAndTheTextCarriesAnsiColours) {
  // One cell of 8 x 16 pixels: red over white, then a blue left half on yellow.
  GraphicsSurface s;
  s.SetFillColour(15);
  s.Bar(0, 0, 639, 479);
  s.SetFillColour(4);
  s.Bar(0, 0, 7, 7);
  s.SetFillColour(14);
  s.Bar(8, 0, 15, 15);
  s.SetFillColour(1);
  s.Bar(8, 0, 11, 15);
  SymbolsRenderer r(80, 30);
  r.Render(s);
  const SymbolCell top = r.CellAt(0, 0);
  const SymbolCell left = r.CellAt(1, 0);
  // Upper half block in red on white, or the lower one the other way round.
  EXPECT_TRUE((top == SymbolCell{U'\u2580', 4, 15}) || (top == SymbolCell{U'\u2584', 15, 4}))
      << static_cast<int>(top.symbol) << " " << top.foreground << "/" << top.background;
  EXPECT_TRUE((left == SymbolCell{U'\u258C', 1, 14}) || (left == SymbolCell{U'\u2590', 14, 1}))
      << static_cast<int>(left.symbol) << " " << left.foreground << "/" << left.background;
  const std::string text = r.Text();
  // PC red is ANSI 1, PC white (15) is ANSI bright white: 31 or 41 with 107 or 97.
  EXPECT_TRUE(text.rfind("\x1b[31;107m\xE2\x96\x80", 0) == 0 ||
              text.rfind("\x1b[97;41m\xE2\x96\x84", 0) == 0)
      << text.substr(0, 40);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29);
}

}  // namespace
}  // namespace satwatch
