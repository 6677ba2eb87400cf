#pragma once
// The terminal on standard input and output, taken over through ncursesw:
// the alternate screen, raw keys (no flow control, no signals from keys),
// the terminal guard armed from the moment the modes change, the queries
// that ask the terminal what it can do, mouse reporting, resizes, and raw
// bytes (pictures) written past the curses library. Stop, the destructor,
// the end of the program and every fatal signal put the terminal back.

#include <termios.h>

#include <string>
#include <string_view>

#include "platform/graphics_mode.h"

namespace satwatch {

class TerminalSession {
 public:
  TerminalSession() = default;
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Takes over the terminal; throws std::runtime_error with a plain reason
  // when standard input and output are not one or cannot be made raw.
  void Start();
  // Without colour the terminal's colours are never set (its own foreground
  // and background stay). Before Start.
  void SetColour(bool on) { colour_ = on; }
  // Gives the terminal back: normal screen, cursor, colours, echo, modes.
  void Stop();
  bool Active() const { return active_; }

  // Asks the terminal for its cell size, pixel mouse reports and attributes
  // (a short wait for a terminal that does not answer).
  TerminalAnswers Query();
  // The bytes the guard writes when the program ends without Stop, for the
  // pixel protocol in use (a cut-off picture ended, kitty's images deleted).
  void GuardFor(PixelProtocol protocol);

  // Whether the terminal's size changed since the last call; the curses
  // screen then has the new size and is cleared.
  bool TakeResize();
  int Columns() const;
  int Rows() const;
  // The size of a cell in pixels: from the terminal's size in pixels, else
  // from its answers, else a usual size.
  void CellSize(const TerminalAnswers& answers, int& width, int& height) const;

  // Clears the curses screen; the next flush draws it all again.
  void Clear();
  // Sends what curses holds (cursor hidden when asked), so that raw bytes
  // follow it.
  void Flush(bool hideCursor = false);
  // Bytes straight to the terminal, whole even when a signal interrupts.
  void Write(std::string_view bytes);

  // xterm mouse reporting (SGR coordinates, every motion), and reports in
  // pixels on top where the terminal knows them.
  void SetMouseReporting(bool on);
  bool MouseReporting() const { return mouseReporting_; }
  void SetPixelMouse(bool on, const TerminalAnswers& answers);
  bool PixelMouse() const { return pixelMouse_; }
  // Whether the terminal's description knows mouse reports.
  bool HasMouse() const;
  void Bell();

 private:
  termios saved_{};
  bool active_ = false;
  bool colour_ = true;
  void* terminal_ = nullptr;  // SCREEN*
  bool mouseReporting_ = false;
  bool pixelMouse_ = false;
};

}  // namespace satwatch
