/*
 * Turns a JSON list of transmitter entries into Transponders. Each entry is read on its own and
 * either kept or listed as skipped, with its 1-based position and reason, so one bad entry spoils
 * nothing else. MergeImported then rewrites the existing transponder text. Lines for any satellite
 * that was imported are dropped, other lines are kept byte for byte, and imported transponders are
 * appended with the calibration offsets of a matching earlier one.
 */
#include "radio/transmitter_import.h"

#include <cmath>
#include <set>

#include "radio/json_value.h"
#include "radio/transponder_file.h"

namespace satwatch {

namespace {

// Printable ASCII only: the file is read on screens that show code page 437.
std::string CleanText(const std::string* text) {
  std::string out;
  if (!text) return out;
  for (char c : *text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\t' || byte == '\n' || byte == '\r') {
      // Tabs and line breaks become blanks so one text never breaks a line of the file.
      out += ' ';
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else if (byte >= 0xC0 || byte < 0x80) {
      out += '?';  // one mark for each character, none for its continuation bytes
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  return out;
}

// One word for the mode column: blanks become '_'; nothing becomes '-'.
std::string ModeWord(const std::string* mode) {
  std::string word = CleanText(mode);
  for (char& c : word)
    if (c == ' ') c = '_';
  return word.empty() ? "-" : word;
}

// A mode the radio is set to: Hamlib names the common ones as the lists do
// (FM, USB, LSB, CW, AM); anything else leaves the radio as it is.
std::string RadioMode(const JsonValue* mode) {
  const std::string* text = mode ? mode->String() : nullptr;
  if (!text) return {};
  std::string word;
  // ASCII upper-casing by hand, so "usb" matches USB while "FMN" matches nothing and gives an
  // empty mode.
  for (char c : *text) word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  for (const char* known : {"FM", "USB", "LSB", "CW", "AM"})
    if (word == known) return word;
  return {};
}

// A frequency member: absent or null gives 0, a whole number of Hz in range
// gives itself; anything else fails with why.
bool Frequency(const JsonValue& entry, std::string_view key, Hertz& out, std::string& why) {
  out = 0;
  const JsonValue* member = entry.Member(key);
  // An absent or null member is not an error; it leaves 0, which the caller reads as no frequency.
  // 145800000.5 fails as not whole.
  if (!member || member->IsNull()) return true;
  const double* number = member->Number();
  if (!number || *number != std::floor(*number)) {
    why = std::string(key) + " is not a whole number of Hz";
    return false;
  }
  if (*number <= 0 || *number > static_cast<double>(kHighestFrequency)) {
    why = std::string(key) + ": impossible frequency";
    return false;
  }
  out = static_cast<Hertz>(*number);
  return true;
}

// Fills t from one entry or fails with a reason in why. Of the tone keys, a valid "tone" read
// after "ctcss" overwrites it, and a tone such as 88.5 Hz is stored as 885 tenths.
bool ReadEntry(const JsonValue& entry, Transponder& t, std::string& why) {
  if (!entry.Object()) {
    why = "not an object";
    return false;
  }
  // Only an explicit false drops the entry; a missing or non-boolean alive keeps it.
  if (const JsonValue* alive = entry.Member("alive"); alive && alive->Bool() && !*alive->Bool()) {
    why = "not alive";
    return false;
  }
  const JsonValue* id = entry.Member("norad_cat_id");
  const double* number = id ? id->Number() : nullptr;
  // A whole number from 1 to 999,999,999, so the cast to int below fits.
  if (!number || *number != std::floor(*number) || *number <= 0 || *number > 999'999'999) {
    why = "no catalogue number";
    return false;
  }
  t.catalogNumber = static_cast<int>(*number);
  // The || chain stops at the first bad member, so why names that one.
  if (!Frequency(entry, "uplink_low", t.uplinkLow, why) ||
      !Frequency(entry, "uplink_high", t.uplinkHigh, why) ||
      !Frequency(entry, "downlink_low", t.downlinkLow, why) ||
      !Frequency(entry, "downlink_high", t.downlinkHigh, why))
    return false;
  // A single frequency is given as the low edge alone.
  if (t.downlinkHigh == 0) t.downlinkHigh = t.downlinkLow;
  if (t.uplinkHigh == 0) t.uplinkHigh = t.uplinkLow;
  // Checked after the single-frequency fill, so an entry with only downlink_high set still fails
  // here.
  if (t.downlinkLow == 0) {
    why = "no downlink";
    return false;
  }
  // Only uplink_high set, with uplink_low absent, ends here.
  if (t.uplinkLow == 0 && t.uplinkHigh != 0) {
    why = "uplink_high without uplink_low";
    return false;
  }
  if (t.downlinkLow > t.downlinkHigh || t.uplinkLow > t.uplinkHigh) {
    why = "low edge above high edge";
    return false;
  }
  const JsonValue* mode = entry.Member("mode");
  t.mode = ModeWord(mode ? mode->String() : nullptr);
  t.downlinkMode = RadioMode(mode);
  const JsonValue* uplinkMode = entry.Member("uplink_mode");
  // A missing uplink_mode falls back to mode; an uplink_mode that is not a known name gives no
  // radio mode.
  t.uplinkMode = RadioMode(uplinkMode ? uplinkMode : mode);
  // Without an uplink there is no uplink mode, even when one was listed.
  if (t.uplinkLow == 0) t.uplinkMode.clear();
  // The CTCSS tone where the list gives one (Hz).
  for (const char* key : {"ctcss", "tone"})
    if (const JsonValue* tone = entry.Member(key);
        tone && tone->Number() && *tone->Number() >= 60 && *tone->Number() <= 260)
      t.toneTenthsHz = static_cast<int>(*tone->Number() * 10 + 0.5);
  const JsonValue* invert = entry.Member("invert");
  // Only an explicit true marks the transponder as inverting.
  t.inverting = invert && invert->Bool() && *invert->Bool();
  const JsonValue* description = entry.Member("description");
  t.description = CleanText(description ? description->String() : nullptr);
  return true;
}

}  // namespace

TransmitterImport ImportTransmitterJson(std::string_view text) {
  TransmitterImport result;
  JsonParse parsed = ParseJson(text);
  // The parse error carries its byte offset, and readable stays false.
  if (!parsed.value) {
    result.error = parsed.error;
    return result;
  }
  const JsonArray* list = parsed.value->Array();
  if (!list) {
    result.error = "not a list of transmitters";
    return result;
  }
  // readable is true even when every entry is later skipped.
  result.readable = true;
  int position = 0;
  for (const JsonValue& entry : *list) {
    ++position;
    Transponder t;
    std::string why;
    if (ReadEntry(entry, t, why)) {
      result.transponders.push_back(std::move(t));
    } else {
      result.skipped.push_back({position, why});
    }
  }
  return result;
}

std::string MergeImported(std::string_view existingText, const std::vector<Transponder>& imported) {
  const TransponderFile existing = ReadTransponderText(existingText);
  std::set<int> replaced;
  for (const Transponder& t : imported) replaced.insert(t.catalogNumber);
  std::set<int> droppedLines;
  // Every existing line of an imported satellite goes, including transponders the import lacks, so
  // the whole satellite is replaced. lines is read as paired by index with transponders.
  for (std::size_t i = 0; i < existing.transponders.size(); ++i)
    if (replaced.count(existing.transponders[i].catalogNumber))
      droppedLines.insert(existing.lines[i]);

  std::string out;
  if (existingText.empty()) {
    // With no existing text, the file starts from what FormatTransponderFile gives for an empty
    // list.
    out = FormatTransponderFile({});
  } else {
    std::size_t start = 0;
    int line = 0;
    while (start < existingText.size()) {
      std::size_t end = existingText.find('\n', start);
      // end includes the '\n', and a last line without one runs to the end. line counts from 1, as
      // droppedLines does.
      end = end == std::string_view::npos ? existingText.size() : end + 1;
      ++line;
      if (!droppedLines.count(line)) out += existingText.substr(start, end - start);
      start = end;
    }
    // A missing final newline is added so the first appended line starts a line of its own.
    if (!out.empty() && out.back() != '\n') out += '\n';
  }
  // t is a copy so the offsets can be changed without touching imported.
  for (Transponder t : imported) {
    for (const Transponder& before : existing.transponders) {
      // The first matching earlier transponder gives its offsets, so a re-import does not undo a
      // calibration.
      if (SameTransponder(before, t)) {
        t.downlinkOffset = before.downlinkOffset;
        t.uplinkOffset = before.uplinkOffset;
        break;
      }
    }
    out += FormatTransponderLine(t) + "\n";
  }
  return out;
}

}  // namespace satwatch
