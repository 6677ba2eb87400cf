/*
 * Reads and writes TRANSPONDERS.DAT text. ReadTransponderText splits the text into lines that keep
 * their ends, skips comments and blank lines, and passes every other line through SplitFields, the
 * field checks and TakeRadioSettings to get a Transponder and its line number, or a problem with
 * the reason. FormatTransponderLine writes the same layout back, with the radio words and the
 * description last. WithTransponderSaved reads the text again, finds the line of the changed
 * transponder, and rebuilds the text from the kept line ends, so only that line changes, or
 * appends the line when none matches.
 */
#include "radio/transponder_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace satwatch {

namespace {

// Views into the line, which must outlive them: up to nine fixed words and the text after them.
struct LineFields {
  std::vector<std::string_view> words;
  std::string_view rest;  // the description: everything after the ninth word
};

// Catalogue number, four edges, mode, inverting and two calibration offsets.
constexpr std::size_t kFixedFields = 9;

// '\r' counts as blank so a lone carriage return never becomes part of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Returns with fewer than nine words when the line runs out, which ReadLine refuses. Blanks inside
// the rest stay as they are; only those at its two ends are trimmed.
LineFields SplitFields(std::string_view line) {
  LineFields fields;
  std::size_t i = 0;
  while (fields.words.size() < kFixedFields) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) return fields;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    fields.words.push_back(line.substr(start, i - start));
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::string_view rest = line.substr(i);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  fields.rest = rest;
  return fields;
}

std::optional<std::int64_t> WholeNumber(std::string_view word) {
  // from_chars takes no leading '+', so it is removed first; the whole word must parse, so "12x"
  // and "" give nullopt, as does a value beyond int64.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return value;
}

// A frequency field: "-" for none (0), else whole Hz in 1..300 GHz.
std::optional<Hertz> Frequency(std::string_view word, std::string& why) {
  // "-" stands for no link and is stored as 0, which CheckPair and HasUplink read as absent.
  if (word == "-") return Hertz{0};
  const auto value = WholeNumber(word);
  if (!value) {
    why = "not a frequency in Hz: " + std::string(word);
  } else if (*value <= 0 || *value > kHighestFrequency) {
    why = "impossible frequency: " + std::string(word) + " Hz";
  } else {
    return *value;
  }
  return std::nullopt;
}

std::optional<bool> YesNo(std::string_view word) {
  std::string lower;
  // ASCII lower-casing only, so "YES" and "Ja" are accepted too.
  for (char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "yes" || lower == "y" || lower == "1" || lower == "true" || lower == "ja")
    return true;
  if (lower == "no" || lower == "n" || lower == "0" || lower == "false" || lower == "nein")
    return false;
  return std::nullopt;
}

// The optional words before the description: DOWN=<mode> and UP=<mode>
// (Hamlib's mode names, such as USB, LSB, CW, FM) and TONE=<Hz> (the uplink's
// CTCSS tone, e.g. 67.0). Taken off the front of `rest`.
bool TakeRadioSettings(std::string_view& rest, Transponder& t, std::string& why) {
  // Each pass takes one word. A word without '=' or with an unknown key ends the settings and
  // starts the description; e.g. "down=usb TONE=67 FM voice" gives downlinkMode USB, a tone of 670
  // and the description "FM voice".
  for (;;) {
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) return true;
    std::string key;
    for (char c : word.substr(0, equals))
      key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const std::string_view value = word.substr(equals + 1);
    // A mode value is 1 to 16 letters or digits.
    const bool plain =
        !value.empty() && value.size() <= 16 && std::all_of(value.begin(), value.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c));
        });
    if (key == "DOWN" || key == "UP") {
      if (!plain) {
        why = "bad mode: " + std::string(word);
        return false;
      }
      std::string mode;
      for (char c : value) mode += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      (key == "DOWN" ? t.downlinkMode : t.uplinkMode) = mode;
    } else if (key == "TONE") {
      double hz = 0;
      const auto [last, ec] = std::from_chars(value.data(), value.data() + value.size(), hz);
      // The whole value must parse as a number from 60 to 260 Hz.
      if (ec != std::errc() || last != value.data() + value.size() || hz < 60 || hz > 260) {
        why = "bad CTCSS tone (60..260 Hz): " + std::string(word);
        return false;
      }
      // Rounds to the nearest tenth: 67 gives 670, 71.9 gives 719.
      t.toneTenthsHz = static_cast<int>(hz * 10 + 0.5);
    } else {
      // An unknown key such as NOTE=x therefore stays in the description.
      return true;  // a word of the description
    }
    // Drops the word just used and the blanks after it, so the next pass starts at a word.
    rest.remove_prefix(end);
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  }
}

