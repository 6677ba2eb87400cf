#include "elements/element_file.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "config/line_scanner.h"
#include "config/observer_list_file.h"
#include "core/orbit.h"
#include "core/time_base.h"
#include "elements/element_parsers.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/signals.h"

namespace satwatch {
namespace {

constexpr int kProgressColumn = 12;
constexpr int kProgressRow = 8;
constexpr int kCountWidth = 5;
constexpr int kErrorColumn = 2;
constexpr int kFirstErrorRow = 10;
constexpr int kErrorRows = 10;
constexpr char kValueStop = ' ';

std::string RightAligned(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width - static_cast<int>(text.size())), ' ');
  return text;
}

// The name just taken and the running count; a name line too long for the
// row is cut so that the count stays on it.
void ShowProgress(Platform& platform, std::string_view name, int count) {
  TextScreen& screen = platform.screen;
  const int room = screen.Window().Width() - (kProgressColumn - 1) - kCountWidth;
  if (room > 0 && static_cast<int>(name.size()) > room)
    name = name.substr(0, static_cast<std::size_t>(room));
  screen.GotoXY(kProgressColumn, kProgressRow);
  screen.Write(name);
  screen.Write(RightAligned(count, kCountWidth));
  screen.ClearToEndOfRow();
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Reading state of one pass over the file.
struct ElementReader {
  ProgramState& state;
  Platform& platform;
  int current = 0;   // entry that verbose keys fill; 0 = none
  int errorRow = 0;  // 1..10, row of the last " checksum error" line - 9
  bool anyRejected = false;
  std::string previousLine;

  SatelliteTable& table() { return state.satellites; }
  LineScanner& scanner() { return state.scanner; }

  // Makes the next entry; false when the table is full (reading ends).
  // `made` tells whether memory allowed the entry.
  bool NextEntry(bool& made) {
    if (table().count + 1 > kMaxSatellites) return false;
    ++table().count;
    made = NewElementEntry(state, platform, table().count);
    if (!made) --table().count;
    current = made ? table().count : 0;
    return true;
  }

  void Reject(const std::string& name) {
    errorRow = errorRow % kErrorRows + 1;
    platform.screen.GotoXY(kErrorColumn, kFirstErrorRow - 1 + errorRow);
    platform.screen.Write(name + " checksum error");
    Tone(platform, 1000, 100);
    FreeElementEntry(state, platform, table().count);
    --table().count;
    current = 0;
    anyRejected = true;
  }

  // Line 1 is in the scanner; the line before it named the set.
  bool TwoLineSet() {
    bool made = false;
    if (!NextEntry(made)) return false;
    const std::string line1(scanner().Content().substr(0, kTwoLineLength));
    const std::string name = previousLine.substr(0, kTableNameLength);
    if (made) {
      table()[current].name = name;
      ShowProgress(platform, previousLine, table().count);
    }
    std::string line2;
    if (scanner().ReadLine()) {
      scanner().ToCapitals();
      line2 = std::string(scanner().Content().substr(0, kTwoLineLength));
    }
    if (!made) return true;
    ElementSet& entry = table()[current];
    const bool accepted = TwoLineSetOk(line1, line2, state.settings.checksumEnabled);
    if (accepted) ParseTwoLineSet(line1, line2, entry);
    if (!accepted || !OrbitSolvable(entry)) Reject(name);
    return true;
  }

  // SATELLITE starts an entry.
  bool Satellite(int valueColumn) {
    bool made = false;
    if (!NextEntry(made)) return false;
    if (!made) return true;
    ElementSet& entry = table()[current];
    scanner().cursor = std::min(valueColumn, kScannerColumns);
    ReadTextValue(state, platform, entry.name, kTableNameLength,
                  state.settings.english ? "Wrong satellite name!!!" : "Satellitenname falsch!!!",
                  kValueStop);
    ShowProgress(platform, entry.name, table().count);
    return true;
  }

  void ReadReal(Real& field, std::string_view message) {
    ReadRealValue(state, platform, field, message, kValueStop);
  }

  [[noreturn]] void Stop(std::string_view message) {
    ReportLineError(state, platform, scanner().fileName, scanner().lineNumber, message);
  }

  // Any other verbose key fills its field of the entry begun last.
  void VerboseField(const std::string& key, int valueColumn) {
    if (current == 0) return;  // no entry to go to: before the first one, or dropped
    ElementSet& entry = table()[current];
    scanner().cursor = std::min(valueColumn, kScannerColumns);
    if (key == "CATALOG NUMBER") {
      ReadIntegerValue(state, platform, entry.catalogNumber, "Katalognummer falsch!!!", kValueStop,
                       0, kMaxCatalogNumber);
    } else if (key == "EPOCH TIME") {
      const auto start = static_cast<std::size_t>(scanner().cursor - 1);
      const EpochValue epoch = ParseEpochText(scanner().Columns().substr(start));
      entry.epochYear = epoch.epochYear;
      entry.epoch = EpochDayNumber(epoch.epochYear, epoch.dayOfYear);
    } else if (key == "INCLINATION") {
      ReadReal(entry.inclination, "Inclination falsch!!!");
    } else if (key == "RA OF NODE") {
      ReadReal(entry.raan, "RAAN falsch!!!");
    } else if (key == "ECCENTRICITY") {
      ReadReal(entry.eccentricity, "Eccentricity falsch!!!");
      if (!EccentricityUsable(entry.eccentricity)) Stop("Eccentricity falsch!!!");
    } else if (key == "ARG OF PERIGEE") {
      ReadReal(entry.argPerigee, "Arg of perigee falsch!!!");
    } else if (key == "MEAN ANOMALY") {
      ReadReal(entry.meanAnomaly, "Mean anomaly falsch!!!");
    } else if (key == "MEAN MOTION") {
      ReadReal(entry.meanMotion, "Mean motion falsch!!!");
      if (!MeanMotionUsable(entry.meanMotion)) Stop("Mean motion falsch!!!");
    } else if (key == "DECAY RATE") {
      ReadReal(entry.decayRate, "Decay rate falsch!!!");
    } else if (key == "EPOCH REV") {
      ReadReal(entry.epochRev, "Epoch rev falsch!!!");
    }
  }

  void ReadAll() {
    LineScanner& sc = scanner();
    while (sc.ReadLine()) {
      sc.ToCapitals();
      if (!sc.SkipBlanks()) continue;
      if (sc.At(1) == '1' && sc.At(2) == ' ') {
        if (!TwoLineSet()) return;
      } else {
        const VerboseKey verbose = VerboseKeyOf(sc.Columns());
        if (verbose.key == "SATELLITE") {
          if (!Satellite(verbose.valueColumn)) return;
        } else {
          VerboseField(verbose.key, verbose.valueColumn);
        }
      }
      previousLine = std::string(sc.Content());
      const std::string_view line = WithoutTrailingBlanks(sc.Content());
      if (line == "END" || line == "ENDE") return;
    }
  }
};

void ReleaseTable(ProgramState& state, Platform& platform) {
  SatelliteTable& table = state.satellites;
  for (std::size_t i = 1; i < table.entries.size(); ++i)
    if (table.entries[i]) platform.heap.Give(sizeof(ElementSet));
  table.entries.clear();
  table.count = 0;
}

}  // namespace

