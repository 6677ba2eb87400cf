/*
 * Reads Orbit Mean-Elements Messages, as a JSON array of objects or as CSV rows under a header,
 * into element records, and writes changed or added sets back into such a text. Both readers first
 * reduce one object or row to a map from key to value text; RecordOf turns that map into a record,
 * checking the catalogue number, the epoch and the six required elements. Each record also keeps
 * spans: where each of its values stands in the text, plus one unnamed span for the whole object
 * or line. OmmTextRewrite depends on those spans, so it must be given the records read from the
 * very text it rewrites. OmmValue and OmmEpochText give the text each value is written as.
 */
#include "elements/omm_text.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "core/time_base.h"
#include "elements/catalog_number.h"
#include "elements/element_format.h"
#include "elements/element_parsers.h"
#include "elements/element_validation.h"
#include "elements/json_objects.h"
#include "platform/civil_date.h"
#include "platform/cp437.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

using Fields = std::map<std::string, std::string>;

// Skips a UTF-8 byte order mark and any leading blank lines, so the format tests look at the first
// line with content; an all-blank text gives an empty string.
std::string FirstLine(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// "2018-01-20T22:17:30.703776" (a 'Z' or a blank instead of 'T' taken too):
// the two-digit epoch year and the day of the year.
std::optional<std::pair<Real, Real>> ParseOmmEpoch(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  char separator = 0;
  int used = 0;
  const std::string s(Trimmed(text));
  // %n records how far the scan reached and does not count in sscanf's result, so 6 means every
  // field matched; the seconds stay text for ParseRealText, so a fraction of any length is taken.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%n", &year, &month, &day, &separator, &hour,
                  &minute, &used) != 6 ||
      (separator != 'T' && separator != ' '))
    return std::nullopt;
  std::string secondsText = s.substr(static_cast<std::size_t>(used));
  if (!secondsText.empty() && (secondsText.back() == 'Z' || secondsText.back() == 'z'))
    secondsText.pop_back();
  const auto seconds = ParseRealText(secondsText);
  // The year window spans exactly 100 years, so year % 100 names one year in it; seconds up to
  // just below 61 leave room for a leap second.
  if (!seconds || year < 1957 || year > 2056 || month < 1 || month > 12 || day < 1 || day > 31 ||
      hour > 23 || minute > 59 || *seconds < 0 || *seconds >= 61)
    return std::nullopt;
  // 31 February is no date (it would be taken as 3 March).
  const std::int64_t nextMonth =
      month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
  if (DaysFromCivil(year, month, day) >= nextMonth) return std::nullopt;
  // Example: 2018-01-20T22:17:30.703776 gives day 20 and fraction (79200 + 1020 + 30.703776) /
  // 86400 ≈ 0.928828, so the pair is (18, 20.928828).
  const std::int64_t dayOfYear = DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1) + 1;
  const Real fraction = (hour * 3600.0L + minute * 60.0L + *seconds) / 86400.0L;
  return std::make_pair(static_cast<Real>(year % 100), static_cast<Real>(dayOfYear) + fraction);
}

// A missing key and text that is not a number both give nothing; RecordOf's optional keys
// therefore test for empty text first.
std::optional<Real> Number(const Fields& fields, const char* key) {
  const auto found = fields.find(key);
  if (found == fields.end()) return std::nullopt;
  return ParseRealText(Trimmed(found->second));
}

std::string Text(const Fields& fields, const char* key) {
  const auto found = fields.find(key);
  return found == fields.end() ? std::string() : std::string(Trimmed(found->second));
}

