#include "dialogs/element_screen.h"

#include <cctype>
#include <string>

#include "core/observer.h"
#include "core/pass_search.h"
#include "core/sgp4_orbit.h"
#include "core/time_base.h"
#include "core/units.h"
#include "dialogs/element_form.h"
#include "dialogs/element_import_dialog.h"
#include "dialogs/element_update_dialog.h"
#include "dialogs/field_error.h"
#include "elements/element_age.h"
#include "elements/element_geometry.h"
#include "platform/number_text.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/form.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/signals.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {
namespace {

// The window and its interior on the screen.
constexpr int kLeft = 11, kTop = 5, kRight = 66, kBottom = 21;
// The title fits the top edge of the window with room for the corners.
constexpr std::size_t kTitleLength = kRight - kLeft - 8;
constexpr int kFormLineWidth = 55;

// Interior rows and columns of the live values.
constexpr int kPresentDayColumn = 35, kPresentDayRow = 4;
constexpr int kPhaseColumn = 40, kPhaseRow = 8;
constexpr int kAzimuthRow = 13, kElevationRow = 14, kAngleColumn = 20;
constexpr int kDistanceLabelColumn = 29, kDistanceColumn = 32;
constexpr std::size_t kDistanceWidth = 18;  // "unter dem Horizont"
// The epoch's calendar day beside its day of the year.
constexpr int kEpochDateColumn = 29, kEpochDateRow = 4;
constexpr int kButtonRow = 15;
constexpr int kAgeRow = 2, kAgeValueColumn = 18;

// Screen row and columns of the buttons.
constexpr int kButtonScreenRow = kTop + kButtonRow;
struct ButtonSpan {
  int first, last;
  bool Holds(int column, int row) const {
    return row == kButtonScreenRow && column >= first && column <= last;
  }
};
constexpr ButtonSpan kUpdateButton{14, 21};
constexpr ButtonSpan kAllButton{24, 34};
constexpr ButtonSpan kEditButton{37, 42};
constexpr ButtonSpan kInfoButton{57, 63};

constexpr int kPassMs = 200;  // five renewals a second
constexpr int kStartPauseMs = 100;
constexpr int kButtonPauseMs = 200;
constexpr int kEndPauseMs = 200;
constexpr int kReleasePollMs = 50;
constexpr int kEditToneHz = 1000, kEditToneMs = 50;
constexpr double kSecondsPerDay = 86400.0;

constexpr unsigned char kEscChar = 27;
constexpr unsigned char kEnterChar = 13;
constexpr unsigned char kScanUp = 0x48, kScanPgUp = 0x49, kScanDown = 0x50, kScanPgDn = 0x51;

std::string RightIn(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

class ElementScreen {
 public:
  ElementScreen(ProgramState& state, Platform& platform, int satellite,
                const ElementScreenHooks& hooks)
      : state_(state),
        platform_(platform),
        screen_(platform.screen),
        hooks_(hooks),
        satellite_(satellite) {}

  void Run();

 private:
  enum class Outcome { kStay, kLeave };

  bool Mono() const { return state_.settings.monochrome; }
  ElementSet& Entry() { return state_.satellites[satellite_]; }
  void Use(int foreground, int background);
  void UseWindowColours(int foreground) { Use(foreground, Mono() ? kLightGrey : kCyan); }
  void ActivateInterior() { screen_.SetWindow(kLeft + 1, kTop + 1, kRight - 1, kBottom - 1); }
  void WriteAt(int column, int row, std::string_view text) {
    screen_.GotoXY(column, row);
    screen_.Write(text);
  }

  std::string Title();
  void DrawWindow();
  void DrawButton(int column, std::string_view hot, std::string_view rest);
  void DrawFormValues();
  void DrawLiveValues();
  void EndOfPass();
  Outcome PollInput();
  Outcome HandleKey(KeyWord key);
  Outcome HandleMouse();
  void WaitForButtonsUp();
  void Page(int step);
  void ShowInfo();
  void Update();
  void UpdateAll();
  void Edit();
  void ElementsChanged();

  ProgramState& state_;
  Platform& platform_;
  TextScreen& screen_;
  const ElementScreenHooks& hooks_;
  int satellite_;
  TextWindow window_;
  int lastButtons_ = 0;
};

void ElementScreen::Use(int foreground, int background) {
  screen_.SetAttribute(
      static_cast<std::uint8_t>(Colour(state_, background) * 16 + Colour(state_, foreground)));
}

// " 25544 / ISS (ZARYA) / ": the whole name line where it fits the
// window's edge, with a blank either side.
std::string ElementScreen::Title() {
  const ElementSet& entry = Entry();
  const std::string& name = entry.nameLine.empty() ? entry.name : entry.nameLine;
  std::string title = " " + std::to_string(entry.catalogNumber) + " / " + name + " / " + " ";
  if (title.size() > kTitleLength) title.resize(kTitleLength);
  return " " + title + " ";
}

void ElementScreen::DrawButton(int column, std::string_view hot, std::string_view rest) {
  screen_.GotoXY(column, kButtonRow);
  if (Mono()) {
    Use(kBlack, kLightGrey);
    screen_.Write(std::string(hot) + std::string(rest));
    return;
  }
  Use(kBlack, kMagenta);
  screen_.Write(hot);
  Use(kWhite, kMagenta);
  screen_.Write(rest);
}

// The frame, the fixed texts and the form for the current satellite; what
// the window covered stays saved from its opening.
void ElementScreen::DrawWindow() {
  const bool english = state_.settings.english;
  UseWindowColours(kBlack);
  DrawFramedWindow(platform_, Title(), kLeft, kTop, kRight, kBottom);

  UseWindowColours(Mono() ? kBlack : kYellow);
  screen_.GotoXY(1, 1);
  if (english)
    screen_.Write("Kepler elements " + RightIn("Reference", 12) + RightIn("present", 15));
  else
    screen_.Write("Keplerelemente  " + RightIn("Referenz", 13) + RightIn("aktuell", 15));

  DrawFormValues();
  UseWindowColours(kBlack);
  WriteAt(1, kAgeRow, english ? "Age of the set : " : "Satzalter      : ");
  WriteAt(1, kAzimuthRow, "Azimuth        : ");
  WriteAt(1, kElevationRow, "Elevation      : ");
  WriteAt(kDistanceLabelColumn, kAzimuthRow,
          english ? "communication distance"
                  : "\x81"
                    "berbr\x81"
                    "ckbare Entfernung");
  DrawButton(3, " U", "pdate ");
  DrawButton(13, " A", english ? "ll sets  " : "lle S\x84tze");
  DrawButton(26, " E", "dit ");
  DrawButton(46, " I", "nfo  ");
  UseWindowColours(kBlack);
}

void ElementScreen::DrawFormValues() {
  ElementFormValues values = ElementFormValuesOf(Entry());
  UseWindowColours(kBlack);
  DrawForm(state_, platform_, BindElementForm(values), ElementFormFields());
  WriteAt(kEpochDateColumn, kEpochDateRow, EpochDateText(Entry().epoch, state_.settings.english));
}

// The satellite now, as the live table computes it, seen from the own site.
void ElementScreen::DrawLiveValues() {
  const ElementSet& entry = Entry();
  const DayNumber t = CurrentDayNumber(state_, platform_);
  const SatState seen = StateSeenFrom(*state_.math, entry, state_.settings.Site(1), t);

  UseWindowColours(Mono() ? kBlack : kWhite);
  WriteAt(kPresentDayColumn, kPresentDayRow, Fixed(DayOfEpochYear(t, entry.epochYear), 10, 7));
  WriteAt(kPhaseColumn, kPhaseRow, Fixed(seen.phase, 3, 0));
  // How old the set is now: older than STALE days, it is shown in yellow.
  const Real age = SetAgeDays(entry, t);
  const bool stale = SetStale(entry, t, state_.settings.staleDays);
  UseWindowColours(Mono() ? kBlack : stale ? kYellow : kWhite);
  WriteAt(kAgeValueColumn, kAgeRow,
          Fixed(age, 10, 1) + (state_.settings.english ? " days" : " Tage") +
              (stale ? (state_.settings.english ? " (stale)" : " (veraltet)") : "           "));
  UseWindowColours(Mono() ? kBlack : kWhite);

  const bool up = seen.elevation >= 0 && !seen.modelFailed;
  UseWindowColours(Mono() ? kBlack : up ? kWhite : kYellow);
  if (seen.modelFailed) {
    // The model cannot place the satellite now: no numbers, as in the table.
    WriteAt(kAngleColumn, kAzimuthRow, std::string(" ") + std::string(kVerdictDecay));
    WriteAt(kAngleColumn, kElevationRow, std::string(6, ' '));
    WriteAt(kDistanceColumn, kElevationRow, std::string(8, ' '));
    UseWindowColours(kBlack);
    return;
  }
  WriteAt(kAngleColumn, kAzimuthRow, Fixed(seen.azimuth, 6, 2));
  WriteAt(kAngleColumn, kElevationRow, Fixed(seen.elevation, 6, 2));
  // A distance to talk over exists only while the satellite is up.
  std::string distanceText = state_.settings.english ? "below the horizon" : "unter dem Horizont";
  if (up) {
    const bool miles = state_.settings.useMiles;
    const Real distance = ShownDistance(
        CommunicationDistance(*state_.math, seen.elevation, seen.height, seen.range), miles);
    distanceText = Fixed(distance, 6, 0) + std::string(DistanceUnit(miles));
  }
  distanceText.resize(kDistanceWidth, ' ');
  WriteAt(kDistanceColumn, kElevationRow, distanceText);
  UseWindowColours(kBlack);
}

// A prediction's time goes on here as in the table; a listing being written
// would miss these steps, so its time waits for the table.
void ElementScreen::EndOfPass() {
  ClockOverride& override = state_.clock.override;
  if (override.active && !state_.run.predictionToFile) override.time += state_.run.timeStep;
  if (hooks_.showClock) hooks_.showClock(state_, platform_);
  ActivateInterior();
}

void ElementScreen::Page(int step) {
  const int next = satellite_ + step;
  if (next < 1 || next > state_.satellites.count) return;
  satellite_ = next;
  DrawWindow();
}

void ElementScreen::ShowInfo() {
  if (hooks_.showInfo) hooks_.showInfo(state_, platform_, satellite_);
  ActivateInterior();
  UseWindowColours(kBlack);
}

// The element pair from a file; the window shows the entry as it now is.
void ElementScreen::Update() {
  const Elements before = Entry();
  ImportElementSet(state_, platform_, satellite_);
  ActivateInterior();
  if (!SameElements(before, Entry())) ElementsChanged();
  DrawWindow();
}

// Every satellite's newer set from a file; the window shows the entry as it
// now is.
void ElementScreen::UpdateAll() {
  const Elements before = Entry();
  RunElementUpdate(state_, platform_);
  ActivateInterior();
  if (!SameElements(before, Entry())) ElementsChanged();
  DrawWindow();
}

void ElementScreen::Edit() {
  Tone(platform_, kEditToneHz, kEditToneMs);
  const ElementFormValues shown = ElementFormValuesOf(Entry());
  ElementFormValues edited = shown;
  const FormValues bound = BindElementForm(edited);
  UseWindowColours(kBlack);
  DrawForm(state_, platform_, bound, ElementFormFields());
  SetCursorShape(platform_, CursorShape::kNormal);
  const bool accepted = RunForm(state_, platform_, bound, ElementFormFields(), kFormLineWidth);
  SetCursorShape(platform_, CursorShape::kHidden);
  // F10 cancels: the entry stays as it was and the form shows it again.
  if (!accepted) {
    DrawFormValues();
    return;
  }

  const ElementFormResult result = ApplyElementForm(shown, edited, Entry());
  if (!result.badField.empty()) {
    ShowFieldError(state_, platform_, result.badField);
    ActivateInterior();
  } else if (result.changed) {
    ElementsChanged();
  }
  DrawFormValues();
}

// The next pass the table shows came from the old elements.
void ElementScreen::ElementsChanged() {
  PrepareSgp4Again(Entry());
  Entry().pass.Forget();
  UpdateNextPass(state_, platform_, satellite_, StatusLineReporter(state_, platform_));
  ActivateInterior();
}

// A button held when an action opens another screen would reach it as a key
// on its release; the screen below would take a held right button for Esc.
void ElementScreen::WaitForButtonsUp() {
  int buttons = 0, column = 0, row = 0;
  for (GetMouseCell(state_, platform_, buttons, column, row); buttons != 0;
       GetMouseCell(state_, platform_, buttons, column, row)) {
    if (platform_.input.KeyPressed()) break;
    platform_.input.WaitForEvent(kReleasePollMs);
  }
  lastButtons_ = buttons;
}

ElementScreen::Outcome ElementScreen::HandleKey(KeyWord key) {
  const unsigned char ch = KeyChar(key);
  if (ch == 0) {
    const unsigned char scan = KeyScan(key);
    if (scan == kScanUp || scan == kScanPgUp) Page(-1);
    if (scan == kScanDown || scan == kScanPgDn) Page(+1);
    return Outcome::kStay;
  }
  switch (std::toupper(ch)) {
    case kEscChar:
      return Outcome::kLeave;
    case 'I':
    case kEnterChar:
      ShowInfo();
      break;
    case 'U':
      Update();
      break;
    case 'A':
      UpdateAll();
      break;
    case 'E':
      Edit();
      break;
    default:
      break;
  }
  return Outcome::kStay;
}

// A press of a button (not one held since before) acts: the left one on the
// buttons of the window, the right one anywhere but on Info ends the screen.
ElementScreen::Outcome ElementScreen::HandleMouse() {
  int buttons = 0, column = 0, row = 0;
  GetMouseCell(state_, platform_, buttons, column, row);
  const int pressed = buttons & ~lastButtons_;
  lastButtons_ = buttons;
  if (pressed & kMouseRight) {
    if (kInfoButton.Holds(column, row)) return Outcome::kStay;
    WaitForButtonsUp();
    return Outcome::kLeave;
  }
  if (!(pressed & kMouseLeft)) return Outcome::kStay;
  void (ElementScreen::*action)() = nullptr;
  if (kInfoButton.Holds(column, row)) action = &ElementScreen::ShowInfo;
  if (kEditButton.Holds(column, row)) action = &ElementScreen::Edit;
  if (kUpdateButton.Holds(column, row)) action = &ElementScreen::Update;
  if (kAllButton.Holds(column, row)) action = &ElementScreen::UpdateAll;
  if (action == nullptr) return Outcome::kStay;
  WaitForButtonsUp();
  platform_.clock.Sleep(kButtonPauseMs);
  HideMousePointer(state_, platform_);
  (this->*action)();
  ShowMousePointer(state_, platform_);
  return Outcome::kStay;
}

ElementScreen::Outcome ElementScreen::PollInput() {
  if (platform_.input.KeyPressed() && HandleKey(platform_.input.ReadKey()) == Outcome::kLeave)
    return Outcome::kLeave;
  return HandleMouse();
}

void ElementScreen::Run() {
  FlushKeyboard(platform_);
  platform_.clock.Sleep(kStartPauseMs);
  ShowMousePointer(state_, platform_);
  SetCursorShape(platform_, CursorShape::kHidden);
  int buttons = 0, column = 0, row = 0;
  GetMouseCell(state_, platform_, buttons, column, row);
  lastButtons_ = buttons;

  SetColours(state_, platform_, Colour(state_, kBlack),
             Colour(state_, Mono() ? kLightGrey : kCyan));
  OpenTextWindow(platform_, window_, Title(), kLeft, kTop, kRight, kBottom);
  DrawWindow();

  // The live values are renewed once a pass; between renewals the input is
  // waited for, and a key or a click is answered at once.
  for (;;) {
    DrawLiveValues();
    EndOfPass();
    const double start = platform_.clock.SecondsOfDay();
    for (;;) {
      if (PollInput() == Outcome::kLeave) {
        HideMousePointer(state_, platform_);
        CloseTextWindow(platform_, window_);
        screen_.SetWindow(1, 1, kScreenColumns, kScreenRows);
        if (!Mono()) screen_.SetForeground(Colour(state_, kBlack));
        platform_.clock.Sleep(kEndPauseMs);
        return;
      }
      double elapsed = platform_.clock.SecondsOfDay() - start;
      if (elapsed < 0) elapsed += kSecondsPerDay;  // midnight passed
      const int remainingMs = kPassMs - static_cast<int>(elapsed * 1000);
      if (remainingMs <= 0 || !platform_.input.WaitForEvent(remainingMs)) break;
    }
  }
}

}  // namespace

std::string EpochDateText(DayNumber epoch, bool english) {
  static constexpr const char* kEnglish[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr const char* kGerman[] = {"Jan", "Feb", "M\x84r", "Apr", "Mai", "Jun",
                                            "Jul", "Aug", "Sep",    "Okt", "Nov", "Dez"};
  const CalendarTime date = CalendarOfDayNumber(epoch);
  if (date.month < 1 || date.month > 12) return std::string(6, ' ');
  std::string text = (date.day < 10 ? " " : "") + std::to_string(date.day) + " " +
                     (english ? kEnglish : kGerman)[date.month - 1];
  return text;
}

void RunElementScreen(ProgramState& state, Platform& platform, int satellite,
                      const ElementScreenHooks& hooks) {
  if (satellite < 1 || satellite > state.satellites.count) return;
  ElementScreen(state, platform, satellite, hooks).Run();
}

}  // namespace satwatch
