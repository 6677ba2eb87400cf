/*
 * Splits an element text into records of two-line and verbose sets and matches them to a
 * satellite. LinesOf finds each line and its break. ReadLineRecords walks the lines in capitals,
 * cut to 80 columns, starting a record at each line that begins with "1 " or holds the SATELLITE
 * key. It adds each later key line to the verbose record begun last until the next set starts, and
 * EndVerbose then judges that record. Each record keeps the indices of its lines along with the
 * parsed set and its refusal reason.
 */
#include "elements/element_records.h"

#include <algorithm>

#include "core/time_base.h"
#include "elements/catalog_number.h"
#include "elements/element_parsers.h"
#include "elements/element_validation.h"
#include "elements/tle_sgp4.h"
#include "platform/cp437.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

constexpr std::size_t kLineColumns = 80;

// A verbose value: behind the ':', blanks and '=' skipped, up to the next
// blank, a ',' read as a decimal point.
std::string VerboseValueText(std::string_view columns, int valueColumn) {
  // valueColumn 81, given when a line has no ':', starts past the 80 columns read, so the value is
  // empty. Example: "ECCENTRICITY: = 0,0012" gives "0.0012".
  std::size_t at = std::min(columns.size(), static_cast<std::size_t>(valueColumn - 1));
  while (at < columns.size() && (columns[at] == ' ' || columns[at] == '=')) ++at;
  std::size_t end = columns.find(' ', at);
  if (end == std::string_view::npos) end = columns.size();
  std::string value(columns.substr(at, end - at));
  std::replace(value.begin(), value.end(), ',', '.');
  return value;
}

struct VerboseField {
  const char* key;
  // A pointer to member lets this one table serve every numeric key in ReadVerboseKey and
  // HoldsElements.
  Real Elements::*field;
};

const VerboseField kVerboseFields[] = {
    {"INCLINATION", &Elements::inclination},
    {"RA OF NODE", &Elements::raan},
    {"ECCENTRICITY", &Elements::eccentricity},
    {"ARG OF PERIGEE", &Elements::argPerigee},
    {"MEAN ANOMALY", &Elements::meanAnomaly},
    {"MEAN MOTION", &Elements::meanMotion},
    {"DECAY RATE", &Elements::decayRate},
    {"EPOCH REV", &Elements::epochRev},
};

// The first reason is kept; later refusals of the same record only keep it unusable.
void Refuse(ElementRecord& record, std::string reason) {
  if (record.problem.empty()) record.problem = std::move(reason);
  record.usable = false;
}

// One verbose key line into the entry begun last.
void ReadVerboseKey(ElementRecord& record, const VerboseKey& key, std::string_view columns) {
  const std::string value = VerboseValueText(columns, key.valueColumn);
  if (key.key == "CATALOG NUMBER") {
    const auto number = ParseCatalogWord(value);
    if (!number) return Refuse(record, std::string(kBadCatalogNumber));
    record.set.catalogNumber = *number;
    return;
  }
  if (key.key == "EPOCH TIME") {
    // The epoch is read from the columns behind the ':' rather than from VerboseValueText.
    // ParseEpochText skips the blanks itself and stops at the blank after the day.
    const auto start = static_cast<std::size_t>(key.valueColumn - 1);
    const EpochValue epoch = ParseEpochText(columns.substr(std::min(start, columns.size())));
    record.set.epochYear = epoch.epochYear;
    record.set.epoch = EpochDayNumber(epoch.epochYear, epoch.dayOfYear);
    return;
  }
  // A key that names no field changes nothing here; the caller still lists its line in keyLines.
  for (const VerboseField& f : kVerboseFields) {
    if (key.key != f.key) continue;
    const auto number = ParseRealText(value);
    // A value out of range is refused when the entry ends, for the reason
    // every notation gives.
    if (!number) return Refuse(record, std::string("bad ") + f.key);
    record.set.*f.field = *number;
    return;
  }
}

void EndVerbose(ElementRecord& record) {
  // A record refused while its keys were read keeps that reason and stays unusable.
  if (!record.problem.empty()) return;
  // Whether a CATALOG NUMBER line was seen is handed to ElementSetProblem, which judges the set as
  // a whole.
  const bool numbered = std::any_of(record.keyLines.begin(), record.keyLines.end(),
                                    [](const auto& k) { return k.first == "CATALOG NUMBER"; });
  record.problem = std::string(ElementSetProblem(record.set, numbered));
  record.usable = record.problem.empty();
}

}  // namespace

// Each entry holds the start of a line, the end of its text and the start of the next line.
// "\r\n", "\r" and "\n" each end one line: "A\r\nB" gives {0,1,3} and {3,4,4}. A final break adds
// no empty line, and empty text gives none.
std::vector<TextLine> LinesOf(std::string_view text) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t next = end;
    if (next < text.size()) {
      next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
    }
    lines.push_back({start, end, next});
    start = next;
  }
  return lines;
}

