// The text screen beyond 80 x 25: its size follows the terminal, the main
// screen lays itself out on the whole of it, and every other screen sees the
// classic 80 x 25 stage centred in it.

#include "platform/text_screen.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

TEST(TextScreenStage, TheClassicStageIsCentredAndClipped) {
  struct Case {
    int columns, rows;
    int left, top;  // the stage's offset
    int stageRows;  // rows of the stage that exist
  } cases[] = {
      {80, 25, 0, 0, 25},
      {80, 24, 0, 0, 24},  // row 25 of the stage falls off
      {160, 50, 40, 12, 25},
      {81, 26, 0, 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    TextScreen screen;
    screen.Resize(c.columns, c.rows);
    EXPECT_EQ(screen.Columns(), 80);
    EXPECT_EQ(screen.Rows(), 25);
    EXPECT_EQ(screen.StageLeft(), c.left);
    EXPECT_EQ(screen.StageTop(), c.top);
    screen.PutCell(1, 1, MakeCell('a', 0x1F));
    screen.PutCell(80, 25, MakeCell('z', 0x1F));
    EXPECT_EQ(CellChar(screen.ScreenCell(c.left + 1, c.top + 1)), 'a');
    EXPECT_EQ(CellChar(screen.GetCell(80, 25)), c.stageRows == 25 ? 'z' : 0);
  }
}

TEST(TextScreenStage, TheWholeScreenAndBack) {
  TextScreen screen;
  screen.Resize(160, 50);
  screen.UseWholeScreen();
  EXPECT_EQ(screen.Columns(), 160);
  EXPECT_EQ(screen.Rows(), 50);
  screen.SetFullWindow();
  screen.SetAttribute(0x70);
  screen.ClearWindow();
  screen.GotoXY(150, 49);
  screen.Write("wide");
  EXPECT_EQ(screen.RowText(49).substr(149, 4), "wide");

  // A dialog on the centred stage: its cells land in the middle, the table
  // around it stays.
  screen.UseCentredStage();
  screen.SetWindow(20, 10, 50, 14);
  screen.SetAttribute(0x30);
  screen.ClearWindow();
  EXPECT_EQ(CellAttribute(screen.ScreenCell(40 + 20, 12 + 10)), 0x30);
  EXPECT_EQ(CellAttribute(screen.ScreenCell(1, 1)), 0x70);
  EXPECT_EQ(CellChar(screen.ScreenCell(150, 49)), 'w');

  // A screen of its own clears the whole stage: the margins go too.
  screen.SetFullWindow();
  screen.SetAttribute(0x07);
  screen.ClearWindow();
  EXPECT_EQ(CellChar(screen.ScreenCell(150, 49)), ' ');
  EXPECT_EQ(CellAttribute(screen.ScreenCell(1, 1)), 0x07);
}

TEST(TextScreenStage, ASmallerSizeThanTheClassicIsHeldAt80x24) {
  TextScreen screen;
  screen.Resize(40, 10);
  EXPECT_EQ(screen.ScreenColumns(), 80);
  EXPECT_EQ(screen.ScreenRows(), kMinScreenRows);
}

}  // namespace
}  // namespace satwatch
