/*
 * Reads the fixed-column NASA two-line sets and the verbose key lines with plain functions on
 * text. Column gives every position of a line, with blanks past its end, so short lines read as if
 * padded. TwoLineSetProblem builds on it to find the first thing wrong with a pair, and
 * ParseTwoLineSet reads an accepted pair into an ElementSet. The Usable checks and OrbitSolvable
 * bound every element. The verbose helpers split a key line at its ':' and read the epoch text.
 */
#include "elements/element_parsers.h"

#include <cmath>
#include <string>

#include "config/line_scanner.h"
#include "core/time_base.h"
#include "elements/catalog_number.h"
#include "elements/tle_sgp4.h"

namespace satwatch {
namespace {

// Columns are 1-based. Any index past the end reads as a blank, including column 0, whose index
// wraps to the largest size_t, so every field of a short line exists.
char Column(std::string_view line, int column) {
  const auto index = static_cast<std::size_t>(column - 1);
  return index < line.size() ? line[index] : ' ';
}

// Columns first..last with every blank read as '0' (an empty field is "0").
std::string FieldText(std::string_view line, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    const char c = Column(line, column);
    text += c == ' ' ? '0' : c;
  }
  return text;
}

// Columns first..last as they stand, blanks where the line is short.
std::string ColumnsText(std::string_view line, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += Column(line, column);
  return text;
}

}  // namespace

