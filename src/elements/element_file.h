#pragma once
// ELEMENTE.DAT: the element sets of every tracked satellite in the AMSAT
// verbose and the NASA two-line notations, read once at start-up into
// state.satellites behind the built-in Sun. Progress goes to row 8 of the start
// screen, rejected two-line sets get a " checksum error" row from row 10 on.

#include <string_view>

namespace satwatch {

struct ProgramState;
struct Platform;
struct ElementSet;

inline constexpr std::string_view kElementFileName = "elemente.dat";

// Below this much free memory the observer list is released before an entry
// is made; below the second threshold no entry is made at all.
inline constexpr std::size_t kObserverReleaseReserve = 30000;
inline constexpr std::size_t kElementEntryReserve = 50000;

// Reads elemente.dat from the working directory (names match case-blind), then
// applies SEQUENCE and ORDER and pads the names; stops the program through
// ReportLineError when the file is missing or a verbose value is bad.
void LoadElementFile(ProgramState& state, Platform& platform);

// The same on text already in memory.
void ReadElementText(ProgramState& state, Platform& platform, std::string_view text);

// Allocates an empty entry in slot `index` (1..700); false, with nothing
// allocated, when memory is short.
bool NewElementEntry(ProgramState& state, Platform& platform, int index);

// Frees slot `index` again (a set that was rejected after its entry was made).
void FreeElementEntry(ProgramState& state, Platform& platform, int index);

// SEQUENCE marks, ORDER moves to the front (names as read, before padding).
void ApplySelectionList(ProgramState& state);
void ApplyOrderList(ProgramState& state);

}  // namespace satwatch
