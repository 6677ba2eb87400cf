#include "platform/terminal_presenter.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_colours.h"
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
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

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

int CursorVisibility(CursorShape shape) {
  switch (shape) {
    case CursorShape::kHidden:
      return 0;
    case CursorShape::kBlock:
      return 2;
    case CursorShape::kNormal:
      break;
  }
  return 1;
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

}  // namespace

TerminalPresenter::~TerminalPresenter() { Stop(); }

void TerminalPresenter::Start() {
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
  terminal_ = terminal;
  set_term(terminal);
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

  if (has_colors()) {
    start_color();
    colours_ = COLORS;
    colourPairs_ = COLOR_PAIRS;
  }
  nextPair_ = 1;
  for (auto& row : pairs_) row.fill(0);

  const std::string restore =
      std::string(kMouseOff) + Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
  ArmTerminalGuard(STDOUT_FILENO, STDIN_FILENO, saved_, restore);
  active_ = true;
  valid_ = false;
  tooSmall_ = false;
  clear();
  Present();
}

void TerminalPresenter::Stop() {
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

void TerminalPresenter::WriteRaw(const char* bytes) {
  std::size_t length = std::strlen(bytes);
  while (length > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, length);
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void TerminalPresenter::SetMouseReporting(bool on) {
  if (!active_ || on == mouseReporting_) return;
  refresh();  // what curses holds goes out before the raw bytes
  WriteRaw(on ? kMouseOn : kMouseOff);
  mouseReporting_ = on;
}

bool TerminalPresenter::TerminalHasMouse() const {
  if (!active_) return false;
  return !Capability("kmous").empty();
}

void TerminalPresenter::Bell() {
  if (active_) beep();
}

int TerminalPresenter::PairFor(int foreground, int background) {
  int& pair = pairs_[foreground & 15][background & 15];
  if (pair != 0) return pair;
  if (nextPair_ >= colourPairs_) return 0;  // out of pairs: the terminal's own colours
  const int number = nextPair_++;
#if defined(NCURSES_EXT_COLORS)
  init_extended_pair(number, foreground, background);
#else
  init_pair(static_cast<short>(number), static_cast<short>(foreground),
            static_cast<short>(background));
#endif
  pair = number;
  return pair;
}

void TerminalPresenter::DrawGlyph(int terminalRow, int terminalColumn, char32_t glyph,
                                  std::uint8_t attribute) {
  const TerminalColour colour = MapAttribute(attribute, colours_);
  attr_t attributes = A_NORMAL;
  if (colour.bold) attributes |= A_BOLD;
  if (colour.reverse) attributes |= A_REVERSE;
  int pair = colour.foreground >= 0 ? PairFor(colour.foreground, colour.background) : 0;
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t character{};
  setcchar(&character, text, attributes, static_cast<short>(pair < 32768 ? pair : 0), &pair);
  // The bottom right corner of the terminal reports an error (the cursor cannot
  // move on) but is drawn all the same.
  mvadd_wch(terminalRow, terminalColumn, &character);
}

void TerminalPresenter::DrawCell(int column, int row, Cell cell) {
  DrawGlyph(originRow_ + row - 1, originColumn_ + column - 1, Cp437ToUnicode(CellChar(cell)),
            CellAttribute(cell));
}

void TerminalPresenter::ShowTooSmall(int columns, int rows) {
  erase();
  attrset(A_NORMAL);
  const std::string lines[] = {
      "The terminal is too small.",
      "satwatch needs 80 x 25,",
      "this one has " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
  };
  const int top = rows > 3 ? (rows - 3) / 2 : 0;
  for (int i = 0; i < 3 && top + i < rows; ++i) {
    const int length = static_cast<int>(lines[i].size());
    const int left = columns > length ? (columns - length) / 2 : 0;
    mvaddnstr(top + i, left, lines[i].c_str(), columns - left);
  }
  curs_set(0);
  refresh();
}

void TerminalPresenter::Present() {
  if (!active_) return;
  const bool resized = TakeResizeFlag();
  if (resized) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    clear();
    valid_ = false;
  }
  if (graphics_ != nullptr) {
    PresentGraphics(resized);
    return;
  }
  const int columns = COLS, rows = LINES;
  if (columns < kScreenColumns || rows < kScreenRows) {
    if (!tooSmall_ || resized) ShowTooSmall(columns, rows);
    tooSmall_ = true;
    valid_ = false;
    return;
  }
  if (tooSmall_) {
    clear();
    tooSmall_ = false;
  }
  originColumn_ = (columns - kScreenColumns) / 2;
  originRow_ = (rows - kScreenRows) / 2;

  const int cursorColumn = std::clamp(screen_.CursorScreenColumn(), 1, kScreenColumns);
  const int cursorRow = std::clamp(screen_.CursorScreenRow(), 1, kScreenRows);
  const CursorShape shape = screen_.GetCursorShape();
  if (valid_ && screen_.Generation() == shownGeneration_ && cursorColumn == shownCursorColumn_ &&
      cursorRow == shownCursorRow_ && shape == shownShape_)
    return;

  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = screen_.GetCell(column, row);
      Cell& shown = shown_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
      if (valid_ && shown == cell) continue;
      DrawCell(column, row, cell);
      shown = cell;
    }
  }
  valid_ = true;
  shownGeneration_ = screen_.Generation();
  shownCursorColumn_ = cursorColumn;
  shownCursorRow_ = cursorRow;
  shownShape_ = shape;
  curs_set(CursorVisibility(shape));
  move(originRow_ + cursorRow - 1, originColumn_ + cursorColumn - 1);
  refresh();
}

