#pragma once
// The pace of a display's whole pictures: a picture goes out only when the
// surface's pixels changed since the one last framed, and at most once an
// interval.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics_surface.h"

namespace satwatch {

class FramePacer {
 public:
  // `now`: seconds on a steady clock (the host's when empty).
  FramePacer(double interval, std::function<double()> now);

  double Now() const;
  // The surface changed since it was last framed or absorbed.
  bool Changed(const GraphicsSurface& surface) const;
  // Whether the surface differs from the picture last framed and the
  // interval has passed; frames it (remembers its pixels) if so.
  bool Due(const GraphicsSurface& surface);
  // A whole picture of the surface goes out now.
  void Frame(const GraphicsSurface& surface);
  // The surface's change went out as a part of the picture: no whole
  // picture is due for it.
  void Absorb(const GraphicsSurface& surface);
  const std::vector<std::uint8_t>& FramedPixels() const { return pixels_; }
  // Milliseconds until a changed surface is due, at least 1 and at most
  // `most`; -1 when it did not change.
  int MsUntilDue(const GraphicsSurface& surface, int most) const;

 private:
  double interval_;
  std::function<double()> now_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t generation_ = 0;
  double last_ = 0;
};

}  // namespace satwatch
