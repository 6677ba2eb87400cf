#include "platform/symbols_renderer.h"

#include <chafa.h>

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_colours.h"

namespace satwatch {
namespace {

// The terminal's 16 colours as libchafa matches against them, in ANSI order
// (normal colours a little below half intensity, light grey at three
// quarters; values well inside each colour's share, found by trying). Each PC
// colour is handed over as the prototype of its ANSI colour, so the nearest
// match is the intended one.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kAnsiPrototypes{{
    {0x00, 0x00, 0x00},
    {0x70, 0x00, 0x00},
    {0x00, 0x70, 0x00},
    {0x70, 0x70, 0x00},
    {0x00, 0x00, 0x60},
    {0x70, 0x00, 0x70},
    {0x00, 0x70, 0x70},
    {0xC0, 0xC0, 0xC0},
    {0x60, 0x60, 0x60},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

int AnsiToPc(int ansi) {
  for (int pc = 0; pc < 16; ++pc) {
    if (PcToAnsiColour(pc) == ansi) return pc;
  }
  return 0;
}

ChafaCanvas* Canvas(void* p) { return static_cast<ChafaCanvas*>(p); }

}  // namespace

SymbolsRenderer::SymbolsRenderer(int columns, int rows) : columns_(columns), rows_(rows) {
  ChafaSymbolMap* map = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                        CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                        CHAFA_SYMBOL_TAG_SEXTANT));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_symbol_map(config, map);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  // No contrast stretching or colour boost: they depend on the colours the
  // whole picture holds, and a picture of a few colours (green and blue
  // only) would show them as their bright forms.
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  symbolMap_ = map;
  canvas_ = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
}

SymbolsRenderer::~SymbolsRenderer() {
  if (canvas_ != nullptr) chafa_canvas_unref(Canvas(canvas_));
  if (symbolMap_ != nullptr) chafa_symbol_map_unref(static_cast<ChafaSymbolMap*>(symbolMap_));
}

void SymbolsRenderer::Render(const GraphicsSurface& surface) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(surface.Pixels().size() * 3);
  for (const std::uint8_t pc : surface.Pixels()) {
    const auto& c = kAnsiPrototypes[static_cast<std::size_t>(PcToAnsiColour(pc))];
    rgb.insert(rgb.end(), c.begin(), c.end());
  }
  chafa_canvas_draw_all_pixels(Canvas(canvas_), CHAFA_PIXEL_RGB8, rgb.data(), kSurfaceWidth,
                               kSurfaceHeight, kSurfaceWidth * 3);
}

SymbolCell SymbolsRenderer::CellAt(int column, int row) const {
  SymbolCell cell;
  cell.symbol = chafa_canvas_get_char_at(Canvas(canvas_), column, row);
  gint fg = 0, bg = 0;
  chafa_canvas_get_raw_colors_at(Canvas(canvas_), column, row, &fg, &bg);
  cell.foreground = fg >= 0 && fg < 16 ? AnsiToPc(fg) : 0;
  cell.background = bg >= 0 && bg < 16 ? AnsiToPc(bg) : 0;
  return cell;
}

std::string SymbolsRenderer::Text() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    if (row > 0) text += '\n';
    int shownFg = -1, shownBg = -1;
    for (int column = 0; column < columns_; ++column) {
      const SymbolCell cell = CellAt(column, row);
      const int fg = PcToAnsiColour(cell.foreground), bg = PcToAnsiColour(cell.background);
      if (fg != shownFg || bg != shownBg) {
        text += "\x1b[" + std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8) + ";" +
                std::to_string(bg < 8 ? 40 + bg : 100 + bg - 8) + "m";
        shownFg = fg;
        shownBg = bg;
      }
      AppendUtf8(text, cell.symbol);
    }
    text += "\x1b[0m";
  }
  return text;
}

}  // namespace satwatch
