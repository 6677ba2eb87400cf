/*
 * Lets the user pick the second site from the loaded observer list, in a window that shows 16
 * entries at a time. A SiteList holds the dialogue's state: the 1-based number of the top row's
 * entry, the highlighted entry and the typed search text. The movement and search helpers change
 * only these values, and DrawRows repaints the rows and the count from them. RunSiteList reads
 * keys until Enter or Esc. After Enter on a non-empty list, the highlighted entry becomes the
 * second site, its locator is derived from its position, and PrepareSite(state, 2) runs last.
 */
#include "shell/sites/second_site.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/locator.h"
#include "core/observer.h"
#include "platform/cp437.h"
#include "shell/main_screen/main_layout.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/signals.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

constexpr int kShownSites = 16;
constexpr int kFirstSiteRow = 3;  // interior rows of the window
constexpr int kFieldRow = 19;
constexpr int kCountColumn = 2;
constexpr int kFieldColumn = 49;  // the blinking mark; the dots run to column 67
constexpr int kFieldDots = 18;
// Nineteen characters fill columns 49 to 67, which are the mark's column and the 18 dots, so the
// search text never runs past the dots.
constexpr std::size_t kLongestSearch = 19;
constexpr int kNameWidth = 25;
constexpr std::uint8_t kBlinkBit = 0x80;

constexpr char kLine = '\xC4';     // ─
constexpr char kDivider = '\xB3';  // │
constexpr char kTee = '\xC2';      // ┬

// first stays at least 1, and highlighted stays within the 16 rows that start at first; every
// movement and search below keeps this.
struct SiteList {
  ProgramState& state;
  Platform& platform;
  const std::vector<ObserverEntry>& entries;
  int count;
  int first = 1;        // entry on row 1
  int highlighted = 1;  // entry number
  std::string search;
  // A miss has beeped since the keys typed ahead last ran out: a long paste
  // beeps once, not once a character.
  bool missTold = false;
};

std::uint8_t WindowAttribute(const ProgramState& state) {
  return state.settings.monochrome ? TableAttribute(state, kBlack, kLightGrey)
                                   : TableAttribute(state, kBlack, kCyan);
}

std::uint8_t ValueAttribute(const ProgramState& state) {
  return state.settings.monochrome ? TableAttribute(state, kBlack, kLightGrey)
                                   : TableAttribute(state, kBlue, kCyan);
}

std::uint8_t HighlightAttribute(const ProgramState& state) {
  return state.settings.monochrome ? TableAttribute(state, kWhite, kBlack)
                                   : TableAttribute(state, kWhite, kMagenta);
}

void Put(SiteList& list, int column, int row, std::string_view text, std::uint8_t attribute) {
  TextScreen& screen = list.platform.screen;
  screen.SetAttribute(attribute);
  screen.GotoXY(column, row);
  screen.Write(text);
}

void DrawHead(SiteList& list) {
  const std::uint8_t window = WindowAttribute(list.state);
  Put(list, 1, 1, "Observer                  Longitude  Latitude    Height    Locator", window);
  std::string rule;
  // These are the table's column widths, joined by a tee under each divider; 25 equals kNameWidth,
  // and the widths match the cells DrawRows writes.
  for (int width : {25, 9, 11, 9, 11}) {
    if (!rule.empty()) rule += kTee;
    rule += std::string(static_cast<std::size_t>(width), kLine);
  }
  Put(list, 1, 2, rule, window);
  Put(list, kFieldColumn, kFieldRow, "_", window | kBlinkBit);
  Put(list, kFieldColumn + 1, kFieldRow, std::string(kFieldDots, '.'), window);
}