// One message's keys as a record (refused with the reason where a key is
// missing or a value unusable).
ElementRecord RecordOf(const Fields& fields, Notation notation) {
  ElementRecord record;
  record.notation = notation;
  // The name is capitalised; set.name is cut to kTableNameLength, while both name lines keep it
  // whole.
  const std::string name = Capitals(Text(fields, "OBJECT_NAME"));
  record.nameLine = name;
  record.set.nameLine = name;
  record.set.name = name.substr(0, kTableNameLength);
  // refuse returns a copy of the record as filled so far, so a refused record still carries the
  // name and whatever was taken before the failing key.
  const auto refuse = [&](std::string reason) {
    record.problem = std::move(reason);
    return record;
  };
  const auto number = ParseCatalogWord(Text(fields, "NORAD_CAT_ID"));
  if (!number) return refuse(std::string(kBadCatalogNumber));
  record.set.catalogNumber = *number;
  const auto epoch = ParseOmmEpoch(Text(fields, "EPOCH"));
  if (!epoch) return refuse(std::string(kBadEpoch));
  record.set.epochYear = epoch->first;
  record.set.epoch = EpochDayNumber(epoch->first, epoch->second);
  struct Required {
    const char* key;
    Real Elements::*field;
  };
  // record.set is written through pointers to Elements members; the first key that is missing or
  // not a number, in this order, refuses the record.
  for (const Required& r : {Required{"MEAN_MOTION", &Elements::meanMotion},
                            Required{"ECCENTRICITY", &Elements::eccentricity},
                            Required{"INCLINATION", &Elements::inclination},
                            Required{"RA_OF_ASC_NODE", &Elements::raan},
                            Required{"ARG_OF_PERICENTER", &Elements::argPerigee},
                            Required{"MEAN_ANOMALY", &Elements::meanAnomaly}}) {
    const auto value = Number(fields, r.key);
    if (!value) return refuse(std::string(r.key) + " missing or not a number");
    record.set.*r.field = *value;
  }
  struct Optional {
    const char* key;
    Real* field;
  };
  for (const Optional& o :
       {Optional{"BSTAR", &record.set.bstar}, Optional{"MEAN_MOTION_DOT", &record.set.decayRate},
        Optional{"MEAN_MOTION_DDOT", &record.extras.meanMotionDdot},
        Optional{"REV_AT_EPOCH", &record.set.epochRev}}) {
    // An absent or blank optional key leaves the field at its default; only a value that is
    // present must parse and be finite.
    if (Text(fields, o.key).empty()) continue;
    const auto value = Number(fields, o.key);
    if (!value || !std::isfinite(*value)) return refuse(std::string(o.key) + " not a number");
    *o.field = *value;
  }
  record.extras.designator = Text(fields, "OBJECT_ID");
  // "1998-067A" is written "98067A" in line 1.
  if (record.extras.designator.size() > 5 && record.extras.designator[4] == '-')
    record.extras.designator =
        record.extras.designator.substr(2, 2) + record.extras.designator.substr(5);
  const std::string classification = Text(fields, "CLASSIFICATION_TYPE");
  if (!classification.empty()) record.extras.classification = classification[0];
  // An element number that is absent or outside 0..9999 becomes 999.
  record.extras.elementNumber =
      ParseIntegerText(Text(fields, "ELEMENT_SET_NO"), 0, 9999).value_or(999);
  // Refused records return before this point, so usable is set only here, from the verdict on the
  // complete set.
  record.problem = std::string(ElementSetProblem(record.set));
  record.usable = record.problem.empty();
  return record;
}