void TerminalPresenter::ShowGraphics(const GraphicsSurface* surface) {
  graphics_ = surface;
  graphicsValid_ = false;
  valid_ = false;  // the text screen comes back whole
  if (active_) clear();
}

void TerminalPresenter::PresentGraphics(bool resized) {
  constexpr auto kFrameInterval = std::chrono::milliseconds(100);
  const auto now = std::chrono::steady_clock::now();
  if (graphicsValid_ && !resized) {
    if (graphics_->Generation() == shownGraphicsGeneration_) return;
    if (now - lastGraphicsFrame_ < kFrameInterval) return;
  }
  // Cells about twice as high as wide: 8 columns per 3 rows keep 4:3.
  const int columns = std::max(1, std::min(COLS, LINES * 8 / 3));
  const int rows = std::max(1, std::min(LINES, columns * 3 / 8));
  if (!symbols_ || symbols_->Columns() != columns || symbols_->Rows() != rows) {
    symbols_ = std::make_unique<SymbolsRenderer>(columns, rows);
    graphicsValid_ = false;
  }
  if (!graphicsValid_) {
    clear();
    shownSymbols_.assign(static_cast<std::size_t>(columns * rows), SymbolCell{U'\0', -1, -1});
  }
  symbols_->Render(*graphics_);
  const int left = (COLS - columns) / 2, top = (LINES - rows) / 2;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const SymbolCell cell = symbols_->CellAt(column, row);
      SymbolCell& shown = shownSymbols_[static_cast<std::size_t>(row * columns + column)];
      if (shown == cell) continue;
      shown = cell;
      // The background as the PC's attribute gives it: bright ones through the blink bit.
      const auto attribute = static_cast<std::uint8_t>(
          (cell.background & 7) << 4 | (cell.foreground & 15) | (cell.background > 7 ? 0x80 : 0));
      DrawGlyph(top + row, left + column, cell.symbol, attribute);
    }
  }
  graphicsValid_ = true;
  shownGraphicsGeneration_ = graphics_->Generation();
  lastGraphicsFrame_ = now;
  curs_set(0);
  refresh();
}

}  // namespace satwatch
