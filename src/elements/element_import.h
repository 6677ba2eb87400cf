#pragma once
// Taking a fresh set over from a file, as text: finding the satellite's
// newest set in the file to import (two-line, verbose or OMM), rewriting the
// element file with it, and replacing ELEMENTE.DAT so that it is never lost
// or cut short. A satellite is found by its catalogue number, or by its whole
// name line where it has none: never by the start of a name, so that taking
// BEESAT's set leaves BEESAT-2 alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "elements/element_records.h"
#include "platform/files.h"

namespace satwatch {

// The name a satellite is matched by where it has no catalogue number: its
// whole name line, or the table name without padding for a verbose entry.
std::string MatchNameOf(const ElementSet& entry);

// A line begins with the name: every character of name equals the line's
// character in the same column, or is a blank; letters are compared in
// capitals and a line shorter than name counts as ending in blanks. (The
// notes find their sections so; element sets are never matched by it.)
bool NameLineMatches(std::string_view line, std::string_view name);

enum class ImportFind {
  kFound,
  kNoSatellite,  // no set of the satellite in the file
  kBadPair,      // its sets there are all refused (check digits, columns, values)
};

struct ImportedSet {
  ImportFind result = ImportFind::kNoSatellite;
  ElementRecord record;  // with kFound: the newest of the satellite's usable sets
};

ImportedSet FindImportSet(std::string_view fileText, std::int32_t catalogNumber,
                          std::string_view nameLine, bool checksumEnabled);

// The element file with the fresh set in place of every set of the same
// satellite, each in its own notation; every other byte stays.
std::string RewriteElementFile(std::string_view elementText, std::int32_t catalogNumber,
                               std::string_view nameLine, const ElementRecord& fresh,
                               bool checksumEnabled);

// The fresh set's elements into a table entry; its name, marks and working
// values stay, and its next pass is searched anew.
void TakeElements(ElementSet& entry, const ElementSet& fresh);

enum class ReplaceResult {
  kWritten,
  kUnchanged,      // the new text is the old one: nothing written
  kChangedOnDisk,  // ELEMENTE.DAT is no longer oldText: nothing written
  kFailed,         // a read or write failed: ELEMENTE.DAT is as it was
};

// The largest element file or source of element sets read (64 MB): a device
// that never ends or a huge file is refused instead of filling the memory.
inline constexpr std::size_t kElementSourceLimit = std::size_t{64} << 20;

// Changes ELEMENTE.DAT as one step among every writer of the directory: under
// the data lock it reads the file, hands its text (without a byte-order mark)
// to change, and writes what change returns, so a change is always made to
// the file as it is and no other writer's change is lost. The file read is
// kept as ELEMENTE.OLD byte for byte (a byte-order mark stays on both).
// change returns nullopt to write nothing (kChangedOnDisk).
using ElementTextChange = std::function<std::optional<std::string>(std::string_view current)>;
ReplaceResult ChangeElementFile(const Files& files, const ElementTextChange& change);

// Keeps oldText, which must still be what ELEMENTE.DAT holds, as ELEMENTE.OLD
// byte for byte and writes newText as ELEMENTE.DAT, each file replaced only
// by a complete, checked write: ELEMENTE.DAT is whole at every moment, and
// ELEMENTE.OLD changes only when ELEMENTE.DAT is about to. A writer that
// cannot compute its change again uses this form: a file changed since
// oldText was read is refused (kChangedOnDisk).
ReplaceResult ReplaceElementFile(const Files& files, std::string_view oldText,
                                 std::string_view newText);

}  // namespace satwatch
