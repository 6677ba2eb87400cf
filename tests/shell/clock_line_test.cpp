#include "shell/clock_line.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "state/program_state.h"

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

}  // namespace
}  // namespace satwatch
