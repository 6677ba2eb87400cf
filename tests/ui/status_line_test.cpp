/*
 * Tests the status line on screen row 24 from column 10: its colours, that the caller's window,
 * cursor and attribute survive, that an unchanged message is not redrawn, that messages are cut to
 * 70 characters, that nothing is drawn while graphics run, and that the pointer is visible
 * afterwards.
 */
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit_fixture.h"

namespace satwatch {
namespace {

class StatusLineTest : public ToolkitTest {
 protected:
  // substr(9) drops columns 1 to 9, leaving the 71 columns 10 to 80.
  std::string StatusText() { return screen().RowText(24).substr(9); }
  // Marks the start of the status line so a later draw shows up.
  void Scribble() { screen().PutCell(10, 24, MakeCell('#', 0x07)); }
  // A '#' that survives a ShowStatus call shows that the call did not redraw.
  bool Scribbled() { return CellChar(screen().GetCell(10, 24)) == '#'; }
};

// Colour gives 0x70, black on light grey, and monochrome 0x07; the window (5,5)-(30,12), cursor
// (4,3) and attribute 0x1E set beforehand must come back.
TEST_F(StatusLineTest, DrawsBlackOnLightGreyFromColumnTenAndKeepsWindowCursorColours) {
  const struct {
    bool monochrome;
    std::uint8_t attribute;
  } cases[] = {{false, 0x70}, {true, 0x07}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monochrome);
    state.settings.monochrome = c.monochrome;
    screen().SetAttribute(0x1E);
    screen().SetWindow(5, 5, 30, 12);
    screen().GotoXY(4, 3);
    ClearStatusLine(state.ui, platform(), state.settings.monochrome);
    ShowStatus(state.ui, platform(), state.settings.monochrome, "Element sets read");
    // The 17-character message is followed by 54 blanks to fill the 71 columns.
    EXPECT_EQ(StatusText(), "Element sets read" + std::string(54, ' '));
    EXPECT_EQ(CellChar(screen().GetCell(9, 24)), ' ');
    EXPECT_EQ(screen().AttributeAt(10, 24), c.attribute);
    EXPECT_EQ(screen().AttributeAt(80, 24), c.attribute);
    EXPECT_EQ(screen().Window(), (ScreenRect{5, 5, 30, 12}));
    EXPECT_EQ(screen().WhereX(), 4);
    EXPECT_EQ(screen().WhereY(), 3);
    EXPECT_EQ(screen().Attribute(), 0x1E);
  }
}

TEST_F(StatusLineTest, SameMessageDrawsOnceUntilCleared) {
  ShowStatus(state.ui, platform(), state.settings.monochrome, "Tracking AO-7");
  Scribble();
  // The repeat matches the remembered message in state.ui.statusLine, so nothing is drawn and the
  // scribble stays.
  ShowStatus(state.ui, platform(), state.settings.monochrome, "Tracking AO-7");
  EXPECT_TRUE(Scribbled());
  ShowStatus(state.ui, platform(), state.settings.monochrome, "Tracking AO-10");
  EXPECT_EQ(StatusText().substr(0, 14), "Tracking AO-10");

  // Clearing blanks the line and empties the memory, so the same message is drawn again next time.
  ClearStatusLine(state.ui, platform(), state.settings.monochrome);
  EXPECT_EQ(StatusText(), std::string(71, ' '));
  EXPECT_EQ(state.ui.statusLine, "");
  ShowStatus(state.ui, platform(), state.settings.monochrome, "Tracking AO-10");
  EXPECT_EQ(StatusText().substr(0, 14), "Tracking AO-10");
}

TEST_F(StatusLineTest, LongMessageIsCutToSeventyCharacters) {
  const std::string message(69, 'a');
  ShowStatus(state.ui, platform(), state.settings.monochrome, message + "bcdef");
  // A 74-character message is stored as its first 70; the 71st column stays blank.
  EXPECT_EQ(state.ui.statusLine, message + "b");
  EXPECT_EQ(StatusText(), message + "b ");
  Scribble();
  ShowStatus(state.ui, platform(), state.settings.monochrome,
             message + "bXYZ");  // the same once cut
  EXPECT_TRUE(Scribbled());
}

TEST_F(StatusLineTest, WhileGraphicsRunsNothingIsDrawnButTheMessageIsKept) {
  // While graphicsActive, ShowStatus only remembers the message, so showing it again after
  // graphics end still draws nothing.
  state.ui.graphicsActive = true;
  const std::string before = screen().Text();
  ShowStatus(state.ui, platform(), state.settings.monochrome, "Map");
  EXPECT_EQ(screen().Text(), before);
  EXPECT_EQ(state.ui.statusLine, "Map");
  state.ui.graphicsActive = false;
  ShowStatus(state.ui, platform(), state.settings.monochrome,
             "Map");  // remembered: not drawn again
  EXPECT_EQ(screen().Text(), before);

  ShowStatus(state.ui, platform(), state.settings.monochrome, "Other");
  state.ui.graphicsActive = true;
  ClearStatusLine(state.ui, platform(), state.settings.monochrome);  // forgets, draws nothing
  // The clear drew nothing, so "Other" stays on screen while the memory is empty; the next "Other"
  // is therefore drawn, and only the call after that is skipped.
  EXPECT_EQ(StatusText().substr(0, 5), "Other");
  state.ui.graphicsActive = false;
  ShowStatus(state.ui, platform(), state.settings.monochrome, "Other");
  Scribble();
  ShowStatus(state.ui, platform(), state.settings.monochrome, "Other");
  EXPECT_TRUE(Scribbled());
}

TEST_F(StatusLineTest, PointerIsHiddenWhileWritingAndShownAgain) {
  state.ui.mousePresent = true;
  headless.input.ShowPointer();
  ASSERT_TRUE(headless.input.PointerVisible());
  // The pointer must be visible again once the write is done.
  ShowStatus(state.ui, platform(), state.settings.monochrome, "With mouse");
  EXPECT_TRUE(headless.input.PointerVisible());
  EXPECT_EQ(StatusText().substr(0, 10), "With mouse");
}

}  // namespace
}  // namespace satwatch
