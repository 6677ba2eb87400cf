// The cells laid over a symbol picture: marks by priority on the background
// beneath, and the surface's text as text cells that stay apart and inside
// their panels however coarse the grid.

#include "platform/symbol_overlay.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/cp437.h"

namespace satwatch {
namespace {

// The text the overlay writes, row by row (cells not written are blanks).
std::map<int, std::string> Rows(const std::vector<OverlayCell>& overlay, int columns) {
  // Rows are built in UTF-32 first, so each symbol goes to its own column index. Only rows with a
  // written cell appear, each padded with blanks to the full width.
  std::map<int, std::u32string> wide;
  for (const OverlayCell& o : overlay) {
    std::u32string& row = wide[o.row];
    row.resize(static_cast<std::size_t>(columns), U' ');
    row[static_cast<std::size_t>(o.column)] = o.cell.symbol;
  }
  std::map<int, std::string> rows;
  for (const auto& [row, text] : wide)
    for (const char32_t c : text) AppendUtf8(rows[row], c);
  return rows;
}

// std::map walks rows in ascending order, so the first row holding the text is returned, or -1 if
// none does.
int RowOf(const std::map<int, std::string>& rows, const std::string& text) {
  for (const auto& [row, line] : rows)
    if (line.find(text) != std::string::npos) return row;
  return -1;
}

TEST(SymbolOverlay, PanelLinesCloserThanACellStayApartInOrder) {
  GraphicsSurface surface;
  const char* labels[] = {"Azimuth   : ", "Elevation : ",  "AOS/LOS    : ",
                          "max. Elev. :", "Mode:      MA", "QRB        :"};
  const int ys[] = {389, 399, 426, 436, 446, 456};
  for (int i = 0; i < 6; ++i) surface.OutTextXY(15, ys[i], labels[i]);
  surface.OutTextXY(375, 365, "     --- event-list ---");
  for (const auto& [columns, rows] : {std::pair{66, 24}, std::pair{100, 37}, std::pair{200, 60}}) {
    SCOPED_TRACE(columns);
    const auto text = Rows(SymbolOverlay({}, surface.Glyphs(), columns, rows), columns);
    int previous = -1;
    for (const char* label : labels) {
      const int row = RowOf(text, label);
      // A strict rise keeps the labels on distinct rows in their order. Since the count starts at
      // -1, a missing label also fails here.
      EXPECT_GT(row, previous) << label;
      EXPECT_LT(row, rows);
      previous = row;
    }
    // The event list beside them keeps to its own columns.
    const int events = RowOf(text, "--- event-list ---");
    ASSERT_GE(events, 0);
    // The event list is drawn from x 375 with leading blanks; its dashes must start no further
    // left than the column OverlayColumn gives for x 365.
    EXPECT_GE(static_cast<int>(text.at(events).find("---")), OverlayColumn(365, columns));
  }
}

TEST(SymbolOverlay, ALineTooLongForItsPanelLosesBlanksNotItsZone) {
  GraphicsSurface surface;
  surface.OutTextXY(19, 379, "--- AO-7        ---");
  surface.OutTextXY(190, 379, " 145.800:        kHz");
  surface.OutTextXY(375, 379, "18:00:00: AOS - FO-29");
  const int columns = 66, rows = 24;
  const std::vector<OverlayCell> overlay = SymbolOverlay({}, surface.Glyphs(), columns, rows);
  const auto text = Rows(overlay, columns);
  // The expected texts have their runs of blanks cut to one, which is what lets each line fit its
  // panel at 66 columns.
  EXPECT_GE(RowOf(text, "--- AO-7 ---"), 0);
  EXPECT_GE(RowOf(text, "145.800: kHz"), 0);
  EXPECT_GE(RowOf(text, "AOS - FO-29"), 0);
  for (const OverlayCell& o : overlay) EXPECT_LT(o.column, columns);
}

TEST(SymbolOverlay, OneMarkPerCellTheMostImportantOnTheGroundBeneath) {
  const std::vector<SurfaceMark> marks{{{100, 100}, SurfaceMarkKind::kFootprint},
                                       {{101, 101}, SurfaceMarkKind::kSatellite},
                                       {{102, 100}, SurfaceMarkKind::kTerminator},
                                       {{300, 300}, SurfaceMarkKind::kSun},
                                       {{-5, 10}, SurfaceMarkKind::kSite}};
  // 640 / 64 = 10 and 480 / 48 = 10.
  const int columns = 64, rows = 48;  // 10 x 10 pixels a cell
  const std::vector<OverlayCell> overlay = SymbolOverlay(marks, {}, columns, rows);
  // The first three marks all fall in cell (10, 10) and leave one cell; the sun gives cell (30,
  // 30); the site at x -5 gives none.
  ASSERT_EQ(overlay.size(), 2u);
  std::vector<SymbolCell> cells(static_cast<std::size_t>(columns * rows), {U' ', 7, 2});
  cells[static_cast<std::size_t>(30 * columns + 30)] = {U'\u2588', 9, 0};  // a full block of sea
  ApplySymbolOverlay(cells, columns, rows, overlay);
  const SymbolCell satellite = cells[static_cast<std::size_t>(10 * columns + 10)];
  EXPECT_EQ(satellite.symbol, U'\u25CF');
  // The satellite gets red beneath it instead of the background 2 the cell had.
  EXPECT_EQ(satellite.background, 4) << "the satellite on its own red";
  const SymbolCell sun = cells[static_cast<std::size_t>(30 * columns + 30)];
  EXPECT_EQ(sun.symbol, U'\u263C');
  EXPECT_EQ(sun.foreground, 14);
  // The sea cell shows 9 through a full block in its foreground, and the sun takes that 9 as its
  // background.
  EXPECT_EQ(sun.background, 9) << "on the sea it stands on";
}

TEST(SymbolOverlay, TextCoveredByABarOrClearedIsGone) {
  GraphicsSurface surface;
  surface.SetFillColour(7);
  surface.Bar(0, 0, 639, 479);
  surface.OutTextXY(100, 100, "AB");
  // The bar covers exactly the A's 8 x 8 cell. The B at x 108 survives with the bar colour 7 as
  // its background.
  surface.Bar(100, 100, 107, 107);  // the A's cell
  ASSERT_EQ(surface.Glyphs().size(), 1u);
  EXPECT_EQ(surface.Glyphs()[0].ch, 'B');
  EXPECT_EQ(surface.Glyphs()[0].background, 7);
  surface.SetMarks({{{1, 1}, SurfaceMarkKind::kSun}});
  surface.Clear();
  EXPECT_TRUE(surface.Glyphs().empty());
  EXPECT_TRUE(surface.Marks().empty());
}

}  // namespace
}  // namespace satwatch
