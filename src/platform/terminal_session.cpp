#include "platform/terminal_session.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/pixel_picture.h"
#include "platform/terminal_guard.h"

// The curses header comes last: it defines macros with common names.
#define NCURSES_WIDECHAR 1
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <ncurses.h>
#endif

namespace satwatch {
namespace {

constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
constexpr const char* kPixelMouseOn = "\x1b[?1016h";
constexpr const char* kPixelMouseOff = "\x1b[?1016l";
// A signal may cut a picture off in the middle: the terminal is then inside a
// string (sixel, kitty or iTerm2 data) that would swallow the restoring bytes.
// A string terminator ends it first (outside a string it does nothing), and
// for kitty a last chunk, empty and quiet, ends an unfinished chunked image.
constexpr const char* kEndCutString = "\x1b\\";
constexpr const char* kKittyEndChunks = "\x1b_Gq=2,m=0;\x1b\\";

// How often a write waits (100 ms each) for a terminal that takes no output.
constexpr int kMaxFullWaits = 50;
// How long the terminal has to answer the queries at start.
constexpr int kAnswerTimeoutMs = 300;
// Cell size when the terminal tells none.
constexpr int kDefaultCellWidth = 10, kDefaultCellHeight = 20;

// A terminal capability string, or "" when the terminal has none.
std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// Glyphs go out as UTF-8 whatever the user's locale says about numbers: only
// the character type is taken from the environment, and a non-UTF-8 one is
// replaced by a UTF-8 one where the host has it.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
}

// tcsetattr, again when a signal interrupts it.
bool SetModes(int fd, int when, const termios& modes) {
  for (;;) {
    if (tcsetattr(fd, when, &modes) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// The modes a program that takes every key as a character needs: Ctrl+S,
// Ctrl+Q, Ctrl+C, Ctrl+Z, Ctrl+Y, Ctrl+V and Ctrl+O reach it, CR stays CR.
constexpr tcflag_t kRawInputOff =
    IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK;
constexpr tcflag_t kRawLocalOff = ISIG | ICANON | IEXTEN | ECHO | ECHONL;

// tcsetattr succeeds when any of the changes took: read the modes back.
bool RawModesInEffect(int fd) {
  termios now{};
  if (tcgetattr(fd, &now) != 0) return false;
  return (now.c_iflag & kRawInputOff) == 0 && (now.c_lflag & kRawLocalOff) == 0 &&
         now.c_cc[VMIN] == 1 && now.c_cc[VTIME] == 0;
}

// What puts the terminal back from any state the presenter leaves it in,
// written by the terminal guard when the program ends without Stop.
std::string RestoreBytes(PixelProtocol protocol) {
  std::string bytes = kEndCutString;
  if (protocol == PixelProtocol::kKitty) bytes += kKittyEndChunks;
  return bytes + kMouseOff + std::string(PixelPicture::RemoveBytes(protocol)) + Capability("sgr0") +
         Capability("cnorm") + Capability("rmcup");
}

}  // namespace

TerminalSession::~TerminalSession() { Stop(); }

void TerminalSession::Start() {
  if (active_) return;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("satwatch needs a terminal: standard input and output are not one");
  if (tcgetattr(STDIN_FILENO, &saved_) != 0)
    throw std::runtime_error("cannot read the terminal's modes");
  UseUtf8CharacterType();
  InstallResizeHandler();  // before curses, which would otherwise install its own

  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) {
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") +
                             (type != nullptr ? type : "") + "\"");
  }
  set_term(terminal);
  // A terminal that cannot place the cursor (TERM=dumb, an editor's shell
  // buffer) cannot show a screen at all: said plainly instead of a garbled one.
  if (Capability("cup").empty()) {
    endwin();
    delscreen(terminal);
    SetModes(STDIN_FILENO, TCSAFLUSH, saved_);
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("the terminal type \"") + (type != nullptr ? type : "") +
                             "\" cannot place the cursor, which the screen needs; the commands "
                             "(satwatch state ...) work on any output");
  }
  terminal_ = terminal;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // the key decoder reads the raw bytes itself
  typeahead(-1);
  // No escape delay to set: with the keypad off the library never waits for
  // the rest of an escape sequence, the key decoder does (a lone Esc after
  // its own short timeout).

