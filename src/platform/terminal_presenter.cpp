#include "platform/terminal_presenter.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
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
constexpr const char* kMouseOff = "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
constexpr const char* kPixelMouseOn = "\x1b[?1016h";
constexpr const char* kPixelMouseOff = "\x1b[?1016l";
// A signal may cut a picture off in the middle: the terminal is then inside a
// string (sixel, kitty or iTerm2 data) that would swallow the restoring bytes.
// A string terminator ends it first (outside a string it does nothing), and
// for kitty a last chunk, empty and quiet, ends an unfinished chunked image.
constexpr const char* kEndCutString = "\x1b\\";
constexpr const char* kKittyEndChunks = "\x1b_Gq=2,m=0;\x1b\\";

// Frames of each display at most this often (seconds): a pixel picture is
// large, symbol cells are not.
constexpr double kPixelFrameInterval = 0.25;
constexpr double kSymbolFrameInterval = 0.1;
// A change of at most this many 8 x 8 blocks of the surface goes out at once
// as the cells that show it (the pointer and the fields under it are about
// 50); after this many such patches the next change sends a whole picture,
// which also lets a kitty terminal forget the patches' images.
constexpr int kPatchBlocks = 64;
constexpr int kMostPatches = 200;
// How often the input looks in again while a picture is being converted,
// and while a window's events wait to be taken (milliseconds).
constexpr int kConversionPollMs = 4;
constexpr int kWindowPollMs = 20;
// How long the terminal has to answer the queries at start.
constexpr int kAnswerTimeoutMs = 300;
// Cell size when the terminal tells none.
constexpr int kDefaultCellWidth = 10, kDefaultCellHeight = 20;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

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

// What puts the terminal back from any state the presenter leaves it in,
// written by the terminal guard when the program ends without Stop.
std::string RestoreBytes(PixelProtocol protocol) {
  std::string bytes = kEndCutString;
  if (protocol == PixelProtocol::kKitty) bytes += kKittyEndChunks;
  return bytes + kMouseOff + std::string(PixelPicture::RemoveBytes(protocol)) + Capability("sgr0") +
         Capability("cnorm") + Capability("rmcup");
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
  // Armed before the terminal is asked anything: a signal during the wait
  // for its answers finds the terminal already raw.
  ArmTerminalGuard(STDOUT_FILENO, STDIN_FILENO, saved_, RestoreBytes(PixelProtocol::kNone));
  ChooseGraphicsDisplay();

  if (has_colors()) {
    start_color();
    colours_ = COLORS;
    colourPairs_ = COLOR_PAIRS;
  }
  nextPair_ = 1;
  for (auto& row : pairs_) row.fill(0);

  ArmTerminalGuard(STDOUT_FILENO, STDIN_FILENO, saved_, RestoreBytes(graphicsChoice_.protocol));
  active_ = true;
  valid_ = false;
  tooSmall_ = false;
  clear();
  Present();
}

