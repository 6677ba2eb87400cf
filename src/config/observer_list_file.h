#pragma once
// OBSERVER.DAT: named observer sites, read on demand for the choice of the
// second site, and dropped again to free memory.
//
// One site a line:   'name' longitude, latitude, height;
// A line whose first character other than blank or '=' is not a quote is a
// comment, and so is an entry whose name begins with '#' or END.

#include <cstddef>
#include <optional>
#include <string_view>

#include "config/file_problem.h"
#include "config/observer_list.h"

namespace satwatch {

class Heap;
class ReadReporter;

inline constexpr std::string_view kObserverFileName = "OBSERVER.DAT";
inline constexpr int kMaxObservers = 2000;
// Heap bytes one entry takes (name of 25 characters with its length, three
// 4-byte reals), and the free block below which reading stops.
inline constexpr std::size_t kObserverEntryBytes = 38;
inline constexpr std::size_t kObserverHeapReserve = 5000;

// Reads the text into the list, dropping what it held first. The reporter
// hears the count every 32 entries and at the end, and is asked after every
// line whether to cancel. Afterwards the list is loaded (2 or more entries),
// not loaded (cancelled, or exactly one entry) or missing (no entry). A bad
// value ends the reading with its problem (the messages exist in English
// only, the word "line" follows `english`); the entries read before it stay.
std::optional<FileProblem> ReadObserverText(std::string_view text, ObserverList& list, Heap& heap,
                                            ReadReporter& reporter, bool english);

// Frees every entry; the list is not loaded.
void DropObserverList(ObserverList& list, Heap& heap);

}  // namespace satwatch