std::vector<ElementRecord> ReadLineRecords(std::string_view text, bool checksumEnabled) {
  const std::vector<TextLine> lines = LinesOf(text);
  const auto columnsOf = [&](std::size_t i) {
    return Capitals(
        text.substr(lines[i].begin, std::min(kLineColumns, lines[i].end - lines[i].begin)));
  };
  std::vector<ElementRecord> records;
  bool inVerbose = false;
  std::string previous;  // the last non-blank line, in capitals
  std::size_t previousIndex = 0;
  bool previousTaken = true;  // the previous line belongs to a set already
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string columns = columnsOf(i);
    const std::string_view trimmed = Trimmed(columns);
    if (trimmed.empty()) continue;
    // The "1 " test comes before any key is read, so such a line ends an open verbose entry and
    // always starts a two-line record.
    if (columns.size() >= 2 && columns[0] == '1' && columns[1] == ' ') {
      if (inVerbose) EndVerbose(records.back());
      inVerbose = false;
      ElementRecord record;
      record.notation = Notation::kTwoLine;
      // The last non-blank line above becomes the name, whatever it holds. nameLine is trimmed at
      // both ends, while set.name keeps the first 11 columns, leading blanks included.
      record.nameLine = std::string(Trimmed(previous));
      record.set.name = previous.substr(0, kTableNameLength);
      record.set.nameLine = std::string(TrimmedEnd(previous));
      // firstLine reaches back to the name line only when no set has claimed that line.
      record.firstLine = previousTaken ? i : previousIndex;
      record.line1Index = i;
      record.line1 = columns.substr(0, kTwoLineLength);
      if (i + 1 < lines.size()) record.line2 = columnsOf(i + 1).substr(0, kTwoLineLength);
      if (std::string problem = TwoLineSetProblem(record.line1, record.line2, checksumEnabled);
          !problem.empty()) {
        Refuse(record, std::move(problem));
        // Still named by its number, so that the refusal is told for the right satellite.
        if (record.line1.size() >= 7)
          record.set.catalogNumber = ParseCatalogColumns(record.line1.substr(2, 5)).value_or(0);
      } else {
        ParseTwoLineSet(record.line1, record.line2, record.set);
        const auto extras = [&](int first, int last) {
          return std::string(Trimmed(record.line1.substr(
              static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1))));
        };
        // Column 8 holds the classification; 'U' is used when the line is too short to have one.
        record.extras.classification = record.line1.size() > 7 ? record.line1[7] : 'U';
        record.extras.designator = extras(10, 17);
        if (const auto sgp4 = ParseSgp4Elements(record.line1, record.line2))
          record.extras.meanMotionDdot = sgp4->meanMotionDdot;
        // Columns 65-68; 999 when ParseIntegerText gives no value.
        record.extras.elementNumber = ParseIntegerText(extras(65, 68), 0, 9999).value_or(999);
        // The columns passed, but the values still go through ElementSetProblem, so an accepted
        // pair can be unusable.
        record.problem = std::string(ElementSetProblem(record.set));
        record.usable = record.problem.empty();
      }
      records.push_back(std::move(record));
      ++i;  // line 2, which names a set that follows at once, as the reader takes it
      previous = i < lines.size() ? columnsOf(i) : std::string();
      previousTaken = true;
      continue;
    }
    const VerboseKey key = VerboseKeyOf(columns);
    if (key.key == "SATELLITE") {
      if (inVerbose) EndVerbose(records.back());
      inVerbose = true;
      ElementRecord record;
      record.notation = Notation::kVerbose;
      record.firstLine = i;
      const std::size_t at =
          std::min(columns.size(), static_cast<std::size_t>(key.valueColumn - 1));
      // nameLine keeps the whole rest of the line, while set.name keeps only its first word, cut
      // to 11 characters.
      record.nameLine = std::string(Trimmed(std::string_view(columns).substr(at)));
      const std::string word = VerboseValueText(columns, key.valueColumn);
      record.set.name = word.substr(0, kTableNameLength);
      record.keyLines.emplace_back(key.key, i);
      records.push_back(std::move(record));
      previousTaken = true;
    } else if (inVerbose) {
      ReadVerboseKey(records.back(), key, columns);
      records.back().keyLines.emplace_back(key.key, i);
      previousTaken = true;
    } else {
      // A line outside any set may name a two-line set that follows, so previousTaken is cleared
      // and its index is kept.
      previousTaken = false;
    }
    previous = columns;
    previousIndex = i;
    // END or ENDE stops the reading; an entry still open is closed after the loop.
    if (trimmed == "END" || trimmed == "ENDE") break;
  }
  if (inVerbose) EndVerbose(records.back());
  return records;
}

// A two-line record always counts. A verbose one needs at least one element key, so an entry made
// of a SATELLITE line alone does not.
bool HoldsElements(const ElementRecord& record) {
  if (record.notation != Notation::kVerbose) return true;
  for (const auto& [key, line] : record.keyLines) {
    if (key == "CATALOG NUMBER" || key == "EPOCH TIME") return true;
    for (const VerboseField& f : kVerboseFields)
      if (key == f.key) return true;
  }
  return false;
}

bool RecordMatches(const ElementRecord& record, std::int32_t catalogNumber,
                   std::string_view nameLine) {
  // The catalogue number decides whenever both sides have one; 0 on either side means none, and
  // the name decides instead.
  if (catalogNumber != 0 && record.set.catalogNumber != 0)
    return record.set.catalogNumber == catalogNumber;
  // The record's nameLine was built from capitalised columns, so the wanted name is brought to
  // capitals too. An empty wanted name matches nothing.
  const std::string wanted = Capitals(Trimmed(nameLine));
  if (wanted.empty()) return false;
  // Two-line records match on the whole name line. Verbose ones also match on their table name,
  // the first word of the SATELLITE value.
  return record.nameLine == wanted ||
         (record.notation == Notation::kVerbose && record.set.name == wanted);
}

}  // namespace satwatch
