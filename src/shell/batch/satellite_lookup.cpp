/*
 * Resolves a command-line word to a satellite table index. A word that parses as a catalogue
 * number is tried first; the first satellite with that number wins. Otherwise three name tests run
 * in turn over the upper-cased, end-trimmed name line and table name; the first test that matches
 * anything ends the search, and a single candidate becomes the index. An empty word after trimming
 * finds nothing.
 */
#include "shell/batch/satellite_lookup.h"

#include <functional>

#include "elements/catalog_number.h"
#include "platform/cp437.h"
#include "platform/number_text.h"

namespace satwatch {

namespace {

// Blanks and brackets part the words of a name line; the hyphen of "SO-50"
// does not.
bool IsWordBreak(char c) {
  return c == ' ' || c == '\t' || c == '(' || c == ')' || c == '[' || c == ']' || c == ',' ||
         c == '/';
}

// Compares whole words only: "SAUDISAT 1C (SO-50)" splits into SAUDISAT, 1C and SO-50, so "SO-50"
// fits but "SO" does not.
bool HasWord(std::string_view line, std::string_view word) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsWordBreak(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !IsWordBreak(line[end])) ++end;
    if (end > i && line.substr(i, end - i) == word) return true;
    i = end;
  }
  return false;
}

// An empty name line falls back to the table name.
std::string NameLine(const ElementSet& entry) {
  return Capitals(TrimmedEnd(entry.nameLine.empty() ? entry.name : entry.nameLine));
}

}  // namespace

SatelliteLookUp LookUpSatellite(const SatelliteTable& table, std::string_view word) {
  SatelliteLookUp out;
  const std::string_view trimmed = Trimmed(word);
  // Digits or the Alpha-5 form of a two-line set ("A0001" is 100001).
  if (const auto number = ParseCatalogWord(trimmed)) {
    for (int i = 1; i <= table.count; ++i) {
      if (table[i].catalogNumber == number) {
        out.index = i;
        out.candidates.push_back(i);
        return out;
      }
    }
  }
  const std::string wanted = Capitals(trimmed);
  if (wanted.empty()) return out;

  using Test = std::function<bool(const std::string& line, const std::string& tableName)>;
  const Test steps[] = {
      [&](const std::string& line, const std::string& name) {
        return line == wanted || name == wanted;
      },
      [&](const std::string& line, const std::string& name) {
        return line.starts_with(wanted) || name.starts_with(wanted);
      },
      [&](const std::string& line, const std::string&) { return HasWord(line, wanted); },
  };
  for (const Test& fits : steps) {
    for (int i = 1; i <= table.count; ++i) {
      if (fits(NameLine(table[i]), Capitals(TrimmedEnd(table[i].name))))
        out.candidates.push_back(i);
    }
    // Several candidates leave index at 0; the caller gets the list to show.
    if (out.candidates.size() == 1) out.index = out.candidates.front();
    if (!out.candidates.empty()) return out;
  }
  return out;
}

std::string CandidateText(const ElementSet& entry) {
  // Unlike the matching, the name is neither upper-cased nor compared, only converted from CP437
  // for display.
  return Cp437ToUtf8(TrimmedEnd(entry.nameLine.empty() ? entry.name : entry.nameLine)) + " (" +
         std::to_string(entry.catalogNumber) + ")";
}

}  // namespace satwatch