void DrawRows(SiteList& list) {
  const ProgramState& state = list.state;
  for (int n = list.first; n <= std::min(list.first + kShownSites - 1, list.count); ++n) {
    const ObserverEntry& entry = list.entries[static_cast<std::size_t>(n - 1)];
    const int row = kFirstSiteRow + n - list.first;
    std::string name = entry.name.substr(0, kNameWidth);
    Put(list, 1, row, name,
        n == list.highlighted ? HighlightAttribute(state) : WindowAttribute(state));
    // Pads the name to 25 columns so that the first divider lands at column 26; the values go on
    // from the cursor, and the latitude, for example, is 9 wide plus two blanks to fill its
    // 11-column cell.
    std::string values(static_cast<std::size_t>(kNameWidth) - name.size(), ' ');
    values += kDivider;
    values += Fixed(entry.longitude, 9, 4);
    values += kDivider;
    values += Fixed(entry.latitude, 9, 4);
    values += "  ";
    values += kDivider;
    values += Fixed(entry.height, 8, 3);
    values += ' ';
    values += kDivider;
    values += "   ";
    values += PositionToLocator(entry.longitude, entry.latitude);
    TextScreen& screen = list.platform.screen;
    screen.SetAttribute(ValueAttribute(state));
    screen.Write(values);
  }
  const std::string count =
      std::to_string(list.highlighted) + "/" + std::to_string(list.count) + "         ";
  Put(list, kCountColumn, kFieldRow, count, WindowAttribute(state));
}

// The search field: the typed text in blue, the blinking mark behind it.
void DrawSearchAppend(SiteList& list) {
  const int length = static_cast<int>(list.search.size());
  const std::uint8_t window = WindowAttribute(list.state);
  // The new last character goes where the mark stood, the first one at column 49. The mark moves
  // on one column unless the text has 19 characters, when it would stand at column 68, past the
  // dots. The search must not be empty here.
  Put(list, kFieldColumn - 1 + length, kFieldRow, std::string(1, list.search.back()),
      ValueAttribute(list.state));
  if (length <= kFieldDots) Put(list, kFieldColumn + length, kFieldRow, "_", window | kBlinkBit);
}

void TakeBackLastCharacter(SiteList& list) {
  const int length = static_cast<int>(list.search.size());
  const std::uint8_t window = WindowAttribute(list.state);
  // Puts the mark back over the last character and a dot where the mark stood; at 19 characters no
  // mark was drawn after the text, so no dot is written.
  Put(list, kFieldColumn - 1 + length, kFieldRow, "_", window | kBlinkBit);
  if (length <= kFieldDots) Put(list, kFieldColumn + length, kFieldRow, ".", window);
  list.search.pop_back();
}

// Whether a word of the name after its first (blanks, brackets, commas,
// slashes and hyphens part them) begins with the search text.
bool LaterWordFits(const std::string& name, const std::string& search) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool breaks = c == ' ' || c == '(' || c == ')' || c == '[' || c == ']' || c == ',' ||
                        c == '/' || c == '-';
    // Compares the text just after each separator, so "BERLIN (MITTE)" fits "MIT" through the
    // bracket at index 7.
    if (breaks && name.compare(i + 1, search.size(), search) == 0) return true;
  }
  return false;
}

// Highlights the first site whose name begins with the search text, else
// the first with a later word that does, as the command line looks up a
// satellite; false when there is none.
bool Search(SiteList& list) {
  // Names are compared in capitals; the search holds only capitals, because RunSiteList
  // upper-cases every key.
  const auto name = [&list](int n) {
    return Capitals(list.entries[static_cast<std::size_t>(n - 1)].name);
  };
  // Two passes, so a name that begins with the text wins over an earlier entry where only a later
  // word fits; within a pass, the lowest entry number wins.
  for (const bool wholeStart : {true, false}) {
    for (int n = 1; n <= list.count; ++n) {
      const bool fits =
          wholeStart ? name(n).starts_with(list.search) : LaterWordFits(name(n), list.search);
      if (!fits) continue;
      list.highlighted = n;
      // Scrolls the found entry into view, clamped to the last full page: with 40 entries a hit on
      // 35 gives first 25 and rows 25 to 40, and with 10 entries first stays 1.
      list.first = std::max(std::min(n, list.count - kShownSites + 1), 1);
      return true;
    }
  }
  return false;
}

void SearchOrBeep(SiteList& list) {
  if (Search(list)) {
    DrawRows(list);
    return;
  }
  // A miss takes the character back again, so the search is either empty or holds text that found
  // a site; the tone sounds only once until the keys typed ahead run out.
  if (list.state.settings.soundEnabled && !list.missTold) Tone(list.platform, 1000, 100);
  list.missTold = true;
  TakeBackLastCharacter(list);
}

