#pragma once
// Turns the bytes a terminal sends into the key words of the PC keyboard and
// into mouse reports. Pure: no terminal, no clock; the caller feeds the bytes
// as they arrive and calls Expire when the input has stayed silent for
// kEscapeTimeoutMs after an incomplete sequence (a lone Esc key).
//
// Understood: printable ASCII and UTF-8 (characters that code page 437 has
// become its bytes, so ä gives 0x84), control characters (Ctrl letters),
// CR as Enter, LF (Ctrl+J) as Ctrl+Enter, DEL and BS as Backspace, Tab, Esc;
// the VT/xterm cursor and editing keys in their CSI and SS3 forms with xterm
// modifiers (arrows, Home/End, PgUp/PgDn, Ins/Del, F1-F12, Shift/Ctrl/Alt);
// CSI-u and modifyOtherKeys reports (Ctrl+Enter as CSI 13;5u or
// CSI 27;5;13~); SGR mouse reports (CSI < b ; x ; y M/m) and the older X10
// ones. Unknown sequences are swallowed whole.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace satwatch {

struct TerminalEvent {
  enum class Kind { kKey, kMouse };
  Kind kind = Kind::kKey;
  KeyWord key = 0;
  int buttons = 0;          // mouse: kMouseLeft | kMouseRight | kMouseMiddle held after the report
  int column = 0, row = 0;  // mouse: terminal cell, counted from 0
  bool operator==(const TerminalEvent&) const = default;
};

// For test failure messages.
void PrintTo(const TerminalEvent& event, std::ostream* os);

constexpr TerminalEvent KeyEvent(KeyWord key) { return {TerminalEvent::Kind::kKey, key, 0, 0, 0}; }
constexpr TerminalEvent MouseEvent(int buttons, int column, int row) {
  return {TerminalEvent::Kind::kMouse, 0, buttons, column, row};
}

class KeyDecoder {
 public:
  // How long an Esc byte waits for the rest of a sequence before it counts as
  // the Esc key.
  static constexpr int kEscapeTimeoutMs = 25;

  // Decodes what it can; an incomplete sequence at the end is kept.
  std::vector<TerminalEvent> Feed(std::string_view bytes);
  // True while an incomplete sequence waits for more bytes.
  bool HasPending() const { return !pending_.empty(); }
  // The input stayed silent: a waiting Esc is the Esc key (and the bytes after
  // it plain characters); an incomplete UTF-8 character is dropped.
  std::vector<TerminalEvent> Expire();
  // Forgets any incomplete sequence and the mouse buttons held.
  void Reset();

 private:
  enum class Step { kDone, kIncomplete };
  Step DecodeOne(std::string_view s, std::size_t& used, std::vector<TerminalEvent>& out);
  Step DecodeCsi(std::string_view s, std::size_t& used, std::vector<TerminalEvent>& out);
  Step DecodeUtf8(std::string_view s, std::size_t& used, std::vector<TerminalEvent>& out);
  void MouseReport(int code, int column, int row, bool release, std::vector<TerminalEvent>& out);

  std::string pending_;
  int buttons_ = 0;
};

}  // namespace satwatch
