#pragma once
// Shows whichever surface is active, the 80 x 25 text screen or the 640 x 480
// graphics surface, and tells the input where the pointer is. The clock, the
// speaker and the input show the screen through this interface before they
// wait; they never see how it reaches the user.

#include <optional>
#include <string>
#include <vector>

#include "platform/display_event.h"
#include "platform/graphics_surface.h"

namespace satwatch {

struct TerminalCells {
  int columns = 0, rows = 0;
};

class Presenter {
 public:
  virtual ~Presenter() = default;

  // Shows what changed on the active surface; cheap when nothing did.
  virtual void Present() = 0;
  virtual void Bell() = 0;
  virtual bool Active() const = 0;

  // Shows the graphics surface instead of the text screen; nullptr brings
  // the text screen back exactly as it was.
  virtual void ShowGraphics(const GraphicsSurface* surface) = 0;

  // Mouse reports: whether the terminal knows them, switching them on, and
  // the terminal cell (from 0) where the text screen's column 1, row 1 shows.
  virtual bool TerminalHasMouse() const = 0;
  virtual void SetMouseReporting(bool on) = 0;
  virtual int OriginColumn() const = 0;
  virtual int OriginRow() const = 0;
  // The size of the terminal the text screen is shown in; nullopt where the
  // screen is not shown in a terminal (it keeps its size).
  virtual std::optional<TerminalCells> TerminalSize() const { return std::nullopt; }

  // Where a terminal mouse report (cell, counted from 0, or pixel where the
  // terminal reports pixels) points on the active surface, in its pixels: the
  // text screen's cell x 8, or the graphics surface's pixel under it. nullopt
  // when the terminal's pointer does not point at what is shown (the surface
  // is in a window of its own).
  virtual std::optional<SurfacePoint> PointerPixel(int column, int row) const {
    return SurfacePoint{(column - OriginColumn()) * 8, (row - OriginRow()) * 8};
  }
  // The surface pixels [left, right) x [top, bottom) changed where the user's
  // eye is (the pointer image): a display that can show part of a picture
  // shows them at the next Present even while a whole picture is pending.
  virtual void ShowPromptly(int left, int top, int right, int bottom) {
    (void)left, (void)top, (void)right, (void)bottom;
  }
  // Keys and pointer reports of a display with its own input (a window),
  // appended since the last call; nothing for displays inside the terminal.
  virtual void TakeDisplayEvents(std::vector<DisplayEvent>& events) { (void)events; }
  // How long the input may wait on the terminal alone before it asks for
  // those events again (they are polled, not signalled); -1: no limit.
  virtual int DisplayPollMs() const { return -1; }
  // Why the graphics display cannot show the surface (a window that could
  // not open: the windowing library's reason); empty while all is well.
  // Meanwhile the text screen stays shown.
  virtual std::string DisplayFailure() const { return {}; }
  // Shows the surface as symbol cells in the terminal from now on.
  virtual void FallBackToSymbols() {}
};

}  // namespace satwatch
