#include "shell/clock_line.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "state/program_state.h"
#include "ui/status_line.h"

namespace satwatch {
namespace {

class ClockLine : public ::testing::Test {
 protected:
  HeadlessPlatform host;
  ProgramState state;
};

TEST_F(ClockLine, ShowClockLineWritesTopRightAndRestoresTheScreen) {
  host.clock.SetDateTime(1990, 1, 7, 9, 5, 7);
  for (bool mono : {false, true}) {
    state.settings.monochrome = mono;
    TextScreen& screen = host.screen;
    screen.SetWindow(10, 5, 40, 15);
    screen.GotoXY(3, 4);
    screen.SetAttribute(0x4E);
    state.ui.savedAttribute = 0x1F;

    ShowClockLine(state, host.platform());

    EXPECT_EQ(screen.RowText(1).substr(56), "Su, 07 JAN 90  09:05:07 ");
    EXPECT_EQ(screen.AttributeAt(57, 1), mono ? 0x70 : 0x17);
    EXPECT_EQ(screen.AttributeAt(80, 1), mono ? 0x70 : 0x17);
    EXPECT_EQ(screen.Window(), (ScreenRect{10, 5, 40, 15}));
    EXPECT_EQ(screen.WhereX(), 3);
    EXPECT_EQ(screen.WhereY(), 4);
    EXPECT_EQ(screen.Attribute(), 0x4E);
    EXPECT_EQ(state.ui.savedAttribute, 0x1F);
  }
}

// A dialog centred in a 120 x 40 terminal over the whole-screen table: the
// clock stays on the terminal's top row and the status line on its row 39,
// and the dialog's window, cursor and stage are as they were.
TEST_F(ClockLine, BehindACentredDialogClockAndStatusKeepTheTerminalsRows) {
  host.clock.SetDateTime(2018, 1, 21, 18, 0, 7);
  TextScreen& screen = host.screen;
  screen.Resize(120, 40);
  screen.UseWholeScreen();
  const std::string tableRow = std::string(120, 'T');
  for (int row = 2; row <= 38; ++row) {
    screen.GotoXY(1, row);
    screen.Write(tableRow);
  }
  screen.UseCentredStage();  // the dialog's classic 80 x 25, rows 8..32
  screen.SetWindow(5, 5, 60, 20);
  screen.GotoXY(2, 3);

  ShowClockLine(state, host.platform());
  ShowStatus(state, host.platform(), "a message from the dialog");

  EXPECT_FALSE(screen.WholeScreen());
  EXPECT_EQ(screen.Window(), (ScreenRect{5, 5, 60, 20}));
  EXPECT_EQ(screen.WhereX(), 2);
  EXPECT_EQ(screen.WhereY(), 3);
  screen.UseWholeScreen();
  EXPECT_EQ(screen.RowText(1).substr(96), "Su, 21 JAN 18  18:00:07 ");
  EXPECT_EQ(screen.RowText(39).substr(9, 25), "a message from the dialog");
  for (int row = 2; row <= 38; ++row) EXPECT_EQ(screen.RowText(row), tableRow) << "row " << row;
}

}  // namespace
}  // namespace satwatch