// A pair of edges: both given, or both "-"; low not above high.
bool CheckPair(const char* link, Hertz low, Hertz high, std::string& why) {
  // Both edges 0 or both non-zero; a single "-" is refused.
  if ((low == 0) != (high == 0)) {
    why = std::string(link) + ": both edges or none";
    return false;
  }
  if (low > high) {
    why = std::string(link) + ": low edge above high edge";
    return false;
  }
  return true;
}

// Checks the fields in file order and stops at the first failure, whose reason is left in `why`.
std::optional<Transponder> ReadLine(std::string_view line, std::string& why) {
  LineFields fields = SplitFields(line);
  if (fields.words.size() < kFixedFields) {
    why =
        "too few fields (catalogue number, uplink low, uplink high, downlink low, downlink "
        "high, mode, inverting, downlink and uplink calibration)";
    return std::nullopt;
  }
  Transponder t;
  const auto catalog = WholeNumber(fields.words[0]);
  // Limited to 999,999,999 so the cast to int below keeps the value.
  if (!catalog || *catalog <= 0 || *catalog > 999'999'999) {
    why = "not a catalogue number: " + std::string(fields.words[0]);
    return std::nullopt;
  }
  t.catalogNumber = static_cast<int>(*catalog);
  // Pointers let one loop fill the four edges from words 1 to 4 in file order.
  Hertz* const edges[4] = {&t.uplinkLow, &t.uplinkHigh, &t.downlinkLow, &t.downlinkHigh};
  for (int k = 0; k < 4; ++k) {
    const auto value = Frequency(fields.words[1 + k], why);
    if (!value) return std::nullopt;
    *edges[k] = *value;
  }
  if (!CheckPair("uplink", t.uplinkLow, t.uplinkHigh, why) ||
      !CheckPair("downlink", t.downlinkLow, t.downlinkHigh, why))
    return std::nullopt;
  // A beacon may lack an uplink, but every line needs a downlink.
  if (t.downlinkLow == 0) {
    why = "no downlink";
    return std::nullopt;
  }
  // The mode word is taken as written, with no check.
  t.mode = std::string(fields.words[5]);
  const auto inverting = YesNo(fields.words[6]);
  if (!inverting) {
    why = "inverting must be yes or no: " + std::string(fields.words[6]);
    return std::nullopt;
  }
  t.inverting = *inverting;
  Hertz* const offsets[2] = {&t.downlinkOffset, &t.uplinkOffset};
  for (int k = 0; k < 2; ++k) {
    const auto value = WholeNumber(fields.words[7 + k]);
    // Offsets may be signed but must lie within plus or minus kLargestCalibration.
    if (!value || *value < -kLargestCalibration || *value > kLargestCalibration) {
      why = "calibration offset not a whole number of Hz within 1 MHz: " +
            std::string(fields.words[7 + k]);
      return std::nullopt;
    }
    *offsets[k] = *value;
  }
  // The radio words come off the front of the rest before what remains becomes the description.
  if (!TakeRadioSettings(fields.rest, t, why)) return std::nullopt;
  t.description = std::string(fields.rest);
  return t;
}

struct TextLine {
  std::string_view content;  // without its end
  std::string_view end;      // "\n", "\r\n" or "" for the last line
};

// Joining each content with its end gives back the text exactly, which keeps other lines byte for
// byte in WithTransponderSaved. A final "\n" yields no empty last line; e.g. "a\r\nb" gives ("a",
// "\r\n") and ("b", "").
std::vector<TextLine> SplitKeepingEnds(std::string_view text) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    std::size_t contentEnd = newline;
    // Only a '\r' directly before the '\n' belongs to the end.
    if (contentEnd > start && text[contentEnd - 1] == '\r') --contentEnd;
    lines.push_back({text.substr(start, contentEnd - start),
                     text.substr(contentEnd, newline + 1 - contentEnd)});
    start = newline + 1;
  }
  return lines;
}

// True for a line of blanks only or one whose first non-blank is '#'.
bool IsCommentOrBlank(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i >= line.size() || line[i] == '#';
}

// 0 is written as "-" so it reads back as no link.
std::string EdgeText(Hertz value) { return value == 0 ? "-" : std::to_string(value); }

}  // namespace

TransponderFile ReadTransponderText(std::string_view text) {
  TransponderFile file;
  // A byte order mark some editors write is no part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<TextLine> lines = SplitKeepingEnds(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i].content;
    if (IsCommentOrBlank(line)) continue;
    std::string why;
    const int number = static_cast<int>(i) + 1;
    if (auto transponder = ReadLine(line, why)) {
      file.transponders.push_back(std::move(*transponder));
      // Kept parallel to transponders: the same index gives the transponder's line.
      file.lines.push_back(number);
    } else {
      file.problems.push_back({number, why});
    }
  }
  return file;
}

