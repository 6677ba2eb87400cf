#pragma once
// Taking a fresh two-line set over from a file, as text: finding the
// satellite's pair in the file to import, rewriting the element file with it,
// and replacing ELEMENTE.DAT so that it is never lost or cut short.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace satwatch {

// A line begins with the satellite's name: every character of name equals the
// line's character in the same column, or is a blank; letters are compared in
// capitals and a line shorter than name counts as ending in blanks.
bool NameLineMatches(std::string_view line, std::string_view name);

enum class ImportFind {
  kFound,
  kNoSatellite,  // no line begins with the name
  kBadPair,      // the two lines after the name are not an accepted pair
};

struct ImportPair {
  ImportFind result = ImportFind::kNoSatellite;
  std::string line1, line2;  // at most 69 characters each
};

// The pair after the first line (cut to 80 characters) that begins with name.
ImportPair FindImportPair(std::string_view fileText, std::string_view name, bool checksumEnabled);

// The element file with the new pair behind every line that begins with
// name, in place of the two lines that followed it there. Every line is cut
// to 80 characters and turned to capitals; lines end as the first line of the
// old file does (CR LF or LF), the last one included.
std::string RewriteElementFile(std::string_view elementText, std::string_view name,
                               std::string_view line1, std::string_view line2);

// Keeps oldText as ELEMENTE.OLD and writes newText as ELEMENTE.DAT, each file
// replaced only by a complete, checked write: ELEMENTE.DAT is whole at every
// moment. False when anything failed; ELEMENTE.DAT is then as it was.
bool ReplaceElementFile(const Files& files, std::string_view oldText, std::string_view newText);

}  // namespace satwatch
