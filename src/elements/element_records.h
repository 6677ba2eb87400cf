#pragma once
// An element text as a list of sets, each with the lines it came from, so
// that one set can be found by its catalogue number and rewritten in place in
// its own notation while every other byte stays as it was. Two-line sets and
// verbose entries are found as the element file reader finds them; what a
// set's lines say is read without stopping at a bad value (the set is then
// marked unusable with the reason).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/element_set.h"

namespace satwatch {

// One line of a text: its content [begin, end) and its line end [end, next).
struct TextLine {
  std::size_t begin = 0, end = 0, next = 0;
};
// Lines end in CR LF, LF or CR alone; a last line without an end counts.
std::vector<TextLine> LinesOf(std::string_view text);

enum class Notation { kTwoLine, kVerbose, kOmmJson, kOmmCsv };

// The fields of a two-line set that the Keplerian elements do not keep, for
// writing a set that came in another notation as two lines.
struct TwoLineExtras {
  char classification = 'U';
  std::string designator;  // international designator, columns 10-17
  long double meanMotionDdot = 0;
  int elementNumber = 999;
};

struct ElementRecord {
  Notation notation = Notation::kTwoLine;
  // The whole name line in capitals without blanks at either end (a verbose
  // entry: the text behind "SATELLITE:"); empty when the set has none.
  std::string nameLine;
  ElementSet set;  // name unpadded, as the reader takes it
  TwoLineExtras extras;
  bool usable = false;  // accepted and within what the model can move
  std::string problem;  // why not, for a report
  // Two-line sets: the lines as they stand (cut to 69 characters).
  std::string line1, line2;
  // Where the set stands: its first line (the name line, or line 1 when the
  // name line is another set's) and, per notation, the lines to rewrite.
  std::size_t firstLine = 0;
  std::size_t line1Index = 0;                                 // two-line
  std::vector<std::pair<std::string, std::size_t>> keyLines;  // verbose: key, line
  // OMM: where each value stands in the text (inside the quotes of a quoted
  // one), and the end of the object or row.
  struct ValueSpan {
    std::string key;
    std::size_t begin = 0, end = 0;
  };
  std::vector<ValueSpan> spans;
};

// The sets of a text in the two-line and verbose notations, in text order,
// up to an END or ENDE line.
std::vector<ElementRecord> ReadLineRecords(std::string_view text, bool checksumEnabled);

// Whether a record is an element set at all: a verbose entry holds at least
// one element key behind its "Satellite:" line (a listing's head does not).
bool HoldsElements(const ElementRecord& record);

// Whether a record holds the satellite with this catalogue number and name
// line: by number where both have one, else by the whole name line (never by
// a part of it).
bool RecordMatches(const ElementRecord& record, std::int32_t catalogNumber,
                   std::string_view nameLine);

}  // namespace satwatch
