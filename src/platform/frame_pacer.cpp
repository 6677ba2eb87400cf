/*
 * Paces whole pictures of a graphics surface: Due first compares the cheap generation counter,
 * then the time since the last frame, and only then the pixels against the copy Frame or Absorb
 * keeps.
 */
#include "platform/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace satwatch {

FramePacer::FramePacer(double interval, std::function<double()> now)
    : interval_(interval), now_(std::move(now)) {}

double FramePacer::Now() const {
  if (now_) return now_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool FramePacer::Changed(const GraphicsSurface& surface) const {
  return surface.Generation() != generation_;
}

bool FramePacer::Due(const GraphicsSurface& surface) {
  if (!Changed(surface)) return false;
  if (Now() - last_ < interval_) return false;
  generation_ = surface.Generation();
  // The generation is recorded first, so identical pixels are not compared again until the next
  // change.
  if (surface.Pixels() == pixels_) return false;  // changed and changed back
  Frame(surface);
  return true;
}

void FramePacer::Frame(const GraphicsSurface& surface) {
  Absorb(surface);
  last_ = Now();
}

void FramePacer::Absorb(const GraphicsSurface& surface) {
  generation_ = surface.Generation();
  pixels_ = surface.Pixels();
}

int FramePacer::MsUntilDue(const GraphicsSurface& surface, int most) const {
  if (!Changed(surface)) return -1;
  const double left = last_ + interval_ - Now();
  // Rounded up so the wait never ends early; an overdue frame gives 1.
  return std::clamp(static_cast<int>(std::ceil(left * 1000)), 1, most);
}

}  // namespace satwatch
