#pragma once
// Shows the 80 x 25 cell model in a terminal, and the graphics surface while
// it is shown, through three parts: the terminal session (modes, guard,
// queries, raw bytes), the text painter (the cells that changed), and one
// graphics display chosen at Start from the environment and the terminal's
// answers: a pixel picture in the terminal (kitty, iTerm2 or sixel), symbol
// cells, or a window of its own while the terminal keeps the text screen.
// Each display owns its worker thread and its pace; a Present never waits
// for a conversion, and the input looks in again as often as the display
// asks. A window that cannot open is reported (DisplayFailure) and gives way
// to symbol cells when the caller says so.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_display.h"
#include "platform/graphics_mode.h"
#include "platform/presenter.h"
#include "platform/terminal_session.h"
#include "platform/text_painter.h"
#include "platform/text_screen.h"

namespace satwatch {

class TerminalPresenter : public Presenter {
 public:
  explicit TerminalPresenter(const TextScreen& screen, GraphicsMode graphics = GraphicsMode::kAuto)
      : painter_(screen), wantedGraphics_(graphics) {}
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  // Takes over the terminal on standard input and output; throws
  // std::runtime_error with a plain reason when they are not a terminal.
  // Chooses the graphics display: from the environment and, for auto and
  // terminal, the terminal's answers to a few queries (a short wait for a
  // terminal that does not answer).
  void Start();
  // Without colour the text screen is shown in the terminal's own
  // foreground and background, light backgrounds reversed. Before Start.
  void SetColour(bool on) {
    session_.SetColour(on);
    painter_.SetColour(on);
  }
  // Uses this display instead of choosing at Start (tools and tests).
  void ForceGraphics(GraphicsChoice choice) { forcedGraphics_ = choice; }
  // The display chosen at Start (symbols after a fallback).
  GraphicsChoice Graphics() const { return graphicsChoice_; }
  // Seconds on a steady clock, for the pace of the pictures (the host's
  // steady clock unless a tool sets a scripted one). Before Start.
  void SetTimeSource(std::function<double()> now) { hooks_.now = std::move(now); }
  // Called on the worker before each picture converted there (tests hold a
  // conversion with it to see that nothing waits for one). Before Start.
  void SetConversionGate(std::function<void()> gate) { hooks_.conversionGate = std::move(gate); }
  // Gives the terminal back: normal screen, cursor, colours, echo, modes.
  void Stop();
  bool Active() const override { return session_.Active(); }

  // Draws what changed, the cursor, and handles a pending resize. Cheap
  // when nothing changed.
  void Present() override;
  // The next Present draws every cell.
  void Invalidate() { painter_.Invalidate(); }

  void SetMouseReporting(bool on) override;
  bool TerminalHasMouse() const override { return session_.HasMouse(); }
  void Bell() override { session_.Bell(); }
  void ShowGraphics(const GraphicsSurface* surface) override;

  // The terminal's size in cells, once started.
  std::optional<TerminalCells> TerminalSize() const override;
  // Terminal cell (from 0) where the stage's column 1, row 1 is shown.
  int OriginColumn() const override { return painter_.OriginColumn(); }
  int OriginRow() const override { return painter_.OriginRow(); }
  bool TooSmall() const { return painter_.TooSmall(); }

  std::optional<SurfacePoint> PointerPixel(int column, int row) const override;
  void ShowPromptly(int left, int top, int right, int bottom) override;
  void TakeDisplayEvents(std::vector<DisplayEvent>& events) override;
  int DisplayPollMs() const override;
  std::string DisplayFailure() const override;
  void FallBackToSymbols() override;

 private:
  void ChooseGraphicsDisplay();
  std::unique_ptr<GraphicsDisplay> MakeDisplay(GraphicsChoice choice);
  void LeaveGraphics();

  TerminalSession session_;
  TextPainter painter_;
  GraphicsMode wantedGraphics_;
  std::optional<GraphicsChoice> forcedGraphics_;
  GraphicsChoice graphicsChoice_;
  TerminalAnswers answers_;
  DisplayHooks hooks_;
  const GraphicsSurface* graphics_ = nullptr;  // the surface shown, if any
  // Last: it goes first, before the session and the painter it draws with.
  std::unique_ptr<GraphicsDisplay> display_;
};

}  // namespace satwatch
