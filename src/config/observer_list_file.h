#pragma once
// OBSERVER.DAT: named observer sites, read on demand into state.observers for
// the choice of the second site, and dropped again to free memory.
//
// One site a line:   'name' longitude, latitude, height;
// A line whose first character other than blank or '=' is not a quote is a
// comment, and so is an entry whose name begins with '#' or END.

#include <cstddef>
#include <string_view>

namespace satwatch {

struct ProgramState;
struct Platform;

inline constexpr std::string_view kObserverFileName = "OBSERVER.DAT";
inline constexpr int kMaxObservers = 2000;
// Heap bytes one entry takes (name of 25 characters with its length, three
// 4-byte reals), and the free block below which reading stops.
inline constexpr std::size_t kObserverEntryBytes = 38;
inline constexpr std::size_t kObserverHeapReserve = 5000;

// Reads OBSERVER.DAT with its loading window (the count every 32 entries, Esc
// cancels). Afterwards the list is loaded (2 or more entries), not loaded
// (cancelled, or exactly one entry) or missing (no file, or no entry). A bad
// value stops the program with a FatalFileError.
void LoadObserverList(ProgramState& state, Platform& platform);

// Frees every entry; the list is not loaded.
void DropObserverList(ProgramState& state, Platform& platform);

}  // namespace satwatch
