#pragma once
// Shows the 80 x 25 cell model in a terminal through ncursesw: the alternate
// screen, raw keys (no flow control, no signals from keys), 16 colours (fewer
// are mapped to the nearest), code page 437 glyphs as Unicode, the screen
// centred in a larger terminal and a plain message while the terminal is
// smaller than 80 x 25. Only the cells that changed since the last
// presentation are drawn; a resize draws everything again. The terminal is put
// back as it was by Stop, by the destructor, at exit and on fatal signals.
//
// While the graphics surface is shown it fills the terminal as Unicode symbol
// cells in the 16 colours (its 4:3 shape kept, centred), redrawn at most ten
// times a second and only when pixels changed.

#include <termios.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/presenter.h"
#include "platform/symbols_renderer.h"
#include "platform/text_screen.h"

namespace satwatch {

class TerminalPresenter : public Presenter {
 public:
  explicit TerminalPresenter(const TextScreen& screen) : screen_(screen) {}
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  // Takes over the terminal on standard input and output; throws
  // std::runtime_error with a plain reason when they are not a terminal.
  void Start();
  // Gives the terminal back: normal screen, cursor, colours, echo, modes.
  void Stop();
  bool Active() const override { return active_; }

  // Draws what changed in the cell model, the cursor, and handles a pending
  // resize. Cheap when nothing changed.
  void Present() override;
  // The next Present draws every cell.
  void Invalidate() { valid_ = false; }

  // xterm mouse reporting (SGR coordinates, every motion).
  void SetMouseReporting(bool on) override;
  // Whether the terminal's description knows mouse reports.
  bool TerminalHasMouse() const override;
  void Bell() override;
  void ShowGraphics(const GraphicsSurface* surface) override;

  // Terminal cell (from 0) where screen column 1, row 1 is shown.
  int OriginColumn() const override { return originColumn_; }
  int OriginRow() const override { return originRow_; }
  bool TooSmall() const { return tooSmall_; }

 private:
  void DrawCell(int column, int row, Cell cell);
  void DrawGlyph(int terminalRow, int terminalColumn, char32_t glyph, std::uint8_t attribute);
  void ShowTooSmall(int columns, int rows);
  void PresentGraphics(bool resized);
  int PairFor(int foreground, int background);
  void WriteRaw(const char* bytes);

  const TextScreen& screen_;
  termios saved_{};
  bool active_ = false;
  void* terminal_ = nullptr;  // SCREEN*
  int colours_ = 0;
  int colourPairs_ = 0;
  int nextPair_ = 1;
  std::array<std::array<int, 16>, 16> pairs_{};  // by ANSI foreground, background; 0 unset
  std::array<Cell, kScreenColumns * kScreenRows> shown_{};
  bool valid_ = false;
  std::uint64_t shownGeneration_ = 0;
  int shownCursorColumn_ = 0, shownCursorRow_ = 0;
  CursorShape shownShape_ = CursorShape::kNormal;
  bool tooSmall_ = false;
  int originColumn_ = 0, originRow_ = 0;
  bool mouseReporting_ = false;

  const GraphicsSurface* graphics_ = nullptr;
  std::unique_ptr<SymbolsRenderer> symbols_;
  std::vector<SymbolCell> shownSymbols_;
  std::uint64_t shownGraphicsGeneration_ = 0;
  bool graphicsValid_ = false;
  std::chrono::steady_clock::time_point lastGraphicsFrame_{};
};

}  // namespace satwatch
