/*
 * Keeps the map screen's scrolling event list as fixed-width text lines and draws its visible
 * window in panel 6. Add and Scroll move first_, the 1-based first visible line. DrawEventLines
 * reads it together with Count to place the lines and the scroll thumb.
 */
#include "map/map_event_list.h"

#include "map/map_layout.h"

namespace satwatch {

namespace {
// Lines are 9 pixels apart from (375, 365) inside panel 6, and their bars stop at x 594, left of
// the scroll bar.
constexpr int kListX = 375, kListY = 365, kLineHeight = 9, kListRight = 594;
}  // namespace

void EventList::Start(bool english) {
  lines_.assign(3, std::string(kEventWidth, ' '));
  first_ = 1;
  Add(english ? "     --- event-list ---" : "     --- Statusliste --- ");
}

void EventList::Add(std::string_view text) {
  std::string line(text.substr(0, kEventWidth));
  line.resize(kEventWidth, ' ');
  if (static_cast<int>(lines_.size()) >= kMaxEvents) lines_.erase(lines_.begin());
  lines_.push_back(std::move(line));
  // Each addition jumps the view to the newest four lines; with 50 lines held, first_ becomes 47.
  first_ = std::max(1, Count() - (kVisibleEvents - 1));
}

bool EventList::Scroll(int direction) {
  if (direction < 0 && first_ > 1) {
    --first_;
    return true;
  }
  if (direction > 0 && first_ < Count() - (kVisibleEvents - 1)) {
    ++first_;
    return true;
  }
  return false;
}

void DrawEventLines(MapCanvas& canvas, const EventList& events) {
  for (int k = 0; k < kVisibleEvents; ++k) {
    const int y = kListY + kLineHeight * k;
    canvas.UseFill(kSlotPanel);
    canvas.surface.Bar(kListX, y, kListRight, y + kLineHeight);
    const int n = events.First() + k;
    if (n >= 1 && n <= events.Count()) canvas.Text(kSlotBlack, kListX, y, events.Line(n));
  }
  // The thumb's position is the last visible line, so the newest four showing puts it at the
  // bottom.
  DrawScrollThumb(canvas, events.Count(), events.First() + kVisibleEvents - 1, kScrollX1, kScrollY1,
                  kScrollX2, kScrollY2);
}

}  // namespace satwatch
