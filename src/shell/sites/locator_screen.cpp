#include "shell/sites/locator_screen.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/locator.h"
#include "core/observer.h"
#include "core/time_base.h"
#include "core/units.h"
#include "platform/control_keys.h"
#include "platform/number_text.h"
#include "shell/clock_line.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/pass_pacer.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/mouse.h"
#include "ui/signals.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// Rows and columns of the window's interior.
constexpr int kLabelColumn = 2;
constexpr int kValueColumn = 12;
constexpr int kLocatorRow = 1;
constexpr int kLongitudeRow = 3;
constexpr int kLatitudeRow = 5;
constexpr int kDistanceRow = 7;
constexpr int kWaitColumn = 35;
constexpr int kWaitRow = 8;

constexpr std::size_t kLocatorLength = 6;
// Only this much of a typed coordinate line counts.
constexpr std::size_t kCoordinateLength = 15;
constexpr int kClockPollMs = 100;
// Degrees: a latitude this far below the pole still lies in the grid's top row.
constexpr Real kBelowThePole = 1e-9L;
constexpr int kEndPauseMs = 300;
constexpr int kErrorPauseMs = 300;

constexpr unsigned char kEnterChar = kEnter;
constexpr unsigned char kEscChar = kEsc;
constexpr unsigned char kBackspaceChar = kBackspace;
constexpr char kDegreeSign = '\xF8';

// How an entry ended: with its result shown, cleared for a new try (an
// invalid locator), with Esc, or with a bad number.
enum class Outcome { kShown, kRetry, kEnd, kInvalidNumber };

class LocatorDialogue {
 public:
  LocatorDialogue(ProgramState& state, Platform& platform, LocatorEntry& entry)
      : state_(state), platform_(platform), screen_(platform.screen), entry_(entry) {}

  void Run();

 private:
  std::uint8_t Attribute(int foreground) const {
    const bool mono = state_.settings.monochrome;
    return TableAttribute(state_, mono ? kBlack : foreground, mono ? kLightGrey : kCyan);
  }
  void UseLabelColour() { screen_.SetAttribute(Attribute(kBlack)); }
  void UseInputColour() { screen_.SetAttribute(Attribute(kRed)); }
  void UseValueColour() { screen_.SetAttribute(Attribute(kBlue)); }
  bool English() const { return state_.settings.english; }

  void ClearFrom(int column, int row) {
    screen_.GotoXY(column, row);
    screen_.ClearToEndOfRow();
  }
  void WriteValue(int row, std::string_view text) {
    ClearFrom(kValueColumn, row);
    screen_.Write(text);
  }
  void WriteLabel(int row, std::string_view text) {
    UseLabelColour();
    screen_.GotoXY(kLabelColumn, row);
    screen_.Write(text);
    screen_.ClearToEndOfRow();
  }
  static std::string Degrees(Real value) { return Fixed(value, 7, 4) + kDegreeSign; }

  unsigned char WaitForKey();
  Outcome Entry(unsigned char first);
  Outcome CoordinateInput(unsigned char first);
  Outcome LocatorInput(unsigned char first);
  void End();
  std::optional<Real> ReadCoordinate(int row, std::string typed, Real limit);
  void ShowInputError();
  void ShowDistance();

  ProgramState& state_;
  Platform& platform_;
  TextScreen& screen_;
  LocatorEntry& entry_;
};

unsigned char Capital(unsigned char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 'a' + 'A') : ch;
}

bool IsDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

bool StartsCoordinates(unsigned char ch) { return ch == '+' || ch == '-' || IsDigit(ch); }

bool StartsLocator(unsigned char ch) { return ch >= 'A' && ch <= 'R'; }

// Whether ch may stand at position (1..6) of a locator.
bool FitsLocatorAt(std::size_t position, unsigned char ch) {
  if (position <= 2) return StartsLocator(ch);
  if (position <= 4) return IsDigit(ch);
  return ch >= 'A' && ch <= 'X';
}

// The locator of a typed position. The grid's east edge is its west edge
// (longitude 180 is -180) and the pole lies in the grid's top row, so that the
// edges of the valid range give a valid locator too.
std::string LocatorOfPosition(Real longitude, Real latitude) {
  if (longitude >= 180) longitude -= 360;
  if (latitude >= 90) latitude = 90 - kBelowThePole;
  return PositionToLocator(longitude, latitude);
}

// A typed coordinate line as a number within -limit..limit; a text that is not
// a finite number, or a value outside, gives nothing.
std::optional<Real> CoordinateValue(std::string_view text, Real limit) {
  const std::optional<long double> value = ParseRealText(text.substr(0, kCoordinateLength));
  if (!value || *value < -limit || *value > limit) return std::nullopt;
  return *value;
}

