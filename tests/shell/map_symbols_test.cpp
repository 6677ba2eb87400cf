// The live map as symbol cells, the way a terminal without pixel pictures
// shows it: the satellite, its footprint and the panels' text must stay
// visible and readable at the cell resolution.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/observer.h"
#include "map/map_projection.h"
#include "platform/cp437.h"
#include "platform/picture_layout.h"
#include "platform/symbol_overlay.h"
#include "platform/symbols_renderer.h"
#include "shell/map_screen/map_screen.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

constexpr int kIss = 9;

class MapSymbolsTest : public ShellTest {
 protected:
  // The live map of the ISS at the demo instant, a few passes in: the
  // surface and the instant of its last pass.
  void OpenMap() {
    LoadSatellites(kIss);
    std::filesystem::copy_file(kDemoDir / "WELT.MAP", headless.Directory() / "WELT.MAP");
    state.settings.terminatorEnabled = true;
    headless.input.PushPause(10 * kMapPassMilliseconds);
    headless.input.PushKeys("Q");
    headless.input.SetPollHook([this] {
      if (headless.input.ScriptSize() == 1 && !taken) {
        taken = true;
        surface = headless.graphics;
        // Where the model puts the satellite now, just after the last pass.
        seen = ComputeState(state, CurrentDayNumber(state, platform()), kIss, 1, false);
      }
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
    state.run.mapView = true;
    RunMapScreen(state, platform(), kIss, 1, MapWindow{});
    ASSERT_TRUE(taken);
  }

  // The surface as the terminal's symbol cells at a pane of columns x rows.
  void Convert(int paneColumns, int paneRows) {
    const DisplayRect pane = PaneSymbolPicture(paneColumns, paneRows);
    columns = pane.width;
    rows = pane.height;
    SymbolsRenderer renderer(columns, rows);
    renderer.Render(surface);
    cells.clear();
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column)
        cells.push_back(renderer.CellAt(column, row));
    ApplySymbolOverlay(cells, columns, rows,
                       SymbolOverlay(surface.Marks(), surface.Glyphs(), columns, rows));
  }

  const SymbolCell& Cell(int column, int row) {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }

  std::string RowText(int row) {
    std::string text;
    for (int column = 0; column < columns; ++column) AppendUtf8(text, Cell(column, row).symbol);
    return text;
  }

  bool ShowsText(const std::string& text) {
    for (int row = 0; row < rows; ++row)
      if (RowText(row).find(text) != std::string::npos) return true;
    return false;
  }

  bool taken = false;
  GraphicsSurface surface;
  SatState seen;
  int columns = 0, rows = 0;
  std::vector<SymbolCell> cells;
};

TEST_F(MapSymbolsTest, TheSatelliteAndItsFootprintShowWhereTheModelPutsThem) {
  OpenMap();
  const SurfacePoint pixel = ProjectGeographic(static_cast<double>(seen.subLongitude),
                                               static_cast<double>(seen.subLatitude));
  for (const auto& [paneColumns, paneRows] : {std::pair{100, 40}, std::pair{80, 25}}) {
    SCOPED_TRACE(std::to_string(paneColumns) + " x " + std::to_string(paneRows));
    Convert(paneColumns, paneRows);
    const int column = OverlayColumn(pixel.x, columns), row = OverlayRow(pixel.y, rows);
    EXPECT_EQ(Cell(column, row).symbol, U'\u25CF');
    int satellites = 0;
    for (const SymbolCell& cell : cells) satellites += cell.symbol == U'\u25CF';
    EXPECT_EQ(satellites, 1);
    // The footprint: white bullets around the satellite, about 20 degrees
    // away for the ISS (39 pixels up and down, more across at its latitude).
    int around = 0, elsewhere = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const SymbolCell& cell = Cell(c, r);
        if (cell.symbol != U'\u2022' || cell.foreground != 15) continue;
        // Across the date line the footprint goes on at the other edge.
        int dx = std::abs(c - column) * 640 / columns;
        dx = std::min(dx, 600 - dx);
        const int dy = std::abs(r - row) * 480 / rows;
        (dx <= 60 && dy <= 70 && dx + dy >= 15 ? around : elsewhere) += 1;
      }
    EXPECT_GE(around, 8);
    EXPECT_EQ(elsewhere, 0);
  }
}

TEST_F(MapSymbolsTest, PanelTextsAreTextCells) {
  OpenMap();
  for (const auto& [paneColumns, paneRows] : {std::pair{100, 40}, std::pair{80, 25}}) {
    SCOPED_TRACE(std::to_string(paneColumns) + " x " + std::to_string(paneRows));
    Convert(paneColumns, paneRows);
    EXPECT_TRUE(ShowsText("ISS (ZARYA)"));
    EXPECT_TRUE(ShowsText("Azimuth"));
    EXPECT_TRUE(ShowsText("Elevation"));
    EXPECT_TRUE(ShowsText("AOS/LOS"));
    EXPECT_TRUE(ShowsText("QRB"));
    EXPECT_TRUE(ShowsText("event-list"));
    EXPECT_TRUE(ShowsText("Quit"));
    // The clock in the map's corner, as the surface shows it.
    std::vector<SurfaceGlyph> corner;
    for (const SurfaceGlyph& g : surface.Glyphs())
      if (g.y == 15 && g.x >= 520) corner.push_back(g);
    std::sort(corner.begin(), corner.end(),
              [](const SurfaceGlyph& a, const SurfaceGlyph& b) { return a.x < b.x; });
    std::string clock;
    for (const SurfaceGlyph& g : corner) clock += g.ch;
    ASSERT_EQ(clock.size(), 8u);
    EXPECT_TRUE(ShowsText(clock));
  }
}

}  // namespace
}  // namespace satwatch