// CSV fields of one line: commas part them; a quoted field may hold commas
// and doubled quotes. Each field's place in the line comes along.
struct CsvField {
  std::string value;
  std::size_t begin = 0, end = 0;
};
// offset is the line's place in the whole text, so each field's begin and end are text positions.
// A quoted field's span lies inside its quotes, and text between the closing quote and the next
// comma is dropped. An empty line gives one empty field, and a trailing comma gives a last empty
// field: "a," gives "a" and "".
std::vector<CsvField> SplitCsv(std::string_view line, std::size_t offset) {
  std::vector<CsvField> fields;
  std::size_t at = 0;
  for (;;) {
    CsvField field;
    if (at < line.size() && line[at] == '"') {
      field.begin = offset + at + 1;
      ++at;
      while (at < line.size()) {
        if (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '"') {
          field.value += '"';
          at += 2;
        } else if (line[at] == '"') {
          break;
        } else {
          field.value += line[at++];
        }
      }
      field.end = offset + at;
      if (at < line.size()) ++at;  // the closing quote
      while (at < line.size() && line[at] != ',') ++at;
    } else {
      const std::size_t comma = std::min(line.find(',', at), line.size());
      field.value = std::string(line.substr(at, comma - at));
      field.begin = offset + at;
      field.end = offset + comma;
      at = comma;
    }
    fields.push_back(std::move(field));
    if (at >= line.size()) break;
    ++at;  // the comma
  }
  return fields;
}

std::string Scientific(long double value) {
  char text[48];
  // Six significant digits: 0.00012345 becomes "1.23450e-04".
  std::snprintf(text, sizeof text, "%.5Le", value);
  return text;
}

// The message's value of a key for the set; empty for a key it does not write.
std::string OmmValue(const ElementRecord& fresh, std::string_view key) {
  const ElementSet& set = fresh.set;
  if (key == "EPOCH") return OmmEpochText(set);
  if (key == "MEAN_MOTION") return Fixed(set.meanMotion, 0, 8);
  if (key == "ECCENTRICITY") return Fixed(set.eccentricity, 0, 7);
  if (key == "INCLINATION") return Fixed(set.inclination, 0, 4);
  if (key == "RA_OF_ASC_NODE") return Fixed(set.raan, 0, 4);
  if (key == "ARG_OF_PERICENTER") return Fixed(set.argPerigee, 0, 4);
  if (key == "MEAN_ANOMALY") return Fixed(set.meanAnomaly, 0, 4);
  if (key == "BSTAR") return Scientific(set.bstar);
  if (key == "MEAN_MOTION_DOT") return Fixed(set.decayRate, 0, 8);
  if (key == "MEAN_MOTION_DDOT") return Scientific(fresh.extras.meanMotionDdot);
  if (key == "REV_AT_EPOCH") return Fixed(set.epochRev, 0, 0);
  if (key == "ELEMENT_SET_NO") return std::to_string(fresh.extras.elementNumber);
  // OBJECT_NAME, NORAD_CAT_ID, OBJECT_ID and CLASSIFICATION_TYPE fall here, so OmmTextRewrite
  // leaves those values as they stand.
  return {};
}

// The keys, in order, of every JSON object OmmTextRewrite appends; OBJECT_ID and
// CLASSIFICATION_TYPE are not among them.
const char* const kWrittenKeys[] = {"OBJECT_NAME",    "NORAD_CAT_ID",      "EPOCH",
                                    "MEAN_MOTION",    "ECCENTRICITY",      "INCLINATION",
                                    "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
                                    "BSTAR",          "MEAN_MOTION_DOT",   "MEAN_MOTION_DDOT",
                                    "REV_AT_EPOCH",   "ELEMENT_SET_NO"};

std::string NewValue(const ElementRecord& fresh, std::string_view key) {
  // For an appended set the name falls back to the table name when the record has no name line.
  if (key == "OBJECT_NAME") return fresh.nameLine.empty() ? fresh.set.name : fresh.nameLine;
  if (key == "NORAD_CAT_ID") return std::to_string(fresh.set.catalogNumber);
  return OmmValue(fresh, key);
}

// Only these two go out as JSON strings; every other value is written as a bare literal.
bool Quoted(std::string_view key) { return key == "OBJECT_NAME" || key == "EPOCH"; }

}  // namespace

bool LooksLikeOmmJson(std::string_view text) { return FirstLine(text).starts_with("["); }

bool LooksLikeOmmCsv(std::string_view text) {
  const std::string line = FirstLine(text);
  return line.find(',') != std::string::npos && line.find("NORAD_CAT_ID") != std::string::npos &&
         line.find("MEAN_MOTION") != std::string::npos;
}

