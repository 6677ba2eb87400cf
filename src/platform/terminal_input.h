#pragma once
// Keyboard and mouse from the terminal: raw bytes from standard input, read
// with a timeout and decoded into PC key words and mouse reports. Before it
// looks for input it presents the screen, so what the program drew shows.

#include <deque>
#include <vector>

#include "platform/display_event.h"
#include "platform/input.h"
#include "platform/key_decoder.h"
#include "platform/mouse_tracker.h"

namespace satwatch {

class Presenter;

class TerminalInput : public Input {
 public:
  // With mouseWanted false (--no-mouse) the mouse counts as absent and the
  // terminal is not asked for mouse reports.
  TerminalInput(Presenter& presenter, bool mouseWanted)
      : presenter_(presenter), mouseWanted_(mouseWanted) {}

  // Asks the terminal for mouse reports when the mouse is wanted and the
  // terminal knows them; call after the presenter has started.
  void Start();

  bool KeyPressed() override;
  // Throws std::runtime_error when the terminal's input has closed.
  KeyWord ReadKey() override;
  bool WaitForEvent(int timeoutMs) override;
  void Flush() override;

  bool MousePresent() const override { return mouseEnabled_; }
  MouseState Mouse() override;
  MouseMotion ReadMotion() override;
  void SetMousePosition(int x, int y) override { mouse_.SetPosition(x, y); }
  void SetMouseRange(int left, int top, int right, int bottom) override {
    mouse_.SetRange(left, top, right, bottom);
  }
  // The terminal shows its own pointer; the driver's show counter is kept so
  // that the program's pairs of calls balance as they would on the PC.
  void ShowPointer() override {
    if (pointerLevel_ < 0) ++pointerLevel_;
  }
  void HidePointer() override { --pointerLevel_; }

 private:
  // Reads what arrives within timeoutMs (-1: no limit) and decodes it; true
  // when a key or a mouse report came.
  bool Pump(int timeoutMs);
  bool ReadAvailable(int timeoutMs, bool& closed);
  bool Route(const std::vector<TerminalEvent>& events);
  bool RouteDisplayEvents();

  Presenter& presenter_;
  bool mouseWanted_;
  bool mouseEnabled_ = false;
  KeyDecoder decoder_;
  MouseTracker mouse_;
  std::deque<KeyWord> keys_;
  std::vector<DisplayEvent> displayEvents_;
  int pointerLevel_ = -1;
  bool closed_ = false;
};

}  // namespace satwatch
