#include "config/observer_list_file.h"

#include <string>

#include "config/line_scanner.h"
#include "config/read_reporter.h"
#include "core/observer_site.h"
#include "platform/heap.h"

namespace satwatch {

namespace {

constexpr std::size_t kNameLength = 25;
constexpr std::size_t kCountStep = 32;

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
bool ReadEntry(LineScanner& scanner, ObserverEntry& entry) {
  scanner.SkipSeparators();
  if (scanner.cursor >= kScannerColumns || scanner.Current() != '\'') return false;
  entry.name = TakeQuotedName(scanner);
  if (entry.name.starts_with('#') || entry.name.starts_with("END")) return false;
  ReadShortRealValue(scanner, entry.longitude, "observer longitude", ',', -kMaxSiteLongitude,
                     kMaxSiteLongitude);
  StepPast(scanner);
  ReadShortRealValue(scanner, entry.latitude, "observer latitude", ',', -kMaxSiteLatitude,
                     kMaxSiteLatitude);
  StepPast(scanner);
  ReadShortRealValue(scanner, entry.height, "observer height", ';', kMinSiteHeight, kMaxSiteHeight);
  return true;
}

}  // namespace

void DropObserverList(ObserverList& list, Heap& heap) {
  heap.Give(list.entries.size() * kObserverEntryBytes);
  list.entries.clear();
  list.entries.shrink_to_fit();
  list.state = ObserverListState::kNotLoaded;
}

std::optional<FileProblem> ReadObserverText(std::string_view text, ObserverList& list, Heap& heap,
                                            ReadReporter& reporter, bool english) {
  // A list still held would otherwise be read a second time on top of itself.
  DropObserverList(list, heap);
  LineScanner scanner;
  scanner.Begin(text, std::string(kObserverFileName));
  scanner.english = english;
  auto& entries = list.entries;
  bool cancelled = false;
  const auto problem = CatchLineFailure([&] {
    while (!scanner.AtEnd() && static_cast<int>(entries.size()) < kMaxObservers && !cancelled) {
      if (heap.LargestFreeBlock() < kObserverHeapReserve) break;
      scanner.ReadLine();
      ObserverEntry entry;
      if (ReadEntry(scanner, entry)) {
        entries.push_back(std::move(entry));
        heap.Take(kObserverEntryBytes);
        if (entries.size() % kCountStep == 0) reporter.ObserversRead(entries.size());
      }
      cancelled = reporter.CancelRequested();
    }
  });
  if (problem) return problem;
  reporter.ObserversRead(entries.size());

  // One entry offers no choice: the list stays not loaded and is read again
  // at the next request.
  const std::size_t count = entries.size();
  if (cancelled || count == 1) {
    DropObserverList(list, heap);
  } else {
    list.state = count == 0 ? ObserverListState::kMissing : ObserverListState::kLoaded;
  }
  return std::nullopt;
}

}  // namespace satwatch