// The day of the year is turned into whole microseconds by rounding, which can reach a full day.
// Example: fraction 0.9999999999999 rounds to 86400000000 microseconds, which carries into the
// next day at 00:00:00.000000.
std::string OmmEpochText(const ElementSet& set) {
  const int year = EpochCalendarYear(set.epochYear);
  const long double day = EpochDayOfYear(set);
  const long double whole = std::floor(day);
  auto micro = static_cast<std::int64_t>(std::llround((day - whole) * 86400.0L * 1e6L));
  // Day 1 is 1 January, hence the - 1; because the carry is applied to the day count before
  // CivilFromDays, it rolls month and year over too, so 31 December becomes 1 January.
  std::int64_t days = DaysFromCivil(year, 1, 1) + static_cast<std::int64_t>(whole) - 1;
  if (micro >= 86400LL * 1000000) {
    micro -= 86400LL * 1000000;
    ++days;
  }
  const CalendarDate date = CivilFromDays(days);
  const std::int64_t seconds = micro / 1000000;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06" PRId64, date.year,
                date.month, date.day, static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                micro % 1000000);
  return text;
}

// Objects read before a fault in the array are kept, alongside the array's problem text.
OmmRead ReadOmmJson(std::string_view text) {
  OmmRead read;
  const JsonArray array = ReadJsonArray(text);
  read.problem = array.problem;
  for (const JsonObject& object : array.objects) {
    Fields fields;
    for (const JsonMember& member : object.members)
      if (member.value != "null") fields[member.key] = member.value;
    ElementRecord record = RecordOf(fields, Notation::kOmmJson);
    for (const JsonMember& member : object.members)
      record.spans.push_back({member.key, member.begin, member.end});
    // After the member spans comes one unnamed span covering the whole object.
    record.spans.push_back({"", object.begin, object.end});
    read.records.push_back(std::move(record));
  }
  return read;
}

OmmRead ReadOmmCsv(std::string_view text) {
  OmmRead read;
  const std::vector<TextLine> lines = LinesOf(text);
  std::vector<std::string> keys;
  std::size_t i = 0;
  // The first non-blank line is the header; only the first key of a line can carry a byte order
  // mark.
  for (; i < lines.size(); ++i) {
    const std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (Trimmed(line).empty()) continue;
    for (const CsvField& f : SplitCsv(line, lines[i].begin))
      keys.emplace_back(Trimmed(f.value.substr(f.value.starts_with("\xEF\xBB\xBF") ? 3 : 0)));
    // break skips the loop's increment, so without this step the header would be read again as a
    // data row.
    ++i;
    break;
  }
  for (; i < lines.size(); ++i) {
    const std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (Trimmed(line).empty()) continue;
    const std::vector<CsvField> values = SplitCsv(line, lines[i].begin);
    Fields fields;
    // Values beyond the header's keys are ignored, and keys beyond the row's values stay missing.
    for (std::size_t k = 0; k < keys.size() && k < values.size(); ++k)
      fields[keys[k]] = values[k].value;
    ElementRecord record = RecordOf(fields, Notation::kOmmCsv);
    // A count mismatch is reported only when RecordOf found nothing else, so the earlier reason
    // wins.
    if (values.size() != keys.size() && record.problem.empty()) {
      record.usable = false;
      record.problem = "row of " + std::to_string(values.size()) + " fields under " +
                       std::to_string(keys.size()) + " keys";
    }
    // firstLine is the index of the row among the lines from LinesOf, not a character position.
    record.firstLine = i;
    for (std::size_t k = 0; k < keys.size() && k < values.size(); ++k)
      record.spans.push_back({keys[k], values[k].begin, values[k].end});
    record.spans.push_back({"", lines[i].begin, lines[i].end});
    read.records.push_back(std::move(record));
  }
  return read;
}