void TerminalPresenter::Stop() {
  if (!active_) return;
  if (graphics_ != nullptr) LeaveGraphics();
  window_.Close();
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

void TerminalPresenter::WriteRaw(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t length = bytes.size();
  while (length > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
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
  pixelMouse_ = false;
  if (on && graphics_ != nullptr && graphicsChoice_.mode == GraphicsMode::kTerminal)
    SetPixelMouse(true);
}

void TerminalPresenter::SetPixelMouse(bool on) {
  if (on == pixelMouse_) return;
  if (on && !(mouseReporting_ && answers_.pixelMouse)) return;
  WriteRaw(on ? kPixelMouseOn : kPixelMouseOff);
  pixelMouse_ = on;
}

TerminalAnswers TerminalPresenter::QueryTerminal() {
  WriteRaw(std::string(kTerminalQueries));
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

void TerminalPresenter::ChooseGraphicsDisplay() {
  answers_ = {};
  if (forcedGraphics_) {
    graphicsChoice_ = *forcedGraphics_;
    return;
  }
  if (NeedsTerminalAnswers(wantedGraphics_)) answers_ = QueryTerminal();
  graphicsChoice_ = ChooseGraphics(wantedGraphics_, ProtocolFromEnvironment(HostEnvironment),
                                   answers_, WindowDisplayAvailable(HostEnvironment));
  if (graphicsChoice_.mode == GraphicsMode::kWindow && !WindowDisplay::Supported())
    graphicsChoice_ = {GraphicsMode::kSymbols, PixelProtocol::kNone};
}

void TerminalPresenter::MeasureCells() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    cellWidth_ = size.ws_xpixel / size.ws_col;
    cellHeight_ = size.ws_ypixel / size.ws_row;
  } else if (answers_.cellWidth > 0 && answers_.cellHeight > 0) {
    cellWidth_ = answers_.cellWidth;
    cellHeight_ = answers_.cellHeight;
  } else {
    cellWidth_ = kDefaultCellWidth;
    cellHeight_ = kDefaultCellHeight;
  }
}

bool TerminalPresenter::TerminalHasMouse() const {
  if (!active_) return false;
  return !Capability("kmous").empty();
}

std::optional<TerminalCells> TerminalPresenter::TerminalSize() const {
  if (!active_) return std::nullopt;
  return TerminalCells{COLS, LINES};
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
  DrawGlyph(frameRow_ + row - 1, frameColumn_ + column - 1, Cp437ToUnicode(CellChar(cell)),
            CellAttribute(cell));
}

void TerminalPresenter::ShowTooSmall(int columns, int rows) {
  erase();
  attrset(A_NORMAL);
  const std::string lines[] = {
      "The terminal is too small.",
      "satwatch needs " + std::to_string(screen_.ScreenColumns()) + " x " +
          std::to_string(screen_.ScreenRows()) + ",",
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
    switch (graphicsChoice_.mode) {
      case GraphicsMode::kWindow:
        window_.Show(*graphics_);
        break;  // the terminal keeps showing the text screen
      case GraphicsMode::kTerminal:
        PresentPixels(resized);
        return;
      case GraphicsMode::kSymbols:
      case GraphicsMode::kAuto:
        PresentGraphics(resized);
        return;
    }
  }
  const int columns = COLS, rows = LINES;
  const int screenColumns = screen_.ScreenColumns(), screenRows = screen_.ScreenRows();
  if (columns < screenColumns || rows < screenRows) {
    if (!tooSmall_ || resized) ShowTooSmall(columns, rows);
    tooSmall_ = true;
    valid_ = false;
    return;
  }
  if (tooSmall_) {
    clear();
    tooSmall_ = false;
  }
  if (shownColumns_ != screenColumns || shownRows_ != screenRows) {
    // The program laid its screen out anew: everything is drawn again.
    shownColumns_ = screenColumns;
    shownRows_ = screenRows;
    shown_.assign(static_cast<std::size_t>(screenColumns * screenRows), 0);
    erase();
    valid_ = false;
  }
  frameColumn_ = (columns - screenColumns) / 2;
  frameRow_ = (rows - screenRows) / 2;
  originColumn_ = frameColumn_ + screen_.StageLeft();
  originRow_ = frameRow_ + screen_.StageTop();

  const int cursorColumn =
      std::clamp(screen_.CursorScreenColumn() + screen_.StageLeft(), 1, screenColumns);
  const int cursorRow = std::clamp(screen_.CursorScreenRow() + screen_.StageTop(), 1, screenRows);
  const CursorShape shape = screen_.GetCursorShape();
  if (valid_ && screen_.Generation() == shownGeneration_ && cursorColumn == shownCursorColumn_ &&
      cursorRow == shownCursorRow_ && shape == shownShape_)
    return;

  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      const Cell cell = screen_.ScreenCell(column, row);
      Cell& shown = shown_[static_cast<std::size_t>((row - 1) * screenColumns + column - 1)];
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
  move(frameRow_ + cursorRow - 1, frameColumn_ + cursorColumn - 1);
  refresh();
}

void TerminalPresenter::ShowGraphics(const GraphicsSurface* surface) {
  if (surface == nullptr) {
    if (graphics_ != nullptr) LeaveGraphics();
    graphics_ = nullptr;
    return;
  }
  const bool wasShown = graphics_ != nullptr;
  graphics_ = surface;
  graphicsValid_ = false;
  if (graphicsChoice_.mode == GraphicsMode::kWindow) {
    std::string error;
    if (window_.IsOpen() || window_.Open(error)) return;
    // No window after all: the terminal's symbol cells show the surface.
    graphicsChoice_ = {GraphicsMode::kSymbols, PixelProtocol::kNone};
  }
  if (graphicsChoice_.mode == GraphicsMode::kTerminal) {
    if (!pixels_) pixels_ = std::make_unique<PixelPicture>(graphicsChoice_.protocol);
    SetPixelMouse(true);
  }
  if (!wasShown) valid_ = false;
  if (active_) clear();
}

void TerminalPresenter::LeaveGraphics() {
  worker_.Wait();  // a picture converted for the surface now left is not shown
  switch (graphicsChoice_.mode) {
    case GraphicsMode::kWindow:
      window_.Close();
      return;  // the text screen stayed in the terminal
    case GraphicsMode::kTerminal:
      if (active_) {
        refresh();
        WriteRaw(std::string(PixelPicture::RemoveBytes(graphicsChoice_.protocol)));
      }
      SetPixelMouse(false);
      break;
    case GraphicsMode::kSymbols:
    case GraphicsMode::kAuto:
      break;
  }
  valid_ = false;  // the text screen comes back whole
  if (active_) clear();
}

double TerminalPresenter::Now() const { return now_ ? now_() : SteadySeconds(); }

bool TerminalPresenter::FrameDue(double interval) {
  if (graphics_->Generation() == framedGeneration_) return false;
  const double now = Now();
  if (now - lastGraphicsFrame_ < interval) return false;
  framedGeneration_ = graphics_->Generation();
  if (graphics_->Pixels() == framedPixels_) return false;  // changed and changed back
  MarkFramed(now);
  return true;
}

void TerminalPresenter::MarkFramed(double now) {
  framedGeneration_ = graphics_->Generation();
  framedPixels_ = graphics_->Pixels();
  lastGraphicsFrame_ = now;
}

void TerminalPresenter::StartConversion(std::function<void()> job) {
  // The worker reads its own copy: the passes go on drawing meanwhile.
  converting_ = *graphics_;
  worker_.Start([this, job = std::move(job)] {
    if (conversionGate_) conversionGate_();
    job();
  });
}

void TerminalPresenter::ShowPromptly(int left, int top, int right, int bottom) {
  if (graphics_ == nullptr || graphicsChoice_.mode != GraphicsMode::kTerminal) return;
  left = std::clamp(left, 0, kSurfaceWidth), right = std::clamp(right, 0, kSurfaceWidth);
  top = std::clamp(top, 0, kSurfaceHeight), bottom = std::clamp(bottom, 0, kSurfaceHeight);
  if (left < right && top < bottom) prompt_.push_back({left, top, right, bottom});
}

void TerminalPresenter::SendPatches(const std::vector<SurfaceRect>& areas) {
  const auto cells = CellsShowing(areas, panePicture_, cellWidth_, cellHeight_);
  if (cells.empty()) return;
  WriteRaw(pixels_->Patch(*graphics_, panePicture_, cellWidth_, cellHeight_, cells));
  patchesShown_ += static_cast<int>(cells.size());
}

void TerminalPresenter::PresentPixels(bool resized) {
  if (resized || !graphicsValid_) {
    // A new picture, or the pane changed: the whole picture at once, before
    // anything else goes out.
    worker_.Wait();
    MeasureCells();
    panePicture_ = PanePixelPicture(COLS, LINES, cellWidth_, cellHeight_);
    MarkFramed(Now());
    curs_set(0);
    refresh();  // the cleared screen goes out before the picture
    WriteRaw(pixels_->Frame(*graphics_, panePicture_, cellWidth_, cellHeight_));
    patchesShown_ = 0;
    prompt_.clear();
    promptSinceCopy_.clear();
    graphicsValid_ = true;
    return;
  }
  if (worker_.TakeFinished()) {
    WriteRaw(convertedFrame_);
    patchesShown_ = 0;
    // The picture was made before the pointer's latest moves: they go over it.
    prompt_.insert(prompt_.end(), promptSinceCopy_.begin(), promptSinceCopy_.end());
    promptSinceCopy_.clear();
  }
  const bool changed = graphics_->Generation() != framedGeneration_;
  if (!worker_.Busy() && changed) {
    // A small change (the pointer, a text field) goes out at once as the
    // cells it touches; a large one waits for the next whole picture.
    const auto blocks = ChangedBlocks(framedPixels_, graphics_->Pixels(), kPatchBlocks);
    if (blocks && patchesShown_ < kMostPatches) {
      SendPatches(*blocks);
      prompt_.clear();
      framedGeneration_ = graphics_->Generation();
      framedPixels_ = graphics_->Pixels();
      return;
    }
  }
  if (!prompt_.empty()) {
    // The pointer does not wait for the whole picture.
    SendPatches(prompt_);
    if (worker_.Busy())
      promptSinceCopy_.insert(promptSinceCopy_.end(), prompt_.begin(), prompt_.end());
    prompt_.clear();
  }
  if (worker_.Busy() || !changed || !FrameDue(kPixelFrameInterval)) return;
  promptSinceCopy_.clear();
  StartConversion([this, layout = panePicture_, width = cellWidth_, height = cellHeight_] {
    convertedFrame_ = pixels_->Frame(converting_, layout, width, height);
  });
}

void TerminalPresenter::ConvertSymbols(const GraphicsSurface& surface) {
  symbols_->Render(surface);
  const int columns = symbols_->Columns(), rows = symbols_->Rows();
  convertedSymbols_.resize(static_cast<std::size_t>(columns * rows));
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      convertedSymbols_[static_cast<std::size_t>(row * columns + column)] =
          symbols_->CellAt(column, row);
}

void TerminalPresenter::DrawSymbols() {
  const int columns = symbolPicture_.width, rows = symbolPicture_.height;
  if (convertedSymbols_.size() != static_cast<std::size_t>(columns * rows)) return;
  const int left = symbolPicture_.left, top = symbolPicture_.top;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto at = static_cast<std::size_t>(row * columns + column);
      const SymbolCell cell = convertedSymbols_[at];
      SymbolCell& shown = shownSymbols_[at];
      if (shown == cell) continue;
      shown = cell;
      // The background as the PC's attribute gives it: bright ones through the blink bit.
      const auto attribute = static_cast<std::uint8_t>(
          (cell.background & 7) << 4 | (cell.foreground & 15) | (cell.background > 7 ? 0x80 : 0));
      DrawGlyph(top + row, left + column, cell.symbol, attribute);
    }
  }
  curs_set(0);
  refresh();
}

