#include "platform/symbol_graphics.h"

#include "platform/symbol_overlay.h"

namespace satwatch {
namespace {

// Frames at most this often (seconds).
constexpr double kFrameInterval = 0.1;
// How often the input looks in again while a frame is being converted
// (milliseconds), and at most how long it waits for a changed surface.
constexpr int kConversionPollMs = 4;
constexpr int kMostPollMs = 20;

}  // namespace

SymbolGraphics::SymbolGraphics(TerminalSession& session, TextPainter& painter,
                               const DisplayHooks& hooks)
    : session_(session),
      painter_(painter),
      gate_(hooks.conversionGate),
      pacer_(kFrameInterval, hooks.now) {}

void SymbolGraphics::Enter(const GraphicsSurface& surface) {
  surface_ = &surface;
  valid_ = false;
}

void SymbolGraphics::Leave() {
  worker_.Wait();  // a frame converted for the surface now left is not drawn
  surface_ = nullptr;
}

void SymbolGraphics::Convert(const GraphicsSurface& surface, std::vector<SymbolCell>& cells) {
  renderer_->Render(surface);
  const int columns = renderer_->Columns(), rows = renderer_->Rows();
  cells.resize(static_cast<std::size_t>(columns * rows));
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      cells[static_cast<std::size_t>(row * columns + column)] = renderer_->CellAt(column, row);
  // The marks and the text the cells cannot carry, on top.
  ApplySymbolOverlay(cells, columns, rows,
                     SymbolOverlay(surface.Marks(), surface.Glyphs(), columns, rows));
}

void SymbolGraphics::DrawChanged(const std::vector<SymbolCell>& cells) {
  const int columns = layout_.width, rows = layout_.height;
  if (cells.size() != static_cast<std::size_t>(columns * rows)) return;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto at = static_cast<std::size_t>(row * columns + column);
      const SymbolCell cell = cells[at];
      SymbolCell& shown = shown_[at];
      if (shown == cell) continue;
      shown = cell;
      // The background as the PC's attribute gives it: bright ones through the blink bit.
      const auto attribute = static_cast<std::uint8_t>(
          (cell.background & 7) << 4 | (cell.foreground & 15) | (cell.background > 7 ? 0x80 : 0));
      painter_.DrawGlyph(layout_.top + row, layout_.left + column, cell.symbol, attribute);
    }
  }
  session_.Flush(true);
}

void SymbolGraphics::Present(bool resized) {
  if (surface_ == nullptr) return;
  const DisplayRect layout = PaneSymbolPicture(session_.Columns(), session_.Rows());
  if (resized || !valid_ || !(layout == layout_)) {
    // A new picture, or the pane changed: the whole picture at once.
    worker_.Wait();
    layout_ = layout;
    if (!renderer_ || renderer_->Columns() != layout.width || renderer_->Rows() != layout.height)
      renderer_ = std::make_unique<SymbolsRenderer>(layout.width, layout.height);
    session_.Clear();
    shown_.assign(static_cast<std::size_t>(layout.width * layout.height),
                  SymbolCell{U'\0', -1, -1});
    pacer_.Frame(*surface_);
    std::vector<SymbolCell> cells;
    Convert(*surface_, cells);
    DrawChanged(cells);
    valid_ = true;
    return;
  }
  if (worker_.TakeFinished()) DrawChanged(converted_);
  if (worker_.Busy() || !pacer_.Due(*surface_)) return;
  // The worker reads its own copy: the passes go on drawing meanwhile.
  converting_ = *surface_;
  worker_.Start([this] {
    if (gate_) gate_();
    Convert(converting_, converted_);
  });
}

std::optional<SurfacePoint> SymbolGraphics::PointerPixel(int column, int row) const {
  return CellToSurface(column, row, layout_);
}

int SymbolGraphics::PollMs() const {
  if (surface_ == nullptr || !valid_) return -1;
  // A frame being converted is drawn soon after it is ready; a changed
  // surface waits for its frame.
  if (worker_.Busy()) return kConversionPollMs;
  return pacer_.MsUntilDue(*surface_, kMostPollMs);
}

}  // namespace satwatch
