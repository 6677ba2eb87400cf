/*
 * Watches ELEMENTE.DAT for changes and reloads it into the satellite table. RememberElementFile
 * stores the file's stamp and clears the changed flag. WatchElementFile only sets that flag when a
 * present file's stamp differs from the one stored. ReloadElementFile reads the file into a fresh
 * table while the old entries wait aside, and restores them when the read fails. On success it
 * carries each satellite's mark and modes across by matching catalogue number and name, then
 * brings the selection and the scroll position back into range.
 */
#include "shell/main_screen/element_watch.h"

#include <algorithm>
#include <vector>

#include "config/read_reporter.h"
#include "core/time_base.h"
#include "elements/element_age.h"
#include "elements/element_file.h"
#include "elements/element_import.h"
#include "elements/element_records.h"
#include "shell/main_screen/main_layout.h"
#include "state/program_clock.h"
#include "state/program_files.h"

namespace satwatch {
namespace {

// What a satellite keeps through a reload, found again by its catalogue
// number (or whole name line).
struct Kept {
  // Used with nameLine as the key that FindAgain matches against the new table.
  std::int32_t catalogNumber = 0;
  std::string nameLine;
  bool selected = false;
  ModeSchedule modes;
};

// Linear search over indices 1..count using RecordMatches; the first match wins, and 0 means none.
int FindAgain(const SatelliteTable& table, std::int32_t catalogNumber, const std::string& name) {
  ElementRecord key;
  key.set.catalogNumber = catalogNumber;
  key.nameLine = name;
  for (int i = 1; i <= table.count; ++i)
    if (RecordMatches(key, table[i].catalogNumber, MatchNameOf(table[i]))) return i;
  return 0;
}

}  // namespace

void RememberElementFile(ProgramState& state, const Files& files) {
  // An optional stamp, so a file that is missing now is remembered as missing.
  state.run.elementFileStamp = files.Stamp("elemente.dat");
  state.run.elementFileChanged = false;
}

void WatchElementFile(ProgramState& state, const Files& files) {
  const std::optional<FileStamp> now = files.Stamp("elemente.dat");
  // A file that vanished for a moment (a download being renamed in) is no
  // file to offer.
  if (now && now != state.run.elementFileStamp) state.run.elementFileChanged = true;
}

std::string ReloadOfferText(bool english) {
  return english ? "ELEMENTE.DAT changed on disk: Ctrl+L reloads it"
                 : "ELEMENTE.DAT auf der Platte ge\x84ndert: Strg+L l\x84\x64t neu";
}

bool ReloadElementFile(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  SatelliteTable& table = state.satellites;
  // When the read fails, only the notice changes: the table and the remembered stamp stay, so the
  // offer to reload remains.
  const Files::Text read = platform.files.Read("elemente.dat");
  if (!read.text) {
    state.run.elementNotice = english ? "ELEMENTE.DAT cannot be read: " + read.reason
                                      : "ELEMENTE.DAT nicht lesbar: " + read.reason;
    return false;
  }
  // Built in table order, so kept[i - 1] belongs to satellite i.
  std::vector<Kept> kept;
  for (int i = 1; i <= table.count; ++i)
    kept.push_back(
        {table[i].catalogNumber, MatchNameOf(table[i]), table[i].selected, table[i].modes});
  const int highlighted = state.run.selectedSatellite;
  // Copied before the table is emptied; a default Kept is used when the highlight lies outside the
  // table.
  const Kept highlightedKey = highlighted >= 1 && highlighted <= table.count
                                  ? kept[static_cast<std::size_t>(highlighted - 1)]
                                  : Kept{};

  // The old table waits aside until the new one is read whole.
  std::vector<std::unique_ptr<ElementSet>> oldEntries = std::move(table.entries);
  const int oldCount = table.count;
  table.entries.clear();
  table.count = 0;
  const ElementFileResult result =
      ReadElementText(state, platform.heap, *read.text, SilentReporter());
  if (result.problem) {
    const ElementFileState files{state.settings, state.satellites, state.observers};
    // Frees whatever the failed read had already added, from the highest index down, before the
    // old entries return.
    for (int i = table.count; i >= 1; --i) FreeElementEntry(files, platform.heap, i);
    table.entries = std::move(oldEntries);
    table.count = oldCount;
    state.run.elementNotice = result.problem->report;
    return false;
  }
  // Gives back to the heap one ElementSet's size for each old entry, skipping slot 0 and empty
  // slots, since the new table replaces them.
  for (std::size_t i = 1; i < oldEntries.size(); ++i)
    if (oldEntries[i]) platform.heap.Give(sizeof(ElementSet));

  // Satellites that are gone are skipped, and new ones keep what the read gave them.
  for (const Kept& k : kept) {
    const int now = FindAgain(table, k.catalogNumber, k.nameLine);
    if (now == 0) continue;
    table[now].selected = k.selected;
    table[now].modes = k.modes;
  }
  const int again = FindAgain(table, highlightedKey.catalogNumber, highlightedKey.nameLine);
  RunState& run = state.run;
  // The highlight follows its satellite when it is found; otherwise the old index is clamped into
  // the new table. For example, index 40 in a table now 30 long becomes 30, and an empty table
  // gives 1.
  run.selectedSatellite =
      std::clamp(again != 0 ? again : run.selectedSatellite, 1, std::max(table.count, 1));
  const int rows = std::max(ShownRows(state, platform.screen), 1);
  // Keeps a full page where the table allows, then scrolls just enough to show the selection. With
  // 30 satellites and 20 rows, firstVisible stays within 1..11.
  run.firstVisible = std::clamp(run.firstVisible, 1, std::max(table.count - rows + 1, 1));
  if (run.selectedSatellite < run.firstVisible) run.firstVisible = run.selectedSatellite;
  if (run.selectedSatellite >= run.firstVisible + rows)
    run.firstVisible = run.selectedSatellite - rows + 1;
  // Only a target index beyond the new table stops rotor tracking.
  if (run.rotorTarget > table.count) run.rotorTracking = false;

  // Stored only after a successful reload, which clears the offer.
  RememberElementFile(state, platform.files);
  const int stale =
      CountStaleSets(table, CurrentDayNumber(state, platform), state.settings.staleDays);
  state.run.elementNotice = (english ? "ELEMENTE.DAT reloaded: " : "ELEMENTE.DAT neu geladen: ") +
                            std::to_string(table.count) +
                            (english ? " satellites, " : " Satelliten, ") + std::to_string(stale) +
                            (english ? " with stale sets" : " mit alten Elementen");
  return true;
}

}  // namespace satwatch