// r.record indexes records, which must come from this same text. The name, the catalogue number
// and the unnamed whole-object span are never rewritten. Because a string's span lies inside its
// quotes, a rewritten EPOCH stays quoted.
std::string OmmTextRewrite(std::string_view text, const std::vector<ElementRecord>& records,
                           const std::vector<SetReplacement>& replacements,
                           const std::vector<const ElementRecord*>& added) {
  struct Edit {
    std::size_t begin, end;
    std::string value;
  };
  std::vector<Edit> edits;
  const bool json = LooksLikeOmmJson(text);
  for (const SetReplacement& r : replacements) {
    for (const ElementRecord::ValueSpan& span : records[r.record].spans) {
      if (span.key.empty() || span.key == "OBJECT_NAME" || span.key == "NORAD_CAT_ID") continue;
      const std::string value = OmmValue(*r.fresh, span.key);
      if (!value.empty()) edits.push_back({span.begin, span.end, value});
    }
  }
  // Replacements may arrive in any order, but the copy loop only moves forward through the text,
  // so edits must be sorted by position.
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  std::string out;
  std::size_t at = 0;
  for (const Edit& e : edits) {
    out += text.substr(at, e.begin - at);
    out += e.value;
    at = e.end;
  }
  out += text.substr(at);
  if (added.empty()) return out;

  // New objects go after the last non-blank character before the final ']'. When that character is
  // '[', the array was empty: the leading comma is dropped and a newline is put before ']'. With
  // no ']' at all, only the in-place edits are made.
  if (json) {
    std::string objects;
    for (const ElementRecord* fresh : added) {
      objects += ",\n  {";
      bool first = true;
      for (const char* key : kWrittenKeys) {
        const std::string value = NewValue(*fresh, key);
        objects += std::string(first ? "" : ", ") + "\"" + key + "\": ";
        // The name is converted from CP437 to UTF-8 before JSON escaping.
        objects += Quoted(key) ? "\"" + JsonEscaped(Cp437ToUtf8(value)) + "\"" : value;
        first = false;
      }
      objects += "}";
    }
    // Behind the last object, before the closing bracket.
    const std::size_t close = out.rfind(']');
    if (close == std::string::npos) return out;
    std::size_t last = close;
    while (last > 0 && (out[last - 1] == ' ' || out[last - 1] == '\n' || out[last - 1] == '\r' ||
                        out[last - 1] == '\t'))
      --last;
    const bool empty = last > 0 && out[last - 1] == '[';
    if (empty) objects.erase(0, 1);  // no comma after '['
    out.insert(last, objects + (empty ? "\n" : ""));
    return out;
  }
  // CSV: rows in the header's order of keys.
  const std::vector<TextLine> lines = LinesOf(text);
  std::vector<std::string> keys;
  std::string lineEnd = "\n";
  for (const TextLine& l : lines) {
    const std::string_view line = text.substr(l.begin, l.end - l.begin);
    if (Trimmed(line).empty()) continue;
    for (const CsvField& f : SplitCsv(line, 0)) keys.emplace_back(Trimmed(f.value));
    if (l.next > l.end) lineEnd = std::string(text.substr(l.end, l.next - l.end));
    break;
  }
  // Without this step, a text lacking a final line break would have the first new row joined onto
  // its last line.
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += lineEnd;
  for (const ElementRecord* fresh : added) {
    std::string row;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      // Keys NewValue does not write, such as OBJECT_ID, give empty cells.
      std::string value = NewValue(*fresh, keys[k]);
      if (keys[k] == "OBJECT_NAME") value = Cp437ToUtf8(value);
      // A value holding a comma or a quote is quoted, with its quotes doubled: a"b becomes "a""b".
      if (value.find_first_of(",\"") != std::string::npos) {
        std::string quoted = "\"";
        for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        value = quoted + "\"";
      }
      row += (k ? "," : "") + value;
    }
    out += row + lineEnd;
  }
  return out;
}

}  // namespace satwatch
