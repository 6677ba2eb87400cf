/*
 * Shows the program's text screen and, while a graphics surface is set, one graphics display:
 * pixels through a terminal protocol, a separate window, or symbol cells. graphics_ records the
 * surface shown, and display_ is the chosen display. It is made at Start, and made again when
 * ShowGraphics finds it missing after Stop. Nothing shows until Present runs, and the text painter
 * paints only while no graphics display hides the text screen.
 */
#include "platform/terminal_presenter.h"

#include <algorithm>

#include "platform/picture_layout.h"
#include "platform/pixel_graphics.h"
#include "platform/symbol_graphics.h"
#include "platform/window_display.h"
#include "platform/window_graphics.h"

namespace satwatch {

TerminalPresenter::~TerminalPresenter() { Stop(); }

void TerminalPresenter::Start() {
  // A second Start while active does nothing, so the terminal is queried and the display chosen
  // once per session.
  if (session_.Active()) return;
  session_.Start();
  ChooseGraphicsDisplay();
  painter_.Begin();
  session_.Clear();
  Present();
}

void TerminalPresenter::Stop() {
  if (!session_.Active()) return;
  if (graphics_ != nullptr) LeaveGraphics();
  display_.reset();
  session_.Stop();
}

void TerminalPresenter::ChooseGraphicsDisplay() {
  answers_ = {};
  if (forcedGraphics_) {
    graphicsChoice_ = *forcedGraphics_;
  } else {
    // The terminal is asked only when the wanted mode needs its answers; otherwise answers_ stays
    // empty, as reset above, and a pixel display gets it that way.
    if (NeedsTerminalAnswers(wantedGraphics_)) answers_ = session_.Query();
    graphicsChoice_ = ChooseGraphics(wantedGraphics_, ProtocolFromEnvironment(HostEnvironment),
                                     answers_, WindowDisplayAvailable(HostEnvironment));
    if (graphicsChoice_.mode == GraphicsMode::kWindow && !WindowDisplay::Supported())
      graphicsChoice_ = {GraphicsMode::kSymbols, PixelProtocol::kNone};
  }
  display_ = MakeDisplay(graphicsChoice_);
}

std::unique_ptr<GraphicsDisplay> TerminalPresenter::MakeDisplay(GraphicsChoice choice) {
  // The session's restoring guard is set for the pixel protocol only in terminal mode; window and
  // symbol displays get kNone.
  session_.GuardFor(choice.mode == GraphicsMode::kTerminal ? choice.protocol
                                                           : PixelProtocol::kNone);
  switch (choice.mode) {
    case GraphicsMode::kTerminal:
      return std::make_unique<PixelGraphics>(session_, choice.protocol, answers_, hooks_);
    case GraphicsMode::kWindow:
      return std::make_unique<WindowGraphics>(hooks_);
    case GraphicsMode::kSymbols:
    case GraphicsMode::kAuto:
      break;
  }
  // kSymbols and kAuto both end here, as does any value the switch does not name.
  return std::make_unique<SymbolGraphics>(session_, painter_, hooks_);
}

void TerminalPresenter::Present() {
  if (!session_.Active()) return;
  // The resize flag is taken once per Present; after a resize the painter repaints the whole text
  // screen.
  const bool resized = session_.TakeResize();
  if (resized) painter_.Invalidate();
  if (graphics_ != nullptr) {
    display_->Present(resized);
    // A display that replaces the text screen returns before the painter, so text never draws over
    // the picture.
    if (!display_->KeepsTextScreen()) return;
  }
  painter_.Paint(session_.Columns(), session_.Rows(), resized);
}

std::optional<TerminalCells> TerminalPresenter::TerminalSize() const {
  if (!session_.Active()) return std::nullopt;
  return TerminalCells{session_.Columns(), session_.Rows()};
}

void TerminalPresenter::ShowGraphics(const GraphicsSurface* surface) {
  if (surface == nullptr) {
    if (graphics_ != nullptr) LeaveGraphics();
    return;
  }
  if (!display_) display_ = MakeDisplay(graphicsChoice_);
  const bool wasShown = graphics_ != nullptr;
  graphics_ = surface;
  display_->Enter(*surface);
  if (display_->KeepsTextScreen()) return;
  // A new surface while one is already shown keeps the painter's state; the screen is cleared
  // either way.
  if (!wasShown) painter_.Invalidate();
  session_.Clear();
}

void TerminalPresenter::LeaveGraphics() {
  display_->Leave();
  graphics_ = nullptr;
  if (display_->KeepsTextScreen()) return;
  painter_.Invalidate();  // the text screen comes back whole
  session_.Clear();
}

std::string TerminalPresenter::DisplayFailure() const {
  return graphics_ != nullptr ? display_->Failure() : std::string();
}

void TerminalPresenter::FallBackToSymbols() {
  // The surface is kept before LeaveGraphics clears graphics_, so it can be shown again on the
  // symbol display.
  const GraphicsSurface* shown = graphics_;
  if (shown != nullptr) LeaveGraphics();
  graphicsChoice_ = {GraphicsMode::kSymbols, PixelProtocol::kNone};
  display_ = MakeDisplay(graphicsChoice_);
  if (shown != nullptr) ShowGraphics(shown);
}

void TerminalPresenter::SetMouseReporting(bool on) {
  session_.SetMouseReporting(on);
  if (graphics_ != nullptr) display_->MouseReportingChanged();
}

std::optional<SurfacePoint> TerminalPresenter::PointerPixel(int column, int row) const {
  if (graphics_ == nullptr)
    return CellToTextPixel(column, row, painter_.OriginColumn(), painter_.OriginRow());
  return display_->PointerPixel(column, row);
}

void TerminalPresenter::ShowPromptly(int left, int top, int right, int bottom) {
  if (graphics_ == nullptr) return;
  left = std::clamp(left, 0, kSurfaceWidth), right = std::clamp(right, 0, kSurfaceWidth);
  top = std::clamp(top, 0, kSurfaceHeight), bottom = std::clamp(bottom, 0, kSurfaceHeight);
  // Clamped to the surface; an area empty after clamping, such as left and right both past the
  // width and so equal, is not passed on.
  if (left < right && top < bottom) display_->ShowPromptly({left, top, right, bottom});
}

void TerminalPresenter::TakeDisplayEvents(std::vector<DisplayEvent>& events) {
  if (graphics_ != nullptr) display_->TakeEvents(events);
}

int TerminalPresenter::DisplayPollMs() const {
  // -1 makes TerminalInput's poll wait without cutting the wait into slices.
  return graphics_ != nullptr ? display_->PollMs() : -1;
}

}  // namespace satwatch
