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
// sixel, scaled by a whole factor where the pane allows, centred, whole
// pictures at most four a second, a small change such as the pointer at once
// as the cells it touches), as Unicode symbol cells in the 16 colours (4:3
// kept, centred, at most ten frames a second), or into a window of its own
// while the terminal keeps the text screen. A picture goes out only when
// pixels changed. Whole pictures and symbol frames are converted on a worker
// thread from a copy of the surface: a Present never waits for one, the next
// Present after it is ready shows it, and the input looks in again every few
// milliseconds while one is under way. The first picture, and the first
// after a resize, is converted at once.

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
#include "platform/picture_worker.h"
#include "platform/pixel_picture.h"
#include "platform/presenter.h"
#include "platform/surface_changes.h"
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
  // Called on the worker before each picture converted there (tests hold a
  // conversion with it to see that nothing waits for one).
  void SetConversionGate(std::function<void()> gate) { conversionGate_ = std::move(gate); }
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

  // The terminal's size in cells, once started.
  std::optional<TerminalCells> TerminalSize() const override;
  // Terminal cell (from 0) where the stage's column 1, row 1 is shown.
  int OriginColumn() const override { return originColumn_; }
  int OriginRow() const override { return originRow_; }
  bool TooSmall() const { return tooSmall_; }

  std::optional<SurfacePoint> PointerPixel(int column, int row) const override;
  void ShowPromptly(int left, int top, int right, int bottom) override;
  void TakeDisplayEvents(std::vector<DisplayEvent>& events) override;
  int DisplayPollMs() const override;

 private:
  void DrawCell(int column, int row, Cell cell);
  void DrawGlyph(int terminalRow, int terminalColumn, char32_t glyph, std::uint8_t attribute);
  void ShowTooSmall(int columns, int rows);
  void PresentGraphics(bool resized);
  void PresentPixels(bool resized);
  // Sends the cells showing `areas` as patches.
  void SendPatches(const std::vector<SurfaceRect>& areas);
  double Now() const;
  // Whether the surface differs from the picture last framed and the
  // display's interval has passed; frames it (remembers its pixels) if so.
  bool FrameDue(double interval);
  void MarkFramed(double now);
  void StartConversion(std::function<void()> job);
  // The picture as symbol cells (on the worker), and what changed drawn.
  void ConvertSymbols(const GraphicsSurface& surface);
  void DrawSymbols();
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
  std::vector<Cell> shown_;
  int shownColumns_ = 0, shownRows_ = 0;
  // Terminal cell (from 0) of the screen's column 1, row 1.
  int frameColumn_ = 0, frameRow_ = 0;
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
  std::function<void()> conversionGate_;

  const GraphicsSurface* graphics_ = nullptr;
  std::unique_ptr<SymbolsRenderer> symbols_;
  std::vector<SymbolCell> shownSymbols_;
  DisplayRect symbolPicture_;
  std::unique_ptr<PixelPicture> pixels_;
  PanePicture panePicture_;
  int cellWidth_ = 0, cellHeight_ = 0;
  bool pixelMouse_ = false;
  int patchesShown_ = 0;  // patches sent since the last whole picture
  // Surface areas to show at once, and those shown so since the copy that
  // the whole picture under way was made from (shown again over it).
  std::vector<SurfaceRect> prompt_;
  std::vector<SurfaceRect> promptSinceCopy_;
  WindowDisplay window_;
  // The surface as last handed to a frame, and when.
  std::vector<std::uint8_t> framedPixels_;
  std::uint64_t framedGeneration_ = 0;
  bool graphicsValid_ = false;
  double lastGraphicsFrame_ = 0;

  // A frame is converted on the worker from a copy of the surface; the
  // passes go on meanwhile and the result is shown by the next Present
  // after it is ready. The worker comes last: it stops before what its jobs
  // use goes away.
  GraphicsSurface converting_;
  std::vector<SymbolCell> convertedSymbols_;
  std::string convertedFrame_;
  PictureWorker worker_;
};

}  // namespace satwatch
