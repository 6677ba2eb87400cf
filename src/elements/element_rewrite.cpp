/*
 * Rewrites an element text with fresh sets, telling OMM JSON or CSV apart by content and handing
 * those to the OMM rewriter, all other texts to a line-based one. The line rewriter splits the
 * text into lines and builds a map from line index to new content. A two-line set gets both of its
 * lines replaced; a verbose entry gets the value swapped on each of its key lines. It then copies
 * the text line by line, keeping every original line end. Appended sets go in as name line plus
 * two lines. `records` must come from reading this same text, because its line indices are used as
 * they stand.
 */
#include "elements/element_rewrite.h"

#include <map>

#include "elements/element_format.h"
#include "elements/omm_text.h"
#include "platform/cp437.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

// The two lines of a fresh set: as they came, or written from its elements.
std::pair<std::string, std::string> TwoLinesOf(const ElementRecord& fresh) {
  // A two-line set is passed on exactly as read, so its own columns stay; any other notation is
  // formatted from its elements plus the two-line extras.
  if (fresh.notation == Notation::kTwoLine) return {fresh.line1, fresh.line2};
  return FormatTwoLineSet(fresh.set, fresh.extras);
}

// A verbose key line with its value replaced; the key, the text around the
// value (units) and the letters' case stay.
std::string ReplacedVerboseValue(std::string_view line, std::string_view value) {
  // Example: "MEAN MOTION: 15.5 rev/day" keeps "MEAN MOTION: ", swaps "15.5" (the run up to the
  // next blank) for the value and keeps " rev/day".
  std::size_t at = line.find(':');
  // A line without a colon is returned unchanged.
  if (at == std::string_view::npos) return std::string(line);
  ++at;
  while (at < line.size() && (line[at] == ' ' || line[at] == '=')) ++at;
  std::size_t end = line.find(' ', at);
  if (end == std::string_view::npos) end = line.size();
  std::string out(line.substr(0, at));
  // A key line that stops at its colon gets a blank after the colon, so "KEY:" becomes "KEY:
  // value" and not "KEY:value".
  if (at == line.size() && (out.empty() || out.back() == ':')) out += ' ';
  return out + std::string(value) + std::string(line.substr(end));
}

// The first line end the text uses, for the appended lines; a text with no line end at all (one
// line, or empty) gets LF.
std::string LineEndOf(std::string_view text, const std::vector<TextLine>& lines) {
  for (const TextLine& line : lines)
    if (line.next > line.end) return std::string(text.substr(line.end, line.next - line.end));
  return "\n";
}

std::string LineTextRewrite(std::string_view text, const std::vector<ElementRecord>& records,
                            const std::vector<SetReplacement>& replacements,
                            const std::vector<const ElementRecord*>& added) {
  const std::vector<TextLine> lines = LinesOf(text);
  std::map<std::size_t, std::string> newLines;
  for (const SetReplacement& r : replacements) {
    const ElementRecord& old = records[r.record];
    if (old.notation == Notation::kTwoLine) {
      const auto [line1, line2] = TwoLinesOf(*r.fresh);
      newLines[old.line1Index] = line1;
      if (old.line1Index + 1 < lines.size()) newLines[old.line1Index + 1] = line2;
    } else {
      for (const auto& [key, index] : old.keyLines) {
        if (key == "CATALOG NUMBER") continue;  // the number it was found by
        const std::string value = VerboseValue(r.fresh->set, key);
        // A key the fresh set gives no value for leaves its line as it was.
        if (value.empty()) continue;
        const TextLine& l = lines[index];
        newLines[index] = ReplacedVerboseValue(text.substr(l.begin, l.end - l.begin), value);
      }
    }
  }
  // Appended sets go before the end mark, which ends the reading.
  std::size_t insertAt = lines.size();
  // Only the first END or ENDE line counts; it is compared trimmed and in capitals, so " end "
  // matches too.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string content =
        Capitals(Trimmed(text.substr(lines[i].begin, lines[i].end - lines[i].begin)));
    if (content == "END" || content == "ENDE") {
      insertAt = i;
      break;
    }
  }
  const std::string lineEnd = LineEndOf(text, lines);
  std::string addedText;
  for (const ElementRecord* fresh : added) {
    const auto [line1, line2] = TwoLinesOf(*fresh);
    // A set without a name line is headed by its unpadded name.
    addedText += (fresh->nameLine.empty() ? fresh->set.name : fresh->nameLine) + lineEnd + line1 +
                 lineEnd + line2 + lineEnd;
  }

  std::string out;
  out.reserve(text.size() + addedText.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == insertAt) out += addedText;
    const TextLine& l = lines[i];
    const auto replaced = newLines.find(i);
    // A replaced line takes the new content, but the line end that follows is always the original
    // one.
    out += replaced != newLines.end() ? replaced->second
                                      : std::string(text.substr(l.begin, l.end - l.begin));
    if (l.next > l.end) {
      out += text.substr(l.end, l.next - l.end);
    } else if (i + 1 == lines.size() && insertAt == lines.size() && !addedText.empty()) {
      out += lineEnd;  // the last line had no end; the appended sets need one
    }
  }
  // Without an end mark the appended sets follow the whole text.
  if (insertAt == lines.size()) out += addedText;
  return out;
}

}  // namespace

std::string RewriteElementText(std::string_view text, const std::vector<ElementRecord>& records,
                               const std::vector<SetReplacement>& replacements,
                               const std::vector<const ElementRecord*>& added) {
  if (LooksLikeOmmJson(text) || LooksLikeOmmCsv(text))
    return OmmTextRewrite(text, records, replacements, added);
  return LineTextRewrite(text, records, replacements, added);
}

}  // namespace satwatch
