#include "elements/element_file.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "config/line_scanner.h"
#include "config/observer_list.h"
#include "config/observer_list_file.h"
#include "config/read_reporter.h"
#include "config/settings.h"
#include "core/orbit.h"
#include "core/time_base.h"
#include "elements/element_parsers.h"
#include "elements/element_set.h"
#include "elements/element_source.h"
#include "elements/element_validation.h"
#include "elements/omm_text.h"
#include "platform/files.h"
#include "platform/heap.h"

namespace satwatch {
namespace {

constexpr char kValueStop = ' ';

// The name a set's name line gives: without the "0 " that a common published
// three-line form puts before it, and without blanks at the end.
std::string NameLineText(std::string_view line) {
  if (line.size() > 2 && line.substr(0, 2) == "0 ") line.remove_prefix(2);
  return std::string(TrimmedEnd(line));
}

// Reading state of one pass over the file.
struct ElementReader {
  ElementFileState state;
  Heap& heap;
  ReadReporter& reporter;
  LineScanner scanner;
  int current = 0;       // entry that verbose keys fill; 0 = none
  bool verbose = false;  // the current entry was begun by a SATELLITE line
  int rejected = 0;
  int unread = 0;  // sets after the table was full
  std::string previousLine;
  int limit = kMaxSatellites;  // sets the table takes

  SatelliteTable& table() { return state.satellites; }

  // Makes the next entry; false when the table is full (reading ends).
  // `made` tells whether memory allowed the entry.
  bool NextEntry(bool& made) {
    if (table().count + 1 > limit) return false;
    ++table().count;
    made = NewElementEntry(state, heap, table().count);
    if (!made) --table().count;
    current = made ? table().count : 0;
    return true;
  }

  void Reject(const std::string& name) {
    reporter.SetRejected(name);
    FreeElementEntry(state, heap, table().count);
    --table().count;
    current = 0;
    ++rejected;
  }

  // A verbose entry ends where the next one begins or the reading ends; one
  // that the model cannot move (no mean motion given) is dropped as an
  // incomplete two-line set is.
  void EndVerboseEntry() {
    if (current != 0 && verbose && !OrbitSolvable(table()[current])) {
      const std::string name = table()[current].name;
      Reject(name);
    }
    verbose = false;
  }

  // Line 1 is in the scanner; the line before it named the set.
  bool TwoLineSet() {
    EndVerboseEntry();
    bool made = false;
    if (!NextEntry(made)) return false;
    const std::string line1(scanner.Content().substr(0, kTwoLineLength));
    const std::string nameLine = NameLineText(previousLine);
    const std::string name = nameLine.substr(0, kTableNameLength);
    if (made) {
      table()[current].name = name;
      table()[current].nameLine = nameLine;
      reporter.SatelliteRead(nameLine, table().count);
    }
    std::string line2;
    if (scanner.ReadLine()) {
      scanner.ToCapitals();
      line2 = std::string(scanner.Content().substr(0, kTwoLineLength));
    }
    if (!made) return true;
    ElementSet& entry = table()[current];
    const std::string problem =
        TwoLineSetProblem(line1, line2, state.settings.checksumEnabled, state.settings.english);
    const bool accepted = problem.empty();
    if (accepted) ParseTwoLineSet(line1, line2, entry);
    const std::string refused = accepted ? std::string(ElementSetProblem(entry)) : problem;
    if (!refused.empty()) {
      reporter.SetRefused(nameLine, refused, scanner.lineNumber - 1);
      Reject(name);
    }
    return true;
  }

  // SATELLITE starts an entry.
  bool Satellite(int valueColumn) {
    EndVerboseEntry();
    bool made = false;
    if (!NextEntry(made)) return false;
    if (!made) return true;
    verbose = true;
    ElementSet& entry = table()[current];
    scanner.cursor = std::min(valueColumn, kScannerColumns);
    ReadTextValue(scanner, entry.name, kTableNameLength,
                  Say(scanner.english, "Wrong satellite name!!!", "Satellitenname falsch!!!"),
                  kValueStop);
    reporter.SatelliteRead(entry.name, table().count);
    return true;
  }

  // A value that converts but lies beyond what the field can hold is as bad.
  void ReadChecked(Real& field, std::string_view message, bool (*usable)(Real)) {
    ReadRealValue(scanner, field, message, kValueStop);
    if (!usable(field)) scanner.Fail(message);
  }