std::string FormatTransponderLine(const Transponder& t) {
  char text[160];
  // Columns line up with the header of FormatTransponderFile; an empty mode is written as "-" so
  // the line still has nine words.
  std::snprintf(text, sizeof text, "%-6d %12s %12s %12s %12s %-7s %-3s %6lld %6lld",
                t.catalogNumber, EdgeText(t.uplinkLow).c_str(), EdgeText(t.uplinkHigh).c_str(),
                EdgeText(t.downlinkLow).c_str(), EdgeText(t.downlinkHigh).c_str(),
                t.mode.empty() ? "-" : t.mode.c_str(), t.inverting ? "yes" : "no",
                static_cast<long long>(t.downlinkOffset), static_cast<long long>(t.uplinkOffset));
  std::string line = text;
  if (!t.downlinkMode.empty()) line += "  DOWN=" + t.downlinkMode;
  if (!t.uplinkMode.empty()) line += "  UP=" + t.uplinkMode;
  if (t.toneTenthsHz > 0) {
    char tone[24];
    // Tenths back to Hz with one decimal: 670 gives "TONE=67.0".
    std::snprintf(tone, sizeof tone, "  TONE=%d.%d", t.toneTenthsHz / 10, t.toneTenthsHz % 10);
    line += tone;
  }
  // The description comes last because everything after the radio words reads back as description.
  if (!t.description.empty()) line += "  " + t.description;
  return line;
}

std::string FormatTransponderFile(const std::vector<Transponder>& transponders) {
  std::string text =
      "# TRANSPONDERS.DAT: one transponder or beacon a line, fields separated by blanks:\n"
      "# catalogue number, uplink low and high, downlink low and high (Hz, \"-\" for none),\n"
      "# mode, inverting (yes/no), downlink and uplink calibration (Hz), then optionally\n"
      "# DOWN=<mode> UP=<mode> TONE=<Hz> for the radio, and the description.\n"
      "#NORAD      UP_LOW      UP_HIGH     DOWN_LOW    DOWN_HIGH MODE    INV DL_CAL "
      "UL_CAL  DESCRIPTION\n";
  for (const Transponder& t : transponders) text += FormatTransponderLine(t) + "\n";
  return text;
}

// Compares neither the offsets nor the radio words (modes and tone).
bool SameTransponder(const Transponder& a, const Transponder& b) {
  return a.catalogNumber == b.catalogNumber && a.uplinkLow == b.uplinkLow &&
         a.uplinkHigh == b.uplinkHigh && a.downlinkLow == b.downlinkLow &&
         a.downlinkHigh == b.downlinkHigh && a.mode == b.mode && a.inverting == b.inverting &&
         a.description == b.description;
}

// A line that matches by SameTransponder is rewritten with `changed` whole.
std::string WithTransponderSaved(std::string_view text, const Transponder& changed) {
  const TransponderFile file = ReadTransponderText(text);
  int target = 0;
  Transponder saved = changed;
  for (std::size_t i = 0; i < file.transponders.size(); ++i) {
    if (SameTransponder(file.transponders[i], changed)) {
      target = file.lines[i];
      break;
    }
  }
  // Without such a line, a single line with the same number, links, mode and inversion keeps its
  // own description and radio words and takes only the new offsets; with none or several such
  // lines, `changed` is appended instead.
  if (target == 0) {
    // The line's description (or its radio words) changed since it was read:
    // the one line with the same links takes the calibration, as it now reads.
    const auto sameLinks = [&](const Transponder& t) {
      Transponder a = t, b = changed;
      a.description = b.description = std::string();
      a.downlinkMode = b.downlinkMode = a.uplinkMode = b.uplinkMode = std::string();
      a.toneTenthsHz = b.toneTenthsHz = 0;
      return SameTransponder(a, b);
    };
    const auto count = std::count_if(file.transponders.begin(), file.transponders.end(), sameLinks);
    // The guard count == 1 means no line is taken when none or several match.
    for (std::size_t i = 0; i < file.transponders.size() && count == 1; ++i) {
      if (!sameLinks(file.transponders[i])) continue;
      target = file.lines[i];
      saved = file.transponders[i];
      saved.downlinkOffset = changed.downlinkOffset;
      saved.uplinkOffset = changed.uplinkOffset;
    }
  }
  std::string out;
  const std::vector<TextLine> lines = SplitKeepingEnds(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A target of 0 never matches here, since i + 1 is at least 1.
    if (static_cast<int>(i) + 1 == target) {
      out += FormatTransponderLine(saved);
    } else {
      out += lines[i].content;
    }
    // The old line end is kept, so a CRLF file keeps CRLF on the rewritten line.
    out += lines[i].end;
  }
  if (target == 0) {
    // A last line without an end gets one, so the appended line stands alone; the appended line
    // ends in "\n" whatever the file uses.
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += FormatTransponderLine(changed) + "\n";
  }
  return out;
}

std::vector<Transponder> TranspondersOf(const std::vector<Transponder>& all, int catalogNumber) {
  std::vector<Transponder> found;
  for (const Transponder& t : all)
    if (t.catalogNumber == catalogNumber) found.push_back(t);
  return found;
}

}  // namespace satwatch
