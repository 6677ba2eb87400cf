#pragma once
// The map screen's event list: up to 50 lines of 28 characters (acquisition
// and loss of every satellite, the rotator's actions), four of them visible
// in panel 6 with a scroll bar beside them.

#include <string>
#include <string_view>
#include <vector>

#include "map/map_canvas.h"

namespace satwatch {

inline constexpr int kMaxEvents = 50;
inline constexpr std::size_t kEventWidth = 28;
inline constexpr int kVisibleEvents = 4;

class EventList {
 public:
  // Three empty lines and the title line, the newest four showing.
  void Start(bool english);

  // Cut to 28 characters (blank-filled when shorter) and appended; with 50
  // lines held the oldest is dropped. The newest four lines then show.
  void Add(std::string_view text);

  // One line up (direction < 0) or down; stops at the first line and at the
  // newest four. True when the view moved.
  bool Scroll(int direction);

  int Count() const { return static_cast<int>(lines_.size()); }
  int First() const { return first_; }  // the first visible line, from 1
  // Line n, from 1.
  const std::string& Line(int n) const { return lines_[static_cast<std::size_t>(n - 1)]; }

 private:
  std::vector<std::string> lines_;
  int first_ = 1;
};

// The four visible lines in slot 0 on slot 7 bars and the scroll thumb.
void DrawEventLines(MapCanvas& canvas, const EventList& events);

}  // namespace satwatch