bool NewElementEntry(ProgramState& state, Platform& platform, int index) {
  Heap& heap = platform.heap;
  if (heap.LargestFreeBlock() < kObserverReleaseReserve &&
      state.observers.state == ObserverListState::kLoaded) {
    // The observer list is read again on demand; the table cannot be.
    DropObserverList(state, platform);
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

void FreeElementEntry(ProgramState& state, Platform& platform, int index) {
  auto& entries = state.satellites.entries;
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= entries.size() || !entries[slot]) return;
  entries[slot].reset();
  platform.heap.Give(sizeof(ElementSet));
  while (entries.size() > 1 && !entries.back()) entries.pop_back();
}

void ApplySelectionList(ProgramState& state) {
  SatelliteTable& table = state.satellites;
  for (int i = 1; i <= table.count; ++i)
    for (const std::string& name : state.settings.selectionNames)
      if (ListNameMatches(name, table[i])) table[i].selected = true;
}

void ApplyOrderList(ProgramState& state) {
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

void ReadElementText(ProgramState& state, Platform& platform, std::string_view text) {
  ReleaseTable(state, platform);
  state.satellites.entries.push_back(std::make_unique<ElementSet>(SunEntry()));
  state.scanner.Begin(text, std::string(kElementFileName));

  ElementReader reader{state, platform, 0, 0, false, {}};
  reader.ReadAll();
  state.satellites.entries.resize(static_cast<std::size_t>(state.satellites.count) + 1);

  ApplySelectionList(state);
  ApplyOrderList(state);
  if (reader.anyRejected) platform.clock.Sleep(1000);
  for (int i = 1; i <= state.satellites.count; ++i)
    state.satellites[i].name = PaddedName(state.satellites[i].name);
}

void LoadElementFile(ProgramState& state, Platform& platform) {
  const auto text = platform.files.ReadAll(kElementFileName);
  if (!text)
    ReportLineError(
        state, platform, kElementFileName, 0,
        state.settings.english ? "elemente.dat not found!!!" : "elemente.dat nicht gefunden!!!");
  ReadElementText(state, platform, *text);
}

}  // namespace satwatch
