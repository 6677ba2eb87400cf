/*
 * Plays a deque of scripted events: the Push methods append to the back, and the Input calls read
 * from the front after Poll counts the call and runs the hook. Mouse events reach mouse_ and
 * motion_ through ApplyMouseEvent, and pauses reach the attached clock through AdvanceClock. Flush
 * drops the keys whose buffered flag is set, which happens on type-ahead pushes and when
 * KeyPressed or WaitForEvent reports a key.
 */
#include "platform/scripted_input.h"

#include <algorithm>

#include "platform/key_words.h"
#include "platform/scripted_clock.h"

namespace satwatch {

void ScriptedInput::PushKey(KeyWord key) { script_.push_back({Kind::kKey, key, 0}); }

void ScriptedInput::PushKeys(std::string_view chars) {
  for (char ch : chars) PushKey(KeyWordForChar(static_cast<unsigned char>(ch)));
}

void ScriptedInput::PushTypeAhead(std::string_view chars) {
  for (char ch : chars)
    script_.push_back({Kind::kKey, KeyWordForChar(static_cast<unsigned char>(ch)), 0, true});
}

void ScriptedInput::PushMouseButtons(int buttons) {
  script_.push_back({Kind::kButtons, buttons, 0});
}

void ScriptedInput::PushMouseMove(int x, int y) { script_.push_back({Kind::kMove, x, y}); }

void ScriptedInput::PushMotion(int dx, int dy) { script_.push_back({Kind::kMotion, dx, dy}); }

void ScriptedInput::PushPause(int ms) {
  // Pauses of zero or less are never queued, so a queued pause always has time left for
  // WaitForEvent to take.
  if (ms > 0) script_.push_back({Kind::kPause, ms, 0});
}

void ScriptedInput::SetMouse(int x, int y) {
  mouse_.x = x;
  mouse_.y = y;
  range_.Clamp(mouse_);
}

void ScriptedInput::Poll() {
  ++polls_;
  if (pollHook_) pollHook_();
}

void ScriptedInput::AdvanceClock(int ms) {
  if (clock_ != nullptr && ms > 0) clock_->Advance(ms / 1000.0);
}

void ScriptedInput::ApplyMouseEvent(const Event& event) {
  switch (event.kind) {
    case Kind::kButtons:
      mouse_.buttons = event.a;
      break;
    case Kind::kMove:
      mouse_.x = event.a;
      mouse_.y = event.b;
      range_.Clamp(mouse_);
      break;
    case Kind::kMotion:
      motion_.dx += event.a;
      motion_.dy += event.b;
      break;
    case Kind::kKey:
    case Kind::kPause:
      break;
  }
}

bool ScriptedInput::KeyPressed() {
  Poll();
  if (script_.empty() || script_.front().kind != Kind::kKey) return false;
  script_.front().buffered = true;
  return true;
}

KeyWord ScriptedInput::ReadKey() {
  Poll();
  while (!script_.empty()) {
    Event event = script_.front();
    script_.pop_front();
    if (event.kind == Kind::kKey) return static_cast<KeyWord>(event.a);
    if (event.kind == Kind::kPause) {
      // ReadKey plays a pause in full at once, while WaitForEvent takes it in timeout-sized steps.
      AdvanceClock(event.a);
    } else {
      ApplyMouseEvent(event);
    }
  }
  throw ScriptExhausted();
}

bool ScriptedInput::WaitForEvent(int timeoutMs) {
  Poll();
  if (timeoutMs < 0) timeoutMs = 0;
  if (script_.empty()) {
    // idleWaits_ counts consecutive empty waits and is reset below by any waiting event; with a
    // limit of 2, the third empty wait in a row throws.
    if (idleLimit_ > 0 && ++idleWaits_ > idleLimit_) throw ScriptExhausted();
    AdvanceClock(timeoutMs);
    return false;
  }
  idleWaits_ = 0;
  Event& front = script_.front();
  switch (front.kind) {
    case Kind::kKey:
      front.buffered = true;
      return true;
    case Kind::kPause: {
      // A 50 ms pause waited on with a 20 ms timeout takes three calls, advancing 20, 20 and 10
      // ms, and is dropped on the last.
      const int step = std::min(timeoutMs, front.a);
      AdvanceClock(step);
      front.a -= step;
      if (front.a <= 0) script_.pop_front();
      return false;
    }
    default: {
      const Event event = front;
      script_.pop_front();
      ApplyMouseEvent(event);
      return true;
    }
  }
}

void ScriptedInput::Flush() {
  // Only a leading stretch of buffered keys goes; a mouse event or an unreported key stops it, so
  // later keys stay.
  while (!script_.empty() && script_.front().kind == Kind::kKey && script_.front().buffered)
    script_.pop_front();
}

MouseState ScriptedInput::Mouse() {
  if (!mousePresent_) return {};
  return mouse_;
}

MouseMotion ScriptedInput::ReadMotion() {
  const MouseMotion motion = motion_;
  motion_ = {};
  return motion;
}

void ScriptedInput::SetMousePosition(int x, int y) { SetMouse(x, y); }

void ScriptedInput::SetMouseRange(int left, int top, int right, int bottom) {
  range_.Set(left, top, right, bottom);
  range_.Clamp(mouse_);
}

void ScriptedInput::ShowPointer() {
  // The level is never raised above 0, so extra shows do not need extra hides.
  if (pointerLevel_ < 0) ++pointerLevel_;
}

void ScriptedInput::HidePointer() { --pointerLevel_; }

}  // namespace satwatch
