#pragma once
// The graphics surface as Unicode symbol cells in the 16 colours, in any
// terminal (tmux included): 4:3 kept, centred, at most ten frames a second,
// only the cells that changed drawn. Frames are converted on a worker thread
// from a copy of the surface: a Present never waits for one, the next
// Present after it is ready draws it. The first frame, and the first after a
// resize, is converted at once.

#include <memory>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/graphics_display.h"
#include "platform/picture_layout.h"
#include "platform/picture_worker.h"
#include "platform/symbols_renderer.h"
#include "platform/terminal_session.h"
#include "platform/text_painter.h"

namespace satwatch {

class SymbolGraphics : public GraphicsDisplay {
 public:
  SymbolGraphics(TerminalSession& session, TextPainter& painter, const DisplayHooks& hooks);

  void Enter(const GraphicsSurface& surface) override;
  void Leave() override;
  void Present(bool resized) override;
  std::optional<SurfacePoint> PointerPixel(int column, int row) const override;
  int PollMs() const override;

 private:
  // The surface as symbol cells into `cells` (on the worker, or at once).
  void Convert(const GraphicsSurface& surface, std::vector<SymbolCell>& cells);
  // The cells that differ from those shown, drawn.
  void DrawChanged(const std::vector<SymbolCell>& cells);

  TerminalSession& session_;
  TextPainter& painter_;
  const std::function<void()> gate_;
  FramePacer pacer_;
  const GraphicsSurface* surface_ = nullptr;
  bool valid_ = false;
  DisplayRect layout_;  // the picture's cells in the pane
  std::vector<SymbolCell> shown_;

  // A frame is converted on the worker from its own copy of the surface
  // into its own cells, read here only after the worker handed them over.
  // The renderer is used by one thread at a time: the worker, or this one
  // after waiting for it. The worker comes last: it stops before what its
  // job uses goes away.
  std::unique_ptr<SymbolsRenderer> renderer_;
  GraphicsSurface converting_;
  std::vector<SymbolCell> converted_;
  PictureWorker worker_;
};

}  // namespace satwatch
