#pragma once
// How the graphics surface reaches the user while it is shown: a terminal
// pixel picture, symbol cells, or a window of its own. The presenter picks
// one at start and talks to it only through this interface; each display
// owns what its pictures need (its worker thread, scratch, pacing).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_event.h"
#include "platform/graphics_surface.h"
#include "platform/surface_changes.h"

namespace satwatch {

// What the presenter hands every display it makes.
struct DisplayHooks {
  // Seconds on a steady clock, for the pace of the pictures.
  std::function<double()> now;
  // Called on the worker before each picture converted there (tests hold a
  // conversion with it); may be empty.
  std::function<void()> conversionGate;
};

class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;

  // Starts showing `surface`, which stays valid until Leave; the first
  // Present shows it whole.
  virtual void Enter(const GraphicsSurface& surface) = 0;
  // Stops showing it; nothing is converted for it afterwards.
  virtual void Leave() = 0;
  // Shows what changed since the last call; `resized`: the terminal has a
  // new size and was cleared. Never waits for a conversion.
  virtual void Present(bool resized) = 0;

  // Whether the terminal goes on showing the text screen (a window shows
  // the surface instead).
  virtual bool KeepsTextScreen() const { return false; }
  // Why this display cannot show the surface (a window that could not
  // open, with the library's reason); empty while all is well.
  virtual std::string Failure() const { return {}; }
  // The surface pixel under a terminal mouse report (a cell from 0, or a
  // pixel where the terminal reports pixels); nullopt when the terminal's
  // pointer does not point at the surface.
  virtual std::optional<SurfacePoint> PointerPixel(int column, int row) const = 0;
  // Surface pixels to show at the next Present even while a whole picture
  // is pending (the pointer).
  virtual void ShowPromptly(const SurfaceRect& area) { (void)area; }
  // Mouse reporting was switched on or off.
  virtual void MouseReportingChanged() {}
  // Keys and pointer reports of a display with its own input.
  virtual void TakeEvents(std::vector<DisplayEvent>& events) { (void)events; }
  // How long the input may wait on the terminal alone before this display
  // wants a Present (a conversion finishing, a frame falling due, a
  // window's events); -1: no limit.
  virtual int PollMs() const = 0;
};

}  // namespace satwatch
