/*
 * Tests text windows: opening saves the covered screen area and closing restores every character
 * and attribute, also for overlapping windows and for handles that are moved, closed twice or
 * discarded. Further tests check the frame characters, title centring and its width rule, cursor
 * shapes, the single saved colour slot and the colour table.
 */
#include "ui/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit_fixture.h"
#include "ui/colours.h"

namespace satwatch {
namespace {

class WindowsTest : public ToolkitTest {
 protected:
  // A screen where every cell differs from its neighbours in character and colour.
  void FillPattern() {
    // (row * 7 + column) mod 90 above '!' gives printable characters and (row * 13 + column * 5)
    // the attributes, so a cell restored to the wrong place changes the snapshot.
    for (int row = 1; row <= kScreenRows; ++row)
      for (int column = 1; column <= kScreenColumns; ++column)
        screen().PutCell(column, row,
                         MakeCell(static_cast<unsigned char>('!' + (row * 7 + column) % 90),
                                  static_cast<std::uint8_t>((row * 13 + column * 5) & 0xFF)));
  }
  // Two bytes per cell, character then attribute, over the whole screen; equal snapshots mean an
  // identical screen.
  std::string Snapshot() {
    std::string cells;
    for (int row = 1; row <= kScreenRows; ++row)
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell cell = screen().GetCell(column, row);
        cells.push_back(static_cast<char>(CellChar(cell)));
        cells.push_back(static_cast<char>(CellAttribute(cell)));
      }
    return cells;
  }
};

struct Rect {
  int left, top, right, bottom;
  const char* title;
};

TEST_F(WindowsTest, OpenThenCloseGivesBackEveryCharacterAndColour) {
  // Cases include the whole screen, a 2x2 window at the bottom right and a title longer than its
  // window.
  const Rect cases[] = {
      {1, 1, 80, 25, " Whole screen "},
      {10, 5, 50, 15, " Setup "},
      {30, 9, 50, 11, ""},
      {79, 24, 80, 25, "x"},
      {5, 5, 6, 6, "too long for it"},
  };
  for (const Rect& r : cases) {
    SCOPED_TRACE(r.title);
    FillPattern();
    const std::string before = Snapshot();
    SetColours(state.ui, screen(), kYellow, kRed);
    TextWindow window;
    OpenTextWindow(platform(), window, r.title, r.left, r.top, r.right, r.bottom);
    screen().Write("text inside the window that wraps around and scrolls");
    // The write must change the screen, or the restore check below would prove nothing.
    EXPECT_NE(Snapshot(), before);
    EXPECT_EQ(window.rows, r.bottom - r.top + 1);
    // Sizes count the frame inclusively: columns 10 to 50 give 41.
    EXPECT_EQ(window.columns, r.right - r.left + 1);
    CloseTextWindow(platform(), window);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(window.Empty());
    // A closed handle restores nothing a second time.
    screen().PutCell(r.left, r.top, MakeCell('#', 0x1F));
    // The emptied handle must not restore its area again over the scribbled cell.
    CloseTextWindow(platform(), window);
    EXPECT_EQ(CellChar(screen().GetCell(r.left, r.top)), '#');
  }
}

TEST_F(WindowsTest, NestedWindowsCloseInAnyOrderWhileTheScreenBelowStands) {
  FillPattern();
  const std::string before = Snapshot();
  TextWindow outer, inner;
  OpenTextWindow(platform(), outer, " Outer ", 5, 3, 40, 15);
  // The inner window overlaps the outer one; the moved handle is closed before the outer one.
  OpenTextWindow(platform(), inner, " Inner ", 20, 10, 60, 20);
  // Moving hands over the saved area; the moved-from handle is empty and closing it restores
  // nothing.
  TextWindow moved = std::move(inner);
  EXPECT_TRUE(inner.Empty());
  CloseTextWindow(platform(), inner);  // moved from: nothing
  CloseTextWindow(platform(), moved);
  CloseTextWindow(platform(), outer);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(WindowsTest, DiscardLeavesTheScreenAsDrawn) {
  TextWindow window;
  OpenTextWindow(platform(), window, " T ", 10, 10, 30, 14);
  const std::string drawn = Snapshot();
  // Discarding drops the saved area, so the later RestoreArea leaves the drawn window in place.
  DiscardArea(window);
  EXPECT_TRUE(window.Empty());
  RestoreArea(platform(), window);
  EXPECT_EQ(Snapshot(), drawn);
}

TEST_F(WindowsTest, FrameCornersTitleAndClearedInterior) {
  // White on blue gives 0x1F; the four corners hold 201, 187, 200 and 188, the top and bottom
  // edges 205, the sides 186, and the interior blanks.
  SetColours(state.ui, screen(), kWhite, kBlue);
  DrawFramedWindow(platform(), " Setup ", 10, 5, 40, 12);
  const std::uint8_t attribute = 0x1F;
  const struct {
    int column, row;
    unsigned char ch;
  } expected[] = {
      {10, 5, 201},  {40, 5, 187}, {10, 12, 200}, {40, 12, 188}, {11, 5, 205},
      {39, 12, 205}, {10, 6, 186}, {40, 11, 186}, {11, 6, ' '},  {39, 11, ' '},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(testing::Message() << e.column << "," << e.row);
    EXPECT_EQ(CellChar(screen().GetCell(e.column, e.row)), e.ch);
    EXPECT_EQ(screen().AttributeAt(e.column, e.row), attribute);
  }
  // Title at left + ((right - left) - length) div 2 = 10 + (30 - 7) / 2 = 21.
  EXPECT_EQ(screen().RowText(5).substr(20, 7), " Setup ");
  // Column 20, just before the title, still holds the edge character.
  EXPECT_EQ(CellChar(screen().GetCell(20, 5)), 205);
  // After drawing, the window is the interior one cell inside the frame, with the cursor at its
  // top-left.
  EXPECT_EQ(screen().Window(), (ScreenRect{11, 6, 39, 11}));
  EXPECT_EQ(screen().CursorScreenColumn(), 11);
  EXPECT_EQ(screen().CursorScreenRow(), 6);
}

// Example: 11 to 31 gives right - left = 20, so a 15-character title shows (20 > 19) and a
// 16-character one does not.
TEST_F(WindowsTest, TitleIsWrittenOnlyWhenRightMinusLeftExceedsLengthPlusFour) {
  const struct {
    int left, right, length;
    bool shown;
  } cases[] = {
      {11, 31, 15, true},   // right - left = 20 > 19
      {11, 31, 16, false},  // 20 > 20 fails
      {11, 30, 14, true},   // 19 > 18
      {11, 30, 15, false},  // 19 > 19 fails
      {1, 80, 74, true},   {1, 80, 75, false}, {1, 80, 80, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ".." << c.right << " length " << c.length);
    std::string title;
    for (int i = 0; i < c.length; ++i) title.push_back(static_cast<char>('A' + i % 26));
    screen().SetWindow(1, 1, 80, 25);
    screen().ClearWindow();
    DrawFramedWindow(platform(), title, c.left, 3, c.right, 6);
    const std::string top = screen().RowText(3);
    EXPECT_EQ(top.find('A') != std::string::npos, c.shown);
    if (c.shown) {
      // The same centring formula as above gives a 1-based column, so substr starts at start - 1.
      const int start = c.left + ((c.right - c.left) - c.length) / 2;
      EXPECT_EQ(top.substr(static_cast<std::size_t>(start - 1), title.size()), title);
      EXPECT_EQ(CellChar(screen().GetCell(start - 1, 3)), 205);
      EXPECT_EQ(CellChar(screen().GetCell(start + c.length, 3)), 205);
    }
  }
}

TEST_F(WindowsTest, TwoByTwoWindowIsAllCorners) {
  screen().PutCell(11, 11, MakeCell('x', 0x07));
  // With no interior, all four cells are corners: the 'x' at (11,11) becomes 188 and the cell
  // beside stays blank.
  DrawFramedWindow(platform(), "", 10, 10, 11, 11);
  EXPECT_EQ(CellChar(screen().GetCell(10, 10)), 201);
  EXPECT_EQ(CellChar(screen().GetCell(11, 10)), 187);
  EXPECT_EQ(CellChar(screen().GetCell(10, 11)), 200);
  EXPECT_EQ(CellChar(screen().GetCell(11, 11)), 188);
  EXPECT_EQ(CellChar(screen().GetCell(12, 10)), ' ');
}

TEST_F(WindowsTest, CursorShapes) {
  for (CursorShape shape : {CursorShape::kHidden, CursorShape::kBlock, CursorShape::kNormal}) {
    SetCursorShape(platform(), shape);
    EXPECT_EQ(screen().GetCursorShape(), shape);
  }
}

TEST_F(WindowsTest, SetColoursKeepsOneSlot) {
  screen().SetAttribute(0x07);
  // Yellow on red is 0x4E, and the 0x07 it replaced is saved.
  SetColours(state.ui, screen(), kYellow, kRed);
  EXPECT_EQ(screen().Attribute(), 0x4E);
  SetColours(state.ui, screen(), kWhite, kBlue);  // overwrites the slot with 0x4E
  EXPECT_EQ(screen().Attribute(), 0x1F);
  RestoreColours(state.ui, screen());
  // RestoreColours gives back the one saved value without removing it, so a second call returns
  // 0x4E again.
  EXPECT_EQ(screen().Attribute(), 0x4E);
  RestoreColours(state.ui, screen());
  EXPECT_EQ(screen().Attribute(), 0x4E);
  // Background 15 shifts to 0xF0 and, with white 0x0F, gives 0xFF.
  SetColours(state.ui, screen(), kWhite, kLightGrey + 8);  // a bright background sets bit 7
  EXPECT_EQ(screen().Attribute(), 0xFF);
}

TEST_F(WindowsTest, ColourGoesThroughTheTable) {
  EXPECT_EQ(Colour(state.ui, kBlue), 1);
  // Colour looks a logical colour up in state.ui.colourTable, so remapping kBlue to kDarkGrey
  // returns 8.
  state.ui.colourTable[kBlue] = kDarkGrey;
  EXPECT_EQ(Colour(state.ui, kBlue), 8);
}

}  // namespace
}  // namespace satwatch
