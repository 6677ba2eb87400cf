#include "platform/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "platform/presenter.h"

namespace satwatch {
namespace {

using SteadyClock = std::chrono::steady_clock;

int MillisecondsLeft(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

void TerminalInput::Start() {
  mouseEnabled_ = mouseWanted_ && presenter_.Active() && presenter_.TerminalHasMouse();
  presenter_.SetMouseReporting(mouseEnabled_);
}

bool TerminalInput::Route(const std::vector<TerminalEvent>& events) {
  bool any = false;
  for (const TerminalEvent& event : events) {
    if (event.kind == TerminalEvent::Kind::kKey) {
      keys_.push_back(event.key);
      any = true;
    } else if (mouseEnabled_) {
      if (const auto at = presenter_.PointerPixel(event.column, event.row)) {
        mouse_.ReportPixel(event.buttons, at->x, at->y);
        any = true;
      }
    }
  }
  return any;
}

bool TerminalInput::RouteDisplayEvents() {
  displayEvents_.clear();
  presenter_.TakeDisplayEvents(displayEvents_);
  for (const DisplayEvent& event : displayEvents_) {
    if (event.kind == DisplayEvent::Kind::kKey) {
      keys_.push_back(event.key);
    } else {
      // A window's pointer counts as a mouse even without terminal reports.
      mouseEnabled_ = mouseWanted_;
      if (mouseEnabled_) mouse_.ReportPixel(event.buttons, event.x, event.y);
    }
  }
  return !displayEvents_.empty();
}

// One poll and read of standard input. A resize interrupts the poll; the
// screen is then drawn again and the wait goes on.
bool TerminalInput::ReadAvailable(int timeoutMs, bool& closed) {
  const auto deadline =
      SteadyClock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    presenter_.Present();
    if (RouteDisplayEvents()) return true;
    pollfd descriptor{STDIN_FILENO, POLLIN, 0};
    int wait = timeoutMs < 0 ? -1 : MillisecondsLeft(deadline);
    // A window's events are polled: the wait is cut into slices.
    const int slice = presenter_.DisplayPollMs();
    const bool sliced = slice >= 0 && (wait < 0 || wait > slice);
    if (sliced) wait = slice;
    const int ready = poll(&descriptor, 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      closed = true;
      return false;
    }
    if (ready == 0) {
      if (sliced) continue;
      return RouteDisplayEvents();
    }
    char buffer[512];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      closed = true;
      return false;
    }
    return Route(decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) ||
           decoder_.HasPending();
  }
}

bool TerminalInput::Pump(int timeoutMs) {
  if (closed_) return false;
  bool arrived = ReadAvailable(timeoutMs, closed_);
  // An Esc (or the start of a sequence) waits a moment for the rest; silence
  // makes it the Esc key.
  while (decoder_.HasPending() && !closed_) {
    if (!ReadAvailable(KeyDecoder::kEscapeTimeoutMs, closed_)) {
      arrived = Route(decoder_.Expire()) || arrived;
      break;
    }
  }
  return arrived && (!keys_.empty() || !decoder_.HasPending());
}

bool TerminalInput::KeyPressed() {
  if (keys_.empty()) Pump(0);
  return !keys_.empty();
}

KeyWord TerminalInput::ReadKey() {
  while (keys_.empty()) {
    if (closed_) throw std::runtime_error("the terminal's input has closed");
    Pump(-1);
  }
  const KeyWord key = keys_.front();
  keys_.pop_front();
  return key;
}

bool TerminalInput::WaitForEvent(int timeoutMs) {
  if (!keys_.empty()) {
    presenter_.Present();
    return true;
  }
  if (closed_) {
    // Nothing will come any more; keep the caller's pace instead of spinning.
    presenter_.Present();
    if (timeoutMs > 0) usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    return false;
  }
  return Pump(timeoutMs < 0 ? 0 : timeoutMs);
}

void TerminalInput::Flush() {
  while (Pump(0)) {
  }
  keys_.clear();
}

MouseState TerminalInput::Mouse() {
  if (!mouseEnabled_) return {};
  return mouse_.State();
}

MouseMotion TerminalInput::ReadMotion() {
  if (!mouseEnabled_) return {};
  return mouse_.TakeMotion();
}

}  // namespace satwatch
