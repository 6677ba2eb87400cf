#include "platform/window_graphics.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/terminal_guard.h"
#include "platform/window_display.h"

namespace satwatch {
namespace {

// How often the window's thread looks for its events, and the input for
// them (milliseconds).
constexpr int kEventPollMs = 10;
constexpr int kInputPollMs = 20;
// How long Leave waits for a window's thread that has not opened yet.
constexpr auto kLetGoAfter = std::chrono::seconds(2);

}  // namespace

struct WindowGraphics::Shared {
  enum class State { kOpening, kOpen, kFailed, kEnded };
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::kOpening;
  bool stopping = false;
  std::string error;
  bool fresh = false;  // a new copy of the surface waits to be drawn
  GraphicsSurface surface;
  std::vector<DisplayEvent> events;
};

void WindowGraphics::Run(const std::shared_ptr<Shared>& shared) {
  using State = Shared::State;
  WindowDisplay window;
  std::string error;
  const bool open = window.Open(error);
  std::unique_lock lock(shared->mutex);
  if (!open) {
    shared->error = error.empty() ? "the window could not be opened" : error;
    shared->state = State::kFailed;
    shared->changed.notify_all();
    return;
  }
  if (shared->state == State::kOpening) shared->state = State::kOpen;
  GraphicsSurface shown;
  std::vector<DisplayEvent> events;
  while (!shared->stopping) {
    shared->changed.wait_for(lock, std::chrono::milliseconds(kEventPollMs),
                             [&] { return shared->stopping || shared->fresh; });
    if (shared->stopping) break;
    const bool draw = shared->fresh;
    if (draw) std::swap(shown, shared->surface);
    shared->fresh = false;
    lock.unlock();
    if (draw) window.Show(shown);
    events.clear();
    window.Poll(events);
    lock.lock();
    shared->events.insert(shared->events.end(), events.begin(), events.end());
  }
  lock.unlock();
  window.Close();
  lock.lock();
  shared->state = State::kEnded;
  shared->changed.notify_all();
}

WindowGraphics::WindowGraphics(const DisplayHooks& hooks) : now_(hooks.now) {}

WindowGraphics::~WindowGraphics() { Leave(); }

double WindowGraphics::Now() const {
  if (now_) return now_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WindowGraphics::Enter(const GraphicsSurface& surface) {
  surface_ = &surface;
  handedGeneration_ = surface.Generation() - 1;  // the first Present hands it over
  if (thread_.joinable() || shared_) return;     // the window is up or coming up
  shared_ = std::make_shared<Shared>();
  enteredAt_ = Now();
  // Started with the terminal's signals blocked: their handlers run on the
  // thread that draws the terminal.
  const TerminalSignalsBlocked blocked;
  thread_ = std::thread(Run, shared_);
}

void WindowGraphics::Leave() {
  surface_ = nullptr;
  if (!shared_) return;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    // A thread still inside the library's start may never come back: it is
    // let go (it holds what it shares) rather than waited for forever.
    const bool ended = shared_->changed.wait_for(lock, kLetGoAfter, [&] {
      return shared_->state == Shared::State::kEnded || shared_->state == Shared::State::kFailed;
    });
    if (!ended) {
      lock.unlock();
      thread_.detach();
      shared_.reset();
      return;
    }
  }
  thread_.join();
  shared_.reset();
}

void WindowGraphics::Present(bool) {
  if (surface_ == nullptr || !shared_ || surface_->Generation() == handedGeneration_) return;
  std::lock_guard lock(shared_->mutex);
  if (shared_->state != Shared::State::kOpen) return;  // handed over once it is open
  shared_->surface = *surface_;
  shared_->fresh = true;
  handedGeneration_ = surface_->Generation();
  shared_->changed.notify_all();
}

std::string WindowGraphics::Failure() const {
  if (!shared_) return {};
  std::lock_guard lock(shared_->mutex);
  if (shared_->state == Shared::State::kFailed) return shared_->error;
  if (shared_->state == Shared::State::kOpening && Now() - enteredAt_ > kOpenLimit)
    return "the window did not open within " + std::to_string(static_cast<int>(kOpenLimit)) +
           " seconds";
  return {};
}

std::optional<SurfacePoint> WindowGraphics::PointerPixel(int, int) const { return std::nullopt; }

void WindowGraphics::TakeEvents(std::vector<DisplayEvent>& events) {
  if (!shared_) return;
  std::lock_guard lock(shared_->mutex);
  events.insert(events.end(), shared_->events.begin(), shared_->events.end());
  shared_->events.clear();
}

int WindowGraphics::PollMs() const { return shared_ ? kInputPollMs : -1; }

}  // namespace satwatch
