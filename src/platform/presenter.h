#pragma once
// Shows whichever surface is active, the 80 x 25 text screen or the 640 x 480
// graphics surface, and tells the input where the pointer is. The clock, the
// speaker and the input show the screen through this interface before they
// wait; they never see how it reaches the user.

#include "platform/graphics_surface.h"

namespace satwatch {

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
};

}  // namespace satwatch
