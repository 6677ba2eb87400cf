// The map's text fields and event list: only changed character cells are
// repainted, and the event list keeps 50 lines of 28 characters with the
// newest four in view.

#include <gtest/gtest.h>

#include "map/map_event_list.h"
#include "map/map_layout.h"
#include "map/map_text_field.h"

namespace satwatch {
namespace {

struct Canvas {
  GraphicsSurface surface;
  ColourTable colours{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  MapCanvas canvas{surface, colours};
};

// The columns (cells of 8 pixels from x0) whose pixels differ between two
// surfaces on the row of cells at y0.
std::vector<int> ChangedCells(const GraphicsSurface& a, const GraphicsSurface& b, int x0, int y0,
                              int cells) {
  std::vector<int> changed;
  for (int cell = 0; cell < cells; ++cell) {
    bool differs = false;
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = x0 + 8 * cell; x < x0 + 8 * cell + 8; ++x)
        differs = differs || a.GetPixel(x, y) != b.GetPixel(x, y);
    if (differs) changed.push_back(cell);
  }
  return changed;
}

TEST(MapTextField, RepaintsOnlyTheCellsThatChanged) {
  Canvas c;
  TextField field{{110, 399}, {}};
  DrawTextField(c.canvas, field, " 12.5\xF8\x18V", kSlotYellow, kSlotPanel);
  EXPECT_EQ(field.shown, " 12.5\xF8\x18V");
  const GraphicsSurface before = c.surface;

  // The same text again draws nothing at all.
  const auto generation = c.surface.Generation();
  EXPECT_FALSE(UpdateTextField(c.canvas, field, " 12.5\xF8\x18V", kSlotYellow, kSlotPanel));
  EXPECT_EQ(c.surface.Generation(), generation);

  // One digit and the arrow change: exactly those two cells are repainted.
  EXPECT_TRUE(UpdateTextField(c.canvas, field, " 12.3\xF8\x19V", kSlotYellow, kSlotPanel));
  EXPECT_EQ(ChangedCells(before, c.surface, 110, 399, 10), (std::vector<int>{4, 6}));
  EXPECT_EQ(c.surface.GetPixel(110 + 8 * 4, 399), kSlotPanel) << "the cell's background";
}

TEST(MapTextField, ForgottenTextIsDrawnWholeAndAShorterTextLeavesTheRest) {
  Canvas c;
  TextField field{{285, 426}, {}};
  DrawTextField(c.canvas, field, "123456", kSlotGrid, kSlotPanel);
  const GraphicsSurface drawn = c.surface;
  field.shown.clear();
  c.surface.Clear();
  DrawTextField(c.canvas, field, "123456", kSlotGrid, kSlotPanel);
  EXPECT_TRUE(ChangedCells(drawn, c.surface, 285, 426, 6).empty());
  // Cells behind the end of a shorter text stay as they were.
  DrawTextField(c.canvas, field, "12", kSlotGrid, kSlotPanel);
  EXPECT_TRUE(ChangedCells(drawn, c.surface, 285, 426, 6).empty());
  EXPECT_EQ(field.shown, "12");
}

TEST(MapEventList, StartsWithTheTitleAndKeepsTheNewest50) {
  EventList events;
  events.Start(true);
  ASSERT_EQ(events.Count(), 4);
  EXPECT_EQ(events.First(), 1);
  EXPECT_EQ(events.Line(1), std::string(28, ' '));
  EXPECT_EQ(events.Line(4), "     --- event-list ---     ");

  EventList german;
  german.Start(false);
  EXPECT_EQ(german.Line(4), "     --- Statusliste ---    ");

  for (int n = 5; n <= 50; ++n) events.Add("event " + std::to_string(n));
  ASSERT_EQ(events.Count(), 50);
  EXPECT_EQ(events.First(), 47);
  events.Add("event 51, a text longer than twenty-eight characters");
  EXPECT_EQ(events.Count(), 50) << "the oldest line is dropped";
  EXPECT_EQ(events.Line(1), std::string(28, ' ')) << "was line 2";
  EXPECT_EQ(events.Line(3), "     --- event-list ---     ");
  EXPECT_EQ(events.Line(50), "event 51, a text longer than");
  EXPECT_EQ(events.Line(49), "event 50                    ");
  EXPECT_EQ(events.First(), 47) << "the newest four show";
}

TEST(MapEventList, ScrollingStopsAtTheFirstLineAndAtTheNewestFour) {
  EventList events;
  events.Start(true);
  for (int n = 0; n < 10; ++n) events.Add("line " + std::to_string(n));
  ASSERT_EQ(events.Count(), 14);
  EXPECT_FALSE(events.Scroll(+1)) << "the newest four already show";
  EXPECT_EQ(events.First(), 11);
  int moved = 0;
  while (events.Scroll(-1)) ++moved;
  EXPECT_EQ(moved, 10);
  EXPECT_EQ(events.First(), 1);
  EXPECT_TRUE(events.Scroll(+1));
  EXPECT_EQ(events.First(), 2);

  // The thumb sits where the view is: at the top it is above the bottom one.
  Canvas top, bottom;
  events.Scroll(-1);
  DrawEventLines(top.canvas, events);
  while (events.Scroll(+1)) {
  }
  DrawEventLines(bottom.canvas, events);
  auto thumbRow = [](const GraphicsSurface& s) {
    for (int y = kScrollY1 + 10; y <= kScrollY2 - 10; ++y)
      if (s.GetPixel(kScrollX1 + 2, y) == kSlotWhite) return y;
    return -1;
  };
  EXPECT_LT(thumbRow(top.surface), thumbRow(bottom.surface));
  EXPECT_GT(thumbRow(top.surface), 0);
}

}  // namespace
}  // namespace satwatch
