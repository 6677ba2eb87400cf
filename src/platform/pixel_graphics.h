#pragma once
// The graphics surface as a pixel picture inside the terminal (kitty, iTerm2
// or sixel): scaled by a whole factor where the pane allows, centred, whole
// pictures at most four a second, a small change such as the pointer at once
// as the cells it touches. Whole pictures are converted on a worker thread
// from a copy of the surface: a Present never waits for one, the next Present
// after it is ready shows it. The first picture, and the first after a
// resize, is converted at once.

#include <string>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/graphics_display.h"
#include "platform/graphics_mode.h"
#include "platform/picture_layout.h"
#include "platform/picture_worker.h"
#include "platform/pixel_picture.h"
#include "platform/terminal_session.h"

namespace satwatch {

class PixelGraphics : public GraphicsDisplay {
 public:
  PixelGraphics(TerminalSession& session, PixelProtocol protocol, const TerminalAnswers& answers,
                const DisplayHooks& hooks);

  void Enter(const GraphicsSurface& surface) override;
  void Leave() override;
  void Present(bool resized) override;
  std::optional<SurfacePoint> PointerPixel(int column, int row) const override;
  void ShowPromptly(const SurfaceRect& area) override;
  void MouseReportingChanged() override;
  int PollMs() const override;

 private:
  void PresentWhole();
  // Sends the cells showing `areas` as patches.
  void SendPatches(const std::vector<SurfaceRect>& areas);

  TerminalSession& session_;
  const TerminalAnswers answers_;
  const std::function<void()> gate_;
  // Makes whole pictures on the worker and patches on the drawing thread:
  // it holds nothing either writes.
  PixelPicture picture_;
  FramePacer pacer_;
  const GraphicsSurface* surface_ = nullptr;
  bool valid_ = false;  // the whole picture is shown for the pane as it is
  PanePicture pane_;
  int cellWidth_ = 0, cellHeight_ = 0;
  int patchesShown_ = 0;  // patches sent since the last whole picture
  // Surface areas to show at once, and those shown so since the copy that
  // the whole picture under way was made from (shown again over it).
  std::vector<SurfaceRect> prompt_;
  std::vector<SurfaceRect> promptSinceCopy_;

  // A whole picture is converted on the worker from its own copy of the
  // surface into its own bytes, read here only after the worker handed
  // them over. The worker comes last: it stops before what its job uses
  // goes away.
  GraphicsSurface converting_;
  std::string converted_;
  PictureWorker worker_;
};

}  // namespace satwatch