void MoveUp(SiteList& list) {
  if (list.highlighted <= 1) return;
  if (list.highlighted == list.first) --list.first;
  --list.highlighted;
}

void MoveDown(SiteList& list) {
  if (list.highlighted >= list.count) return;
  if (list.highlighted == list.first + kShownSites - 1) ++list.first;
  ++list.highlighted;
}

void PageUp(SiteList& list) {
  if (list.count <= kShownSites) return;
  // Goes back one page, clamped to the first entry, and highlights the top row: first 20 becomes
  // 4, and first 10 becomes 1.
  list.first = std::max(list.first - kShownSites, 1);
  list.highlighted = list.first;
}

void PageDown(SiteList& list) {
  if (list.count <= kShownSites) return;
  // The next page would start past the last entry, so the view snaps to the last full page with
  // its top row highlighted. Otherwise it moves one page on, clamped the same way, and highlights
  // the bottom row: with 40 entries first goes 1, 17, 25 and the highlight 32, 40.
  if (list.first + kShownSites > list.count) {
    list.first = list.count - kShownSites + 1;
    list.highlighted = list.first;
  } else {
    list.first = std::min(list.first + kShownSites, list.count - kShownSites + 1);
    list.highlighted = list.first + kShownSites - 1;
  }
}

bool IsSearchCharacter(unsigned char ch) {
  return (ch >= 'A' && ch <= 'Z') || ch == ' ' || ch == ',' || ch == '-';
}

// Runs the keys until Enter (true) or Esc (false).
bool RunSiteList(SiteList& list) {
  for (;;) {
    if (!list.platform.input.KeyPressed()) list.missTold = false;
    const KeyWord key = list.platform.input.ReadKey();
    const unsigned char ch = static_cast<unsigned char>(std::toupper(KeyChar(key)));
    if (key == keys::kEnter || ch == '\r') return true;
    if (key == keys::kEsc || ch == 0x1B) return false;
    if (key == keys::kUp || key == keys::kDown || key == keys::kPgUp || key == keys::kPgDn) {
      // While a prediction is being written to a file, the arrow and page keys are ignored, but
      // typing still searches.
      if (list.state.run.predictionToFile) continue;
      if (key == keys::kUp) MoveUp(list);
      if (key == keys::kDown) MoveDown(list);
      if (key == keys::kPgUp) PageUp(list);
      if (key == keys::kPgDn) PageDown(list);
      DrawRows(list);
    } else if (ch == '\b') {
      if (list.search.empty()) continue;
      TakeBackLastCharacter(list);
      // After the take-back, the shorter text is looked up again; once the text is empty, the
      // highlight stays where it was.
      if (!list.search.empty() && Search(list)) DrawRows(list);
    } else if (IsSearchCharacter(ch)) {
      if (list.search.size() >= kLongestSearch) continue;
      list.search += static_cast<char>(ch);
      DrawSearchAppend(list);
      SearchOrBeep(list);
    }
  }
}

}  // namespace

void SelectSecondSite(ProgramState& state, Platform& platform) {
  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kBlack), Colour(state, mono ? kLightGrey : kCyan));
  TextWindow window;
  OpenTextWindow(platform, window,
                 state.settings.english ? " 2nd observer site " : "  Zweiter Standort ", 5, 4, 75,
                 24);
  SiteList list{state,
                platform,
                state.observers.entries,
                static_cast<int>(state.observers.entries.size()),
                1,
                1,
                {},
                false};
  DrawHead(list);
  DrawRows(list);

  if (RunSiteList(list) && list.count > 0) {
    const ObserverEntry& entry = list.entries[static_cast<std::size_t>(list.highlighted - 1)];
    ObserverSite& site = state.settings.secondSite;
    site.longitude = entry.longitude;
    site.latitude = entry.latitude;
    site.height = entry.height;
    site.name = entry.name;
    // The locator is computed from the chosen position rather than taken from the list;
    // PrepareSite runs only after the position, height, name and locator are all stored.
    state.settings.secondLocator = PositionToLocator(entry.longitude, entry.latitude);
    PrepareSite(state, 2);
  }

  CloseTextWindow(platform, window);
  platform.screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  SetNormalColours(state, platform);
}

}  // namespace satwatch
