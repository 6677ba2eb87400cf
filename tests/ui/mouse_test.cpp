/*
 * Tests the mouse calls against the headless platform: cells map to pixels at eight pixels each
 * way, the pointer shows and hides, and without a present mouse the tested calls leave their
 * outputs unchanged.
 */
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace satwatch {
namespace {

class MouseTest : public ToolkitTest {};

TEST_F(MouseTest, CellsAreEightPixels) {
  state.ui.mousePresent = true;
  // The cell range is columns 1 to 80 and rows 1 to 25, so (81,30) clamps to the same pixel as
  // (80,25): x = (80 - 1) * 8 = 632, y = (25 - 1) * 8 = 192.
  SetMouseCellRange(state.ui, platform().input, 1, 1, 80, 25);
  const struct {
    int column, row, x, y;
  } cases[] = {{1, 1, 0, 0}, {3, 4, 16, 24}, {80, 25, 632, 192}, {81, 30, 632, 192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    SetMouseCell(state.ui, platform().input, c.column, c.row);
    int buttons = -1, x = -1, y = -1;
    GetMouseState(state.ui, platform().input, buttons, x, y);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    int column = -1, row = -1;
    GetMouseCell(state.ui, platform().input, buttons, column, row);
    // Converting back divides by 8 and adds 1, e.g. 632 / 8 + 1 = 80.
    EXPECT_EQ(column, c.x / 8 + 1);
    EXPECT_EQ(row, c.y / 8 + 1);
  }
  // Pixel (13,15) lies inside the second cell both ways: 13 / 8 + 1 = 2 and 15 / 8 + 1 = 2.
  SetMousePosition(state.ui, platform().input, 13, 15);  // inside a cell
  int buttons = 0, column = 0, row = 0;
  GetMouseCell(state.ui, platform().input, buttons, column, row);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 2);
  // The wider pixel range lets row 60 be reached: 479 / 8 + 1 = 60, beyond the 25 rows of the cell
  // range set earlier.
  SetMouseRange(state.ui, platform().input, 0, 0, 639, 479);
  SetMousePosition(state.ui, platform().input, 639, 479);
  GetMouseCell(state.ui, platform().input, buttons, column, row);
  EXPECT_EQ(column, 80);
  EXPECT_EQ(row, 60);
}

TEST_F(MouseTest, PointerShowsAndHides) {
  state.ui.mousePresent = true;
  ShowMousePointer(state.ui, platform().input);
  EXPECT_TRUE(headless.input.PointerVisible());
  HideMousePointer(state.ui, platform().input);
  EXPECT_FALSE(headless.input.PointerVisible());
}

TEST_F(MouseTest, WithoutAMouseNothingHappens) {
  state.ui.mousePresent = false;
  // The headless input holds a pointer at (40,40) with the left button down, yet with mousePresent
  // false the -1 outputs stay untouched and buttons reads 0.
  headless.input.SetMouse(40, 40);
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.WaitForEvent(0);
  ShowMousePointer(state.ui, platform().input);
  EXPECT_FALSE(headless.input.PointerVisible());
  SetMousePosition(state.ui, platform().input, 0, 0);
  SetMouseCellRange(state.ui, platform().input, 1, 1, 2, 2);
  int buttons = -1, x = -1, y = -1;
  GetMouseState(state.ui, platform().input, buttons, x, y);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  GetMouseCell(state.ui, platform().input, buttons, x, y);
  EXPECT_EQ(x, -1);
  // Turning the flag back on reads the same scripted state, so only the flag kept it hidden.
  state.ui.mousePresent = true;
  GetMouseState(state.ui, platform().input, buttons, x, y);
  EXPECT_EQ(buttons, kMouseLeft);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 40);
}

}  // namespace
}  // namespace satwatch