// A line typed from the cursor with echo, up to the window's last column but
// one, ended by Enter. Esc empties it and the typing goes on.
std::string ReadTypedLine(ProgramState& state, Platform& platform) {
  TextScreen& screen = platform.screen;
  const int row = screen.WhereY();
  const int column = screen.WhereX();
  LineEditor line(LineKind::kText, {}, std::max(screen.Window().Width() - column, 1));
  std::size_t drawn = 0;
  for (;;) {
    screen.GotoXY(column + line.Cursor() - 1, row);
    const auto key = static_cast<unsigned char>(ReadEditKey(state, platform));
    if (key == kEnterChar) break;
    line.HandleKey(key == kEscChar ? static_cast<unsigned char>(kCtrlY) : key);
    const std::string& text = line.Text();
    screen.GotoXY(column, row);
    screen.Write(text + std::string(drawn > text.size() ? drawn - text.size() : 0, ' '));
    drawn = text.size();
  }
  ResetKeyQueue(state);
  return line.Text();
}

// While no key is pressed the cursor is hidden and the clock on the top row
// goes on (not during a prediction, whose time stands still here); the key
// comes in capitals with the cursor shown.
unsigned char LocatorDialogue::WaitForKey() {
  while (!platform_.input.KeyPressed()) {
    SetCursorShape(platform_, CursorShape::kHidden);
    if (!PredictionRunning(state_)) ShowClockLine(state_, platform_);
    platform_.input.WaitForEvent(kClockPollMs);
  }
  SetCursorShape(platform_, CursorShape::kNormal);
  return Capital(KeyChar(platform_.input.ReadKey()));
}

// The message at the cursor, a tone, and time to read it.
void LocatorDialogue::ShowInputError() {
  screen_.ClearToEndOfRow();
  screen_.Write(English() ? " invalid number!!! " : " Zahl fehlerhaft!!!");
  Tone(platform_, 1000, 200);
  SetCursorShape(platform_, CursorShape::kHidden);
  PauseWithInput(platform_, kErrorPauseMs);
}

// Reads one coordinate line at row (typed: what is already written of it).
std::optional<Real> LocatorDialogue::ReadCoordinate(int row, std::string typed, Real limit) {
  typed += ReadTypedLine(state_, platform_);
  const std::optional<Real> value = CoordinateValue(typed, limit);
  if (!value) {
    screen_.GotoXY(kValueColumn, row);
    ShowInputError();
  }
  return value;
}

Outcome LocatorDialogue::CoordinateInput(unsigned char first) {
  ClearFrom(kValueColumn, kLongitudeRow);
  const std::string typed(1, static_cast<char>(first));
  screen_.Write(typed);
  const std::optional<Real> longitude = ReadCoordinate(kLongitudeRow, typed, 180);
  if (!longitude) return Outcome::kInvalidNumber;
  ClearFrom(kValueColumn, kLatitudeRow);
  const std::optional<Real> latitude = ReadCoordinate(kLatitudeRow, {}, 90);
  if (!latitude) return Outcome::kInvalidNumber;

  SetCursorShape(platform_, CursorShape::kHidden);
  entry_.longitude = *longitude;
  entry_.latitude = *latitude;
  entry_.locator = LocatorOfPosition(*longitude, *latitude);
  UseValueColour();
  WriteValue(kLocatorRow, entry_.locator);
  UseInputColour();
  WriteValue(kLongitudeRow, Degrees(entry_.longitude));
  WriteValue(kLatitudeRow, Degrees(entry_.latitude));
  return Outcome::kShown;
}

// Typing a locator: a character that fits its position is taken, Backspace
// takes back, Enter ends (four characters are completed to the middle of the
// square); once six are typed any key ends. An invalid locator is cleared.
Outcome LocatorDialogue::LocatorInput(unsigned char first) {
  ClearFrom(kValueColumn, kLocatorRow);
  std::string text(1, static_cast<char>(first));
  screen_.Write(text);
  for (;;) {
    unsigned char ch = WaitForKey();
    if (text.size() == kLocatorLength) ch = kEnterChar;
    if (ch == kEnterChar) break;
    if (ch == kEscChar) return Outcome::kEnd;
    if (ch == kBackspaceChar) {
      if (text.empty()) continue;
      text.pop_back();
      ClearFrom(kValueColumn + static_cast<int>(text.size()), kLocatorRow);
    } else if (FitsLocatorAt(text.size() + 1, ch)) {
      text += static_cast<char>(ch);
      screen_.Write(std::string(1, static_cast<char>(ch)));
    }
  }
  if (text.size() == 4) text += "MM";
  if (!LocatorValid(text)) {
    ClearFrom(kValueColumn, kLocatorRow);
    return Outcome::kRetry;
  }

  SetCursorShape(platform_, CursorShape::kHidden);
  const GeoPosition position = LocatorToPosition(text);
  entry_.longitude = position.longitude;
  entry_.latitude = position.latitude;
  entry_.locator = text;
  WriteValue(kLocatorRow, entry_.locator);
  UseValueColour();
  WriteValue(kLongitudeRow, Degrees(entry_.longitude));
  WriteValue(kLatitudeRow, Degrees(entry_.latitude));
  return Outcome::kShown;
}