  termios modes{};
  bool raw = tcgetattr(STDIN_FILENO, &modes) == 0;
  if (raw) {
    modes.c_iflag &= ~kRawInputOff;
    modes.c_lflag &= ~kRawLocalOff;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    raw = SetModes(STDIN_FILENO, TCSANOW, modes) && RawModesInEffect(STDIN_FILENO);
  }
  if (!raw) {
    endwin();
    delscreen(terminal);
    terminal_ = nullptr;
    SetModes(STDIN_FILENO, TCSAFLUSH, saved_);
    throw std::runtime_error("cannot put the terminal in raw mode");
  }
  def_prog_mode();
  // Armed once, before the terminal is asked anything: a signal during the
  // wait for its answers finds the terminal already raw. The display chosen
  // later only changes the bytes it writes.
  ArmTerminalGuard(STDOUT_FILENO, STDIN_FILENO, saved_, RestoreBytes(PixelProtocol::kNone));
  if (colour_ && has_colors()) start_color();
  active_ = true;
  mouseReporting_ = pixelMouse_ = false;
}

void TerminalSession::GuardFor(PixelProtocol protocol) {
  if (active_) SetTerminalGuardBytes(RestoreBytes(protocol));
}

void TerminalSession::Stop() {
  if (!active_) return;
  SetMouseReporting(false);
  attrset(A_NORMAL);
  curs_set(1);
  endwin();
  delscreen(static_cast<SCREEN*>(terminal_));
  terminal_ = nullptr;
  // Discards what is still on its way in (mouse reports), so it does not
  // reach the shell.
  const bool restored = SetModes(STDIN_FILENO, TCSAFLUSH, saved_);
  active_ = false;
  if (restored) {
    DisarmTerminalGuard();
    return;
  }
  // The guard stays armed and tries once more at exit; the user should know
  // why the shell may echo nothing.
  static const char kMessage[] = "satwatch: cannot restore the terminal's modes (try: stty sane)\n";
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
}

void TerminalSession::Write(std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t length = bytes.size();
  int waits = 0;
  while (length > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, length);
    if (n < 0 && errno == EINTR) continue;  // a resize: the rest still goes out
    if (n < 0 && errno == EAGAIN && waits++ < kMaxFullWaits) {
      pollfd descriptor{STDOUT_FILENO, POLLOUT, 0};
      poll(&descriptor, 1, 100);
      continue;
    }
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void TerminalSession::SetMouseReporting(bool on) {
  if (!active_ || on == mouseReporting_) return;
  refresh();  // what curses holds goes out before the raw bytes
  Write(on ? kMouseOn : kMouseOff);
  mouseReporting_ = on;
  pixelMouse_ = false;
}

void TerminalSession::SetPixelMouse(bool on, const TerminalAnswers& answers) {
  if (!active_ || on == pixelMouse_) return;
  if (on && !(mouseReporting_ && answers.pixelMouse)) return;
  Write(on ? kPixelMouseOn : kPixelMouseOff);
  pixelMouse_ = on;
}

TerminalAnswers TerminalSession::Query() {
  Write(kTerminalQueries);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
  std::string received;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd descriptor{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&descriptor, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
    if (ParseTerminalAnswers(received).attributesSeen) break;
  }
  return ParseTerminalAnswers(received);
}

bool TerminalSession::TakeResize() {
  if (!active_ || !TakeResizeFlag()) return false;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  clear();
  return true;
}

int TerminalSession::Columns() const { return COLS; }
int TerminalSession::Rows() const { return LINES; }

void TerminalSession::CellSize(const TerminalAnswers& answers, int& width, int& height) const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    width = size.ws_xpixel / size.ws_col;
    height = size.ws_ypixel / size.ws_row;
  } else if (answers.cellWidth > 0 && answers.cellHeight > 0) {
    width = answers.cellWidth;
    height = answers.cellHeight;
  } else {
    width = kDefaultCellWidth;
    height = kDefaultCellHeight;
  }
}

void TerminalSession::Clear() {
  if (active_) clear();
}

void TerminalSession::Flush(bool hideCursor) {
  if (!active_) return;
  if (hideCursor) curs_set(0);
  refresh();
}

bool TerminalSession::HasMouse() const {
  if (!active_) return false;
  return !Capability("kmous").empty();
}

void TerminalSession::Bell() {
  if (active_) beep();
}

}  // namespace satwatch