// The sum is the same as in ExpectedCheckDigit; letters, '.', '+' and blanks add nothing. Example:
// a line holding only "1 25544U" gives 1+2+5+5+4+4 = 21, so column 69 must hold '1'. A line
// shorter than 69 reads column 69 as a blank and fails.
bool LineCheckOk(std::string_view line, bool checksumEnabled) {
  if (!checksumEnabled) return true;
  int sum = 0;
  for (int column = 1; column <= 68; ++column) {
    const char c = Column(line, column);
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  const char check = Column(line, 69);
  // A non-digit in column 69 fails even when the sum would fit.
  return check >= '0' && check <= '9' && sum % 10 == check - '0';
}

bool TwoLineSetOk(std::string_view line1, std::string_view line2, bool checksumEnabled) {
  return TwoLineSetProblem(line1, line2, checksumEnabled).empty();
}

namespace {

// A character as the refusal shows it: quoted, a blank as a blank.
std::string Quoted(char c) { return std::string("'") + c + "'"; }

// The check digit the columns 1-68 of a line call for.
char ExpectedCheckDigit(std::string_view line) {
  int sum = 0;
  for (int column = 1; column <= 68; ++column) {
    const char c = Column(line, column);
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return static_cast<char>('0' + sum % 10);
}

// The real length is reported, so a line can be told as short even when the failed test was a
// single column.
std::string LineLengthProblem(int number, std::string_view line, bool english) {
  const std::string length = std::to_string(line.size());
  const std::string expected = std::to_string(kTwoLineLength);
  return english ? "line " + std::to_string(number) + " has " + length + " characters, " +
                       expected + " expected"
                 : "Zeile " + std::to_string(number) + " hat " + length + " Zeichen, " + expected +
                       " erwartet";
}

// One column of a line that must hold `wanted`: empty when it does; a short
// line is told by its length, any other by the column and what stands there.
std::string ColumnProblem(int number, std::string_view line, int column, char wanted,
                          bool english) {
  const char found = Column(line, column);
  if (found == wanted) return {};
  // A wanted column past the line's end is told by the line's length, not as a blank found there.
  if (static_cast<std::size_t>(column) > line.size())
    return LineLengthProblem(number, line, english);
  const std::string where = std::to_string(column);
  return english ? "line " + std::to_string(number) + " out of its columns: column " + where +
                       " holds " + Quoted(found) + ", " + Quoted(wanted) + " expected"
                 : "Zeile " + std::to_string(number) + " nicht in ihren Spalten: Spalte " + where +
                       " hat " + Quoted(found) + ", " + Quoted(wanted) + " erwartet";
}

}  // namespace

std::string TwoLineSetProblem(std::string_view line1, std::string_view line2, bool checksumEnabled,
                              bool english) {
  // The checks run in a fixed order: check digits, line numbers, catalogue numbers, then fixed
  // columns. The first failure is the only one told.
  const std::string_view lines[] = {line1, line2};
  for (int number = 1; number <= 2; ++number) {
    const std::string_view line = lines[number - 1];
    // With the test switched off this loop passes both lines, so a short line is told later by a
    // column check instead.
    if (LineCheckOk(line, checksumEnabled)) continue;
    // A short line always fails here, since column 69 reads as a blank, and it is told by its
    // length rather than as a wrong digit.
    if (line.size() < kTwoLineLength) return LineLengthProblem(number, line, english);
    const char expected = ExpectedCheckDigit(line);
    const char found = Column(line, 69);
    // A digit found is shown bare; anything else is quoted so a blank stays visible.
    const std::string shown = found >= '0' && found <= '9' ? std::string(1, found) : Quoted(found);
    return english
               ? "check digit wrong on line " + std::to_string(number) + ": " + expected +
                     " expected, " + shown + " found"
               : "Pr\x81"
                 "fziffer falsch in Zeile " +
                     std::to_string(number) + ": " + expected + " erwartet, " + shown + " gefunden";
  }
  for (int number = 1; number <= 2; ++number) {
    const std::string_view line = lines[number - 1];
    const char wanted = static_cast<char>('0' + number);
    if (Column(line, 1) == wanted) continue;
    // Only an empty line has no line[0] to show; any other line failing here can quote its first
    // character.
    if (line.empty()) return LineLengthProblem(number, line, english);
    const std::string digit(1, wanted);
    return english ? "line " + digit + " does not begin with " + digit + " (" + Quoted(line[0]) +
                         " found)"
                   : "Zeile " + digit + " beginnt nicht mit " + digit + " (" + Quoted(line[0]) +
                         " gefunden)";
  }
  const std::string number1 = ColumnsText(line1, 3, 7);
  const std::string number2 = ColumnsText(line2, 3, 7);
  if (number1 != number2) {
    if (line2.size() < 7) return LineLengthProblem(2, line2, english);
    return (english ? "the catalogue numbers of the two lines differ ("
                    : "die Katalognummern der beiden Zeilen weichen ab (") +
           number1 + (english ? " and " : " und ") + number2 + ")";
  }
  const struct {
    int line, column;
    char wanted;
  } columns[] = {{1, 24, '.'}, {1, 35, '.'}, {1, 62, ' '}, {1, 63, '0'}, {1, 64, ' '},
                 {2, 12, '.'}, {2, 21, '.'}, {2, 38, '.'}, {2, 47, '.'}, {2, 55, '.'}};
  for (const auto& c : columns) {
    std::string problem = ColumnProblem(c.line, lines[c.line - 1], c.column, c.wanted, english);
    if (!problem.empty()) return problem;
  }
  return {};
}

// Example: columns 34-43 holding " .00002182" become "0.00002182". A field such as "abc" gives 0.
Real TwoLineField(std::string_view line, int first, int last) {
  return ParseRealText(FieldText(line, first, last)).value_or(0);
}

void ParseTwoLineSet(std::string_view line1, std::string_view line2, ElementSet& entry) {
  // The field is read from the raw text of columns 3-7, so the Alpha-5 form is accepted. A number
  // that does not read gives 0.
  entry.catalogNumber = ParseCatalogColumns(ColumnsText(line1, 3, 7)).value_or(0);
  entry.epochYear = TwoLineField(line1, 19, 20);
  // Columns 19-20 hold the two-digit year and 21-32 the day with its fraction, e.g. "18" and
  // "020.92882759".
  entry.epoch = EpochDayNumber(entry.epochYear, TwoLineField(line1, 21, 32));
  entry.decayRate = TwoLineField(line1, 34, 43);
  entry.inclination = TwoLineField(line2, 9, 16);
  entry.raan = TwoLineField(line2, 18, 25);
  // The field has an implied leading point: "0001234" gives 0.0001234.
  entry.eccentricity = TwoLineField(line2, 27, 33) * 1e-7L;
  entry.argPerigee = TwoLineField(line2, 35, 42);
  entry.meanAnomaly = TwoLineField(line2, 44, 51);
  entry.meanMotion = TwoLineField(line2, 53, 63);
  entry.epochRev = TwoLineField(line2, 64, 68);
  // The drag term only the SGP4/SDP4 model uses; 0 where line 1 has none.
  const std::optional<Sgp4Elements> sgp4 = ParseSgp4Elements(line1, line2);
  entry.bstar = sgp4 ? sgp4->bstar : 0;
}

bool EccentricityUsable(Real eccentricity) { return eccentricity >= 0 && eccentricity < 1; }

bool MeanMotionUsable(Real meanMotion) {
  return meanMotion >= kMinMeanMotion && meanMotion < kMaxMeanMotion;
}

bool DragTermUsable(Real bstar) { return std::fabs(bstar) < kMaxDragTerm; }

bool AngleUsable(Real degrees) { return std::fabs(degrees) < kMaxElementAngle; }

bool DecayRateUsable(Real decayRate) { return std::fabs(decayRate) < kMaxDecayRate; }

bool EpochRevolutionUsable(Real revolution) { return std::fabs(revolution) < kMaxEpochRevolution; }

bool OrbitSolvable(const ElementSet& entry) {
  // Two-digit epoch years name 1957 to 2056; a day of the year lies within 0..367.
  const bool epochUsable =
      entry.epoch >= EpochDayNumber(57, 0) && entry.epoch <= EpochDayNumber(56, 367);
  // A NaN in any field fails its comparison, so such a set is never solvable.
  return EccentricityUsable(entry.eccentricity) && MeanMotionUsable(entry.meanMotion) &&
         AngleUsable(entry.inclination) && AngleUsable(entry.raan) &&
         AngleUsable(entry.argPerigee) && AngleUsable(entry.meanAnomaly) &&
         DecayRateUsable(entry.decayRate) && EpochRevolutionUsable(entry.epochRev) &&
         DragTermUsable(entry.bstar) && epochUsable;
}

// Example: "  MEAN MOTION: 15.5" gives the key "MEAN MOTION" and valueColumn 15, the column right
// after the ':'. Blanks between key and ':' stay in the key, so "MEAN MOTION :" gives "MEAN MOTION
// ". An all-blank line gives an empty key.
VerboseKey VerboseKeyOf(std::string_view columns) {
  VerboseKey result;
  std::size_t start = columns.find_first_not_of(' ');
  if (start == std::string_view::npos) return result;
  const std::size_t colon = columns.find(':', start);
  if (colon == std::string_view::npos) {
    result.key = std::string(columns.substr(start));
    return result;
  }
  result.key = std::string(columns.substr(start, colon - start));
  result.valueColumn = static_cast<int>(colon) + 2;
  return result;
}

// Example: "  18020.92882759" skips two blanks, reads "18" as the year and "020.92882759" as the
// day. A text of two characters or fewer leaves the day at 0.
EpochValue ParseEpochText(std::string_view text) {
  EpochValue value;
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return value;
  text.remove_prefix(start);
  value.epochYear = ParseRealText(text.substr(0, 2)).value_or(0);
  if (text.size() > 2) {
    const std::string_view rest = text.substr(2);
    value.dayOfYear = ParseRealText(rest.substr(0, rest.find(' '))).value_or(0);
  }
  return value;
}

// "ISS" becomes "ISS" followed by eight blanks; a longer name keeps its first 11 characters.
std::string PaddedName(std::string_view name) {
  std::string padded(name.substr(0, kTableNameLength));
  padded.resize(kTableNameLength, ' ');
  return padded;
}

// Both are plain, case-sensitive substring tests: the list name "255" matches catalogue number
// 25544.
bool ListNameMatches(std::string_view listName, const ElementSet& entry) {
  if (listName.empty()) return false;
  return entry.name.find(listName) != std::string::npos ||
         std::to_string(entry.catalogNumber).find(listName) != std::string::npos;
}

}  // namespace satwatch