void TerminalPresenter::PresentGraphics(bool resized) {
  const DisplayRect layout = PaneSymbolPicture(COLS, LINES);
  if (resized || !graphicsValid_ || !(layout == symbolPicture_)) {
    // A new picture, or the pane changed: the whole picture at once.
    worker_.Wait();
    symbolPicture_ = layout;
    if (!symbols_ || symbols_->Columns() != layout.width || symbols_->Rows() != layout.height)
      symbols_ = std::make_unique<SymbolsRenderer>(layout.width, layout.height);
    clear();
    shownSymbols_.assign(static_cast<std::size_t>(layout.width * layout.height),
                         SymbolCell{U'\0', -1, -1});
    MarkFramed(Now());
    ConvertSymbols(*graphics_);
    DrawSymbols();
    graphicsValid_ = true;
    return;
  }
  if (worker_.TakeFinished()) DrawSymbols();
  if (worker_.Busy() || !FrameDue(kSymbolFrameInterval)) return;
  StartConversion([this] { ConvertSymbols(converting_); });
}

std::optional<SurfacePoint> TerminalPresenter::PointerPixel(int column, int row) const {
  if (graphics_ == nullptr) return CellToTextPixel(column, row, originColumn_, originRow_);
  switch (graphicsChoice_.mode) {
    case GraphicsMode::kWindow:
      return std::nullopt;
    case GraphicsMode::kTerminal:
      if (pixelMouse_) return DisplayToSurface(column, row, panePicture_.pixels);
      return DisplayToSurface(column * cellWidth_ + cellWidth_ / 2,
                              row * cellHeight_ + cellHeight_ / 2, panePicture_.pixels);
    case GraphicsMode::kSymbols:
    case GraphicsMode::kAuto:
      break;
  }
  return CellToSurface(column, row, symbolPicture_);
}

void TerminalPresenter::TakeDisplayEvents(std::vector<DisplayEvent>& events) {
  if (graphics_ != nullptr && window_.IsOpen()) window_.Poll(events);
}

int TerminalPresenter::DisplayPollMs() const {
  if (graphics_ == nullptr) return -1;
  if (window_.IsOpen()) return kWindowPollMs;
  if (!graphicsValid_) return -1;
  // A picture being converted is shown soon after it is ready; a changed
  // surface waits for its frame.
  if (worker_.Busy()) return kConversionPollMs;
  if (graphics_->Generation() == framedGeneration_) return -1;
  const double interval =
      graphicsChoice_.mode == GraphicsMode::kTerminal ? kPixelFrameInterval : kSymbolFrameInterval;
  const double left = lastGraphicsFrame_ + interval - Now();
  return std::clamp(static_cast<int>(std::ceil(left * 1000)), 1, kWindowPollMs);
}

}  // namespace satwatch
