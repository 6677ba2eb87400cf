#pragma once
// Keyboard and mouse for tests: a script of events that the program consumes
// as it polls.
//
// How the script is played:
// - A key at the front of the script is waiting: KeyPressed is true,
//   WaitForEvent returns true at once, ReadKey takes it.
// - Mouse events (button changes, pointer moves in pixels, raw motion in
//   mickeys) take effect one per WaitForEvent call, which then returns true;
//   KeyPressed reports false while a mouse event stands in front of a key.
//   A loop that reads the mouse, checks for a key and waits thus sees every
//   button change, so a press followed by a release is never lost.
// - A pause lets time pass: WaitForEvent advances the attached clock by up to
//   its timeout out of the pause and returns false.
// - With the script empty, WaitForEvent advances the clock by its timeout and
//   returns false; a blocking ReadKey throws ScriptExhausted, so a test of a
//   screen loop ends instead of hanging.
// - A loop that keeps waiting on an empty script (it polls KeyPressed and
//   WaitForEvent but never reads a key) is stopped the same way after
//   the idle limit of consecutive empty waits, so a test of it fails instead of
//   hanging; SetIdleLimit(0) lets it wait for ever.
// - ReadKey blocks: it plays the mouse events and pauses in front of the next
//   key and then takes the key.
// - Flush drops the keys already typed ahead: those pushed with PushTypeAhead
//   and a front key that KeyPressed or WaitForEvent has already reported.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/input.h"

namespace satwatch {

class ScriptedClock;

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the input script has no more keys") {}
};

class ScriptedInput : public Input {
 public:
  explicit ScriptedInput(ScriptedClock* clock = nullptr) : clock_(clock) {}
  void AttachClock(ScriptedClock* clock) { clock_ = clock; }

  // Script building.
  void PushKey(KeyWord key);
  // Plain characters as the keyboard types them (KeyWordForChar).
  void PushKeys(std::string_view chars);
  // Keys already in the keyboard buffer (Flush discards them).
  void PushTypeAhead(std::string_view chars);
  void PushMouseButtons(int buttons);
  void PushMouseMove(int x, int y);  // pixels
  void PushMotion(int dx, int dy);   // mickeys
  void PushPause(int ms);
  // Sets the pointer position now, outside the script.
  void SetMouse(int x, int y);
  void SetMousePresent(bool present) { mousePresent_ = present; }
  // Called at the start of every KeyPressed, ReadKey and WaitForEvent.
  void SetPollHook(std::function<void()> hook) { pollHook_ = std::move(hook); }

  void SetIdleLimit(long waits) { idleLimit_ = waits; }

  bool ScriptEmpty() const { return script_.empty(); }
  std::size_t ScriptSize() const { return script_.size(); }
  bool PointerVisible() const { return pointerLevel_ >= 0; }
  int PollCount() const { return polls_; }

  // Input.
  bool KeyPressed() override;
  KeyWord ReadKey() override;
  bool WaitForEvent(int timeoutMs) override;
  void Flush() override;
  bool MousePresent() const override { return mousePresent_; }
  MouseState Mouse() override;
  MouseMotion ReadMotion() override;
  void SetMousePosition(int x, int y) override;
  void SetMouseRange(int left, int top, int right, int bottom) override;
  void ShowPointer() override;
  void HidePointer() override;

 private:
  enum class Kind { kKey, kButtons, kMove, kMotion, kPause };
  struct Event {
    Kind kind;
    int a = 0, b = 0;  // key word / buttons / x,y / dx,dy / ms
    bool buffered = false;
  };
  void Poll();
  void ApplyMouseEvent(const Event& event);
  void AdvanceClock(int ms);

  ScriptedClock* clock_;
  std::deque<Event> script_;
  std::function<void()> pollHook_;
  bool mousePresent_ = true;
  MouseState mouse_;
  MouseMotion motion_;
  MouseRange range_;
  int pointerLevel_ = -1;  // the driver's show counter: visible at 0
  int polls_ = 0;
  long idleWaits_ = 0;
  long idleLimit_ = 2'000'000;
};

}  // namespace satwatch