  // Any other verbose key fills its field of the entry begun last.
  void VerboseField(const std::string& key, int valueColumn) {
    if (current == 0) return;  // no entry to go to: before the first one, or dropped
    ElementSet& entry = table()[current];
    scanner.cursor = std::min(valueColumn, kScannerColumns);
    if (key == "CATALOG NUMBER") {
      ReadIntegerValue(scanner, entry.catalogNumber, "Katalognummer falsch!!!", kValueStop, 0,
                       kMaxCatalogNumber);
    } else if (key == "EPOCH TIME") {
      const auto start = static_cast<std::size_t>(scanner.cursor - 1);
      const EpochValue epoch = ParseEpochText(scanner.Columns().substr(start));
      entry.epochYear = epoch.epochYear;
      entry.epoch = EpochDayNumber(epoch.epochYear, epoch.dayOfYear);
    } else if (key == "INCLINATION") {
      ReadChecked(entry.inclination, "Inclination falsch!!!", AngleUsable);
    } else if (key == "RA OF NODE") {
      ReadChecked(entry.raan, "RAAN falsch!!!", AngleUsable);
    } else if (key == "ECCENTRICITY") {
      ReadChecked(entry.eccentricity, "Eccentricity falsch!!!", EccentricityUsable);
    } else if (key == "ARG OF PERIGEE") {
      ReadChecked(entry.argPerigee, "Arg of perigee falsch!!!", AngleUsable);
    } else if (key == "MEAN ANOMALY") {
      ReadChecked(entry.meanAnomaly, "Mean anomaly falsch!!!", AngleUsable);
    } else if (key == "MEAN MOTION") {
      ReadChecked(entry.meanMotion, "Mean motion falsch!!!", MeanMotionUsable);
    } else if (key == "DECAY RATE") {
      ReadChecked(entry.decayRate, "Decay rate falsch!!!", DecayRateUsable);
    } else if (key == "EPOCH REV") {
      ReadChecked(entry.epochRev, "Epoch rev falsch!!!", EpochRevolutionUsable);
    }
  }

  // The table is full: the set begun on the scanner's line and every later
  // one up to the end mark are counted, not read.
  void CountUnread() {
    LineScanner& sc = scanner;
    unread = 1;
    while (sc.ReadLine()) {
      sc.ToCapitals();
      if (!sc.SkipBlanks()) continue;
      const std::string_view line = TrimmedEnd(sc.Content());
      if (line == "END" || line == "ENDE") return;
      if ((sc.At(1) == '1' && sc.At(2) == ' ') || VerboseKeyOf(sc.Columns()).key == "SATELLITE")
        ++unread;
    }
  }

  void ReadAll(std::string_view text) {
    if (LooksLikeOmmJson(text) || LooksLikeOmmCsv(text)) return ReadMessages(text);
    ReadLines();
    EndVerboseEntry();
  }

  // Orbit Mean-Elements Messages: every usable set is taken, each refused one
  // told as a rejected two-line set is.
  void ReadMessages(std::string_view text) {
    const ElementSource source = ReadElementSource(text, state.settings.checksumEnabled);
    for (const ElementRecord& record : source.records) {
      if (table().count >= kMaxSatellites) {
        ++unread;
        continue;
      }
      if (!record.usable) {
        reporter.SetRejected(record.nameLine.empty() ? record.set.name : record.nameLine);
        ++rejected;
        continue;
      }
      bool made = false;
      NextEntry(made);
      if (!made) continue;
      ElementSet& entry = table()[current];
      static_cast<Elements&>(entry) = static_cast<const Elements&>(record.set);
      entry.nameLine = record.set.nameLine;
      reporter.SatelliteRead(record.nameLine, table().count);
    }
    // A broken end of the text: what came before it is kept.
    if (!source.problem.empty()) {
      reporter.SetRejected(source.problem);
      ++rejected;
    }
  }

