#include "config/observer_list_file.h"

#include <string>

#include "config/line_scanner.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/colours.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

constexpr std::size_t kNameLength = 25;
constexpr int kCountColumn = 12;
constexpr int kCountRow = 2;

// Over the character a value or name stopped at.
void StepPast(LineScanner& scanner) {
  if (scanner.cursor < kScannerColumns) ++scanner.cursor;
}

// The name between the quotes (the cursor stands on the opening one); without
// a closing quote it runs to column 79. The cursor ends behind the name.
std::string TakeQuotedName(LineScanner& scanner) {
  ++scanner.cursor;
  const std::string name = scanner.TakeValueText('\'');
  StepPast(scanner);
  return name.substr(0, kNameLength);
}

// Reads the current line into entry; false for a line that holds no entry.
bool ReadEntry(ProgramState& state, Platform& platform, ObserverEntry& entry) {
  LineScanner& scanner = state.scanner;
  scanner.SkipSeparators();
  if (scanner.cursor >= kScannerColumns || scanner.Current() != '\'') return false;
  entry.name = TakeQuotedName(scanner);
  if (entry.name.starts_with('#') || entry.name.starts_with("END")) return false;
  ReadShortRealValue(state, platform, entry.longitude, "observer longitude", ',');
  StepPast(scanner);
  ReadShortRealValue(state, platform, entry.latitude, "observer latitude", ',');
  StepPast(scanner);
  ReadShortRealValue(state, platform, entry.height, "observer height", ';');
  return true;
}

void ShowCount(Platform& platform, std::size_t count) {
  platform.screen.GotoXY(kCountColumn, kCountRow);
  platform.screen.Write(std::to_string(count));
}

bool EscPressed(Platform& platform) {
  if (!platform.input.KeyPressed()) return false;
  return KeyChar(platform.input.ReadKey()) == 27;
}

}  // namespace

void DropObserverList(ProgramState& state, Platform& platform) {
  platform.heap.Give(state.observers.entries.size() * kObserverEntryBytes);
  state.observers.entries.clear();
  state.observers.entries.shrink_to_fit();
  state.observers.state = ObserverListState::kNotLoaded;
}

void LoadObserverList(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  // A list still held would otherwise be read a second time on top of itself.
  DropObserverList(state, platform);
  ShowStatus(state, platform, english ? "reading observers" : "Observer lesen");
  const auto text = platform.files.ReadAll(kObserverFileName);
  if (!text) {
    state.observers.state = ObserverListState::kMissing;
    return;
  }

  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kWhite), Colour(state, mono ? kBlack : kBlue));
  TextWindow window;
  OpenTextWindow(platform, window, english ? " Loading Observer " : " Observer laden ", 20, 7, 60,
                 11);
  platform.screen.GotoXY(2, 2);
  platform.screen.Write("Observer: ");

  LineScanner& scanner = state.scanner;
  scanner.Begin(*text, std::string(kObserverFileName));
  auto& entries = state.observers.entries;
  bool cancelled = false;
  while (!scanner.AtEnd() && static_cast<int>(entries.size()) < kMaxObservers && !cancelled) {
    if (platform.heap.LargestFreeBlock() < kObserverHeapReserve) break;
    scanner.ReadLine();
    ObserverEntry entry;
    if (ReadEntry(state, platform, entry)) {
      entries.push_back(std::move(entry));
      platform.heap.Take(kObserverEntryBytes);
      if (entries.size() % 32 == 0) ShowCount(platform, entries.size());
    }
    cancelled = EscPressed(platform);
  }

  ShowCount(platform, entries.size());
  CloseTextWindow(platform, window);
  SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  platform.screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  ClearStatusLine(state, platform);

  // One entry offers no choice: the list stays not loaded and is read again
  // at the next request.
  const std::size_t count = entries.size();
  if (cancelled || count == 1) {
    DropObserverList(state, platform);
  } else {
    state.observers.state = count == 0 ? ObserverListState::kMissing : ObserverListState::kLoaded;
  }
}

}  // namespace satwatch