void LocatorDialogue::ShowDistance() {
  WriteLabel(kDistanceRow, English() ? "Distance: " : "Distanz : ");
  const Settings& settings = state_.settings;
  const Real distance =
      entry_.locator == settings.locator
          ? 0
          : GreatCircleDistance(*state_.math, settings.ownSite.longitude, settings.ownSite.latitude,
                                entry_.longitude, entry_.latitude);
  UseValueColour();
  WriteValue(kDistanceRow, Fixed(ShownDistance(distance, settings.useMiles), 5, 0) +
                               std::string(DistanceUnit(settings.useMiles)));
}

// One entry begun by first, or by the next key that can begin one; a shown
// result gets its distance.
Outcome LocatorDialogue::Entry(unsigned char first) {
  while (!StartsCoordinates(first) && !StartsLocator(first)) {
    first = WaitForKey();
    if (first == kEscChar) return Outcome::kEnd;
  }
  const Outcome outcome = StartsCoordinates(first) ? CoordinateInput(first) : LocatorInput(first);
  if (outcome == Outcome::kShown) ShowDistance();
  return outcome;
}

// A moment to see the last result; a button still held is let go first, so
// that the click does not reach the screen below.
void LocatorDialogue::End() {
  PauseWithInput(platform_, kEndPauseMs);
  if (state_.ui.mousePresent) WaitForButtonsUp(platform_.input);
  FlushKeyboard(platform_);
}

void LocatorDialogue::Run() {
  FlushKeyboard(platform_);
  SetCursorShape(platform_, CursorShape::kNormal);
  WriteLabel(kLocatorRow, "Locator : ");
  WriteLabel(kLongitudeRow, English() ? "Long.   :" : "L\x84nge   : ");
  WriteLabel(kLatitudeRow, English() ? "Lat.    : " : "Breite  : ");
  UseInputColour();
  unsigned char pending = ' ';
  for (;;) {
    switch (Entry(Capital(pending))) {
      case Outcome::kInvalidNumber:
        FlushKeyboard(platform_);
        return;
      case Outcome::kEnd:
        End();
        return;
      case Outcome::kRetry:
        pending = ' ';
        continue;
      case Outcome::kShown:
        break;
    }
    // The result stays until a key begins the next entry; Esc or a mouse
    // button leaves.
    screen_.GotoXY(kWaitColumn, kWaitRow);
    char key = 0;
    int buttons = 0, x = 0, y = 0;
    WaitKeyOrMouse(state_, platform_, key, buttons, x, y);
    UseInputColour();
    if (buttons != 0 || static_cast<unsigned char>(key) == kEscChar) {
      End();
      return;
    }
    pending = static_cast<unsigned char>(key);
  }
}

}  // namespace

void LocatorScreen(ProgramState& state, Platform& platform, LocatorEntry& entry) {
  LocatorDialogue(state, platform, entry).Run();
}

void RunLocatorCommand(ProgramState& state, Platform& platform) {
  Settings& settings = state.settings;
  ObserverSite& second = settings.secondSite;
  SetColours(state, platform, Colour(state, kBlack),
             Colour(state, settings.monochrome ? kLightGrey : kCyan));
  TextWindow window;
  OpenTextWindow(platform, window,
                 settings.english ? " Locator calculation " : " Locatorberechnung ", 15, 7, 65, 16);
  LocatorEntry entry{second.longitude, second.latitude, settings.secondLocator};
  LocatorScreen(state, platform, entry);
  if (entry.locator != settings.secondLocator || entry.longitude != second.longitude ||
      entry.latitude != second.latitude) {
    settings.secondLocator = entry.locator;
    second.longitude = entry.longitude;
    second.latitude = entry.latitude;
    second.name.clear();
    second.height = 0;
    PrepareSite(state, 2);
  }
  CloseTextWindow(platform, window);
  platform.screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  RestoreColours(state, platform);
  SetCursorShape(platform, CursorShape::kHidden);
}

}  // namespace satwatch