  void ReadLines() {
    LineScanner& sc = scanner;
    while (sc.ReadLine()) {
      sc.ToCapitals();
      if (!sc.SkipBlanks()) continue;
      if (sc.At(1) == '1' && sc.At(2) == ' ') {
        if (!TwoLineSet()) return CountUnread();
      } else {
        const VerboseKey verbose = VerboseKeyOf(sc.Columns());
        if (verbose.key == "SATELLITE") {
          if (!Satellite(verbose.valueColumn)) return CountUnread();
        } else {
          VerboseField(verbose.key, verbose.valueColumn);
        }
      }
      previousLine = std::string(sc.Content());
      const std::string_view line = TrimmedEnd(sc.Content());
      if (line == "END" || line == "ENDE") return;
    }
  }
};

void ReleaseTable(const ElementFileState& state, Heap& heap) {
  SatelliteTable& table = state.satellites;
  for (std::size_t i = 1; i < table.entries.size(); ++i)
    if (table.entries[i]) heap.Give(sizeof(ElementSet));
  table.entries.clear();
  table.count = 0;
}

}  // namespace

bool NewElementEntry(const ElementFileState& state, Heap& heap, int index) {
  if (heap.LargestFreeBlock() < kObserverReleaseReserve &&
      state.observers.state == ObserverListState::kLoaded) {
    // The observer list is read again on demand; the table cannot be.
    DropObserverList(state.observers, heap);
  }
  if (heap.LargestFreeBlock() < kElementEntryReserve) return false;
  auto& entries = state.satellites.entries;
  const auto slot = static_cast<std::size_t>(index);
  if (entries.size() <= slot) entries.resize(slot + 1);
  if (entries[slot]) heap.Give(sizeof(ElementSet));
  entries[slot] = std::make_unique<ElementSet>();
  heap.Take(sizeof(ElementSet));
  return true;
}

void FreeElementEntry(const ElementFileState& state, Heap& heap, int index) {
  auto& entries = state.satellites.entries;
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= entries.size() || !entries[slot]) return;
  entries[slot].reset();
  heap.Give(sizeof(ElementSet));
  while (entries.size() > 1 && !entries.back()) entries.pop_back();
}

void ApplySelectionList(const ElementFileState& state) {
  SatelliteTable& table = state.satellites;
  for (int i = 1; i <= table.count; ++i)
    for (const std::string& name : state.settings.selectionNames)
      if (ListNameMatches(name, table[i])) table[i].selected = true;
}

void ApplyOrderList(const ElementFileState& state) {
  SatelliteTable& table = state.satellites;
  const auto& names = state.settings.orderNames;
  // A list longer than the table has no slot for its later names.
  const int positions = std::min(static_cast<int>(names.size()), table.count);
  for (int p = 1; p <= positions; ++p)
    for (int j = 1; j <= table.count; ++j)
      if (ListNameMatches(names[static_cast<std::size_t>(p - 1)], table[j]))
        std::swap(table.entries[static_cast<std::size_t>(p)],
                  table.entries[static_cast<std::size_t>(j)]);
}

ElementFileResult ReadElementText(const ElementFileState& state, Heap& heap, std::string_view text,
                                  ReadReporter& reporter, int limit) {
  ReleaseTable(state, heap);
  state.satellites.entries.push_back(std::make_unique<ElementSet>(SunEntry()));

  ElementReader reader{state, heap, reporter, {}, 0, false, 0, 0, {}, limit};
  reader.scanner.Begin(text, std::string(kElementFileName));
  reader.scanner.english = state.settings.english;
  ElementFileResult result;
  result.problem = CatchLineFailure([&] { reader.ReadAll(text); });
  result.rejected = reader.rejected;
  result.unread = reader.unread;
  state.satellites.entries.resize(static_cast<std::size_t>(state.satellites.count) + 1);
  if (result.problem) return result;

  ApplySelectionList(state);
  ApplyOrderList(state);
  for (int i = 1; i <= state.satellites.count; ++i)
    state.satellites[i].name = PaddedName(state.satellites[i].name);
  state.satellites.SelectSgp4(state.settings.sgp4Model);
  return result;
}

ElementFileResult LoadElementFile(const ElementFileState& state, const Files& files, Heap& heap,
                                  ReadReporter& reporter, int limit) {
  const Files::Text read = files.Read(kElementFileName);
  if (!read.text && !read.missing) {
    ElementFileResult result;
    result.problem = UnreadableFileProblem(state.settings.english, kElementFileName, read.reason);
    return result;
  }
  const auto& text = read.text;
  if (!text) {
    ElementFileResult result;
    result.problem = LineProblem(
        state.settings.english, kElementFileName, 0,
        Say(state.settings.english, "elemente.dat not found!!!", "elemente.dat nicht gefunden!!!"));
    return result;
  }
  return ReadElementText(state, heap, *text, reporter, limit);
}

}  // namespace satwatch
