#pragma once
// The graphics surface in a window of its own while the terminal keeps the
// text screen. The window lives on a thread of its own: it is opened there
// (the windowing library may take its time, or hang, on a loaded or remote
// display) while the keys in the terminal go on being answered, then that
// thread draws each new copy of the surface and collects the window's keys
// and pointer reports. A window that cannot open, or is not open after a
// few seconds, is a failure with its reason.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics_display.h"

namespace satwatch {

class WindowGraphics : public GraphicsDisplay {
 public:
  // `now`: seconds on a steady clock (the host's when empty).
  explicit WindowGraphics(const DisplayHooks& hooks);
  ~WindowGraphics() override;
  WindowGraphics(const WindowGraphics&) = delete;
  WindowGraphics& operator=(const WindowGraphics&) = delete;

  void Enter(const GraphicsSurface& surface) override;
  void Leave() override;
  void Present(bool resized) override;
  bool KeepsTextScreen() const override { return true; }
  std::string Failure() const override;
  std::optional<SurfacePoint> PointerPixel(int column, int row) const override;
  void TakeEvents(std::vector<DisplayEvent>& events) override;
  int PollMs() const override;

  // Seconds a window may take to open before it counts as failed.
  static constexpr double kOpenLimit = 10;

 private:
  struct Shared;
  // The window's thread: opens it, then draws each new copy and collects
  // the events until told to stop.
  static void Run(const std::shared_ptr<Shared>& shared);
  double Now() const;

  std::function<double()> now_;
  const GraphicsSurface* surface_ = nullptr;
  std::uint64_t handedGeneration_ = 0;
  double enteredAt_ = 0;
  // What the window's thread and this one share (under its mutex); held by
  // both, so that a thread that hangs in the library can be let go.
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace satwatch
