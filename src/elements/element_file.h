#pragma once
// ELEMENTE.DAT: the element sets of every tracked satellite in the AMSAT
// verbose and the NASA two-line notations, read once at start-up into
// state.satellites behind the built-in Sun. Progress and dropped two-line sets
// are told to a ReadReporter; a bad value is returned as a problem.

#include <optional>
#include <string_view>

#include "config/file_problem.h"
#include "elements/element_set.h"

namespace satwatch {

struct ElementSet;
struct ObserverList;
struct SatelliteTable;
struct Settings;
class Files;
class Heap;
class ReadReporter;

inline constexpr std::string_view kElementFileName = "elemente.dat";

// Below this much free memory the observer list is released before an entry
// is made; below the second threshold no entry is made at all.
inline constexpr std::size_t kObserverReleaseReserve = 30000;
inline constexpr std::size_t kElementEntryReserve = 50000;

// What reading the element file touches: the settings it follows (checksums,
// SEQUENCE, ORDER, the model, the language), the table it fills and the
// observer list it releases when memory runs short.
struct ElementFileState {
  const Settings& settings;
  SatelliteTable& satellites;
  ObserverList& observers;
};

// What a reading of the element file found.
struct ElementFileResult {
  int rejected = 0;  // two-line sets dropped (each told to the reporter)
  int unread = 0;    // sets left unread because the table was full
  // A bad verbose value (or the missing file): the reading ended there.
  std::optional<FileProblem> problem;
};

// Reads the text into state.satellites behind a fresh Sun entry, then applies
// SEQUENCE and ORDER of state.settings and pads the names. The reporter hears
// every satellite taken and every two-line set dropped; the caller pauses
// after rejections if it showed them. On a problem the table holds what was
// read up to it. The table takes `limit` sets, the interactive table's 700
// unless a caller without that table (the batch commands) takes them all.
ElementFileResult ReadElementText(const ElementFileState& state, Heap& heap, std::string_view text,
                                  ReadReporter& reporter, int limit = kMaxSatellites);

// The same from elemente.dat in the working directory (names match case-blind);
// a missing file is the problem "elemente.dat not found!!!".
ElementFileResult LoadElementFile(const ElementFileState& state, const Files& files, Heap& heap,
                                  ReadReporter& reporter, int limit = kMaxSatellites);

// Allocates an empty entry in slot `index` (1..700); false, with nothing
// allocated, when memory is short (the observer list is released first when
// that helps).
bool NewElementEntry(const ElementFileState& state, Heap& heap, int index);

// Frees slot `index` again (a set that was rejected after its entry was made).
void FreeElementEntry(const ElementFileState& state, Heap& heap, int index);

// SEQUENCE marks, ORDER moves to the front (names as read, before padding).
void ApplySelectionList(const ElementFileState& state);
void ApplyOrderList(const ElementFileState& state);

}  // namespace satwatch
