#pragma once
// Shows the 80 x 25 cell model in a terminal through ncursesw: the alternate
// screen, raw keys (no flow control, no signals from keys), 16 colours (fewer
// are mapped to the nearest), code page 437 glyphs as Unicode, the screen
// centred in a larger terminal and a plain message while the terminal is
// smaller than 80 x 25. Only the cells that changed since the last
// presentation are drawn; a resize draws everything again. The terminal is put
// back as it was by Stop, by the destructor, at exit and on fatal signals.
//
// While the graphics surface is shown it goes where the graphics choice made
// at Start says: into the terminal as a pixel picture (kitty, iTerm2 or
// sixel, scaled by a whole factor where the pane allows, centred, at most
// four frames a second), as Unicode symbol cells in the 16 colours (4:3
// kept, centred, at most ten frames a second), or into a window of its own
// while the terminal keeps the text screen. A picture goes out only when
// pixels changed.

#include <termios.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_mode.h"
#include "platform/picture_layout.h"
#include "platform/pixel_picture.h"
#include "platform/presenter.h"
#include "platform/symbols_renderer.h"
#include "platform/text_screen.h"
#include "platform/window_display.h"

namespace satwatch {

class TerminalPresenter : public Presenter {
 public:
  explicit TerminalPresenter(const TextScreen& screen, GraphicsMode graphics = GraphicsMode::kAuto)
      : screen_(screen), wantedGraphics_(graphics) {}
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  // Takes over the terminal on standard input and output; throws
  // std::runtime_error with a plain reason when they are not a terminal.
  // Chooses the graphics display: from the environment and, for auto and
  // terminal, the terminal's answers to a few queries (a short wait for a
  // terminal that does not answer).
  void Start();
  // Uses this display instead of choosing at Start (tools and tests).
  void ForceGraphics(GraphicsChoice choice) { forcedGraphics_ = choice; }
  // The display chosen at Start.
  GraphicsChoice Graphics() const { return graphicsChoice_; }
  // Seconds on a steady clock, for the pace of the pictures (the host's
  // steady clock unless a tool sets a scripted one).
  void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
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

  std::optional<SurfacePoint> PointerPixel(int column, int row) const override;
  void TakeDisplayEvents(std::vector<DisplayEvent>& events) override;
  int DisplayPollMs() const override;

 private:
  void DrawCell(int column, int row, Cell cell);
  void DrawGlyph(int terminalRow, int terminalColumn, char32_t glyph, std::uint8_t attribute);
  void ShowTooSmall(int columns, int rows);
  void PresentGraphics(bool resized);
  void PresentPixels(bool resized);
  bool FrameDue(double interval, bool resized);
  void ChooseGraphicsDisplay();
  TerminalAnswers QueryTerminal();
  void MeasureCells();
  void LeaveGraphics();
  void SetPixelMouse(bool on);
  int PairFor(int foreground, int background);
  void WriteRaw(const char* bytes);
  void WriteRaw(const std::string& bytes);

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

  GraphicsMode wantedGraphics_;
  std::optional<GraphicsChoice> forcedGraphics_;
  GraphicsChoice graphicsChoice_;
  TerminalAnswers answers_;
  std::function<double()> now_;

  const GraphicsSurface* graphics_ = nullptr;
  std::unique_ptr<SymbolsRenderer> symbols_;
  std::vector<SymbolCell> shownSymbols_;
  DisplayRect symbolPicture_;
  std::unique_ptr<PixelPicture> pixels_;
  PanePicture panePicture_;
  int cellWidth_ = 0, cellHeight_ = 0;
  bool pixelMouse_ = false;
  WindowDisplay window_;
  std::vector<std::uint8_t> shownPixels_;
  std::uint64_t shownGraphicsGeneration_ = 0;
  bool graphicsValid_ = false;
  double lastGraphicsFrame_ = 0;
};

}  // namespace satwatch
