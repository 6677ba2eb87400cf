#include "elements/element_import.h"

#include <vector>

#include "elements/element_parsers.h"

namespace satwatch {
namespace {

constexpr std::size_t kLineColumns = 80;

char Capital(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

std::string Capitals(std::string_view line) {
  std::string text(line.substr(0, kLineColumns));
  for (char& ch : text) ch = Capital(ch);
  return text;
}

}  // namespace

bool NameLineMatches(std::string_view line, std::string_view name) {
  for (std::size_t k = 0; k < name.size(); ++k) {
    const char wanted = Capital(name[k]);
    const char have = k < line.size() ? Capital(line[k]) : ' ';
    if (wanted != ' ' && wanted != have) return false;
  }
  return true;
}

ImportPair FindImportPair(std::string_view fileText, std::string_view name, bool checksumEnabled) {
  const std::vector<std::string> lines = Files::SplitLines(fileText);
  ImportPair pair;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!NameLineMatches(Capitals(lines[i]), name)) continue;
    const auto next = [&](std::size_t k) {
      return k < lines.size() ? lines[k].substr(0, kTwoLineLength) : std::string();
    };
    pair.line1 = next(i + 1);
    pair.line2 = next(i + 2);
    pair.result = TwoLineSetOk(pair.line1, pair.line2, checksumEnabled) ? ImportFind::kFound
                                                                        : ImportFind::kBadPair;
    return pair;
  }
  return pair;
}

std::string RewriteElementFile(std::string_view elementText, std::string_view name,
                               std::string_view line1, std::string_view line2) {
  const std::size_t firstEnd = elementText.find('\n');
  const std::string lineEnd =
      firstEnd != std::string_view::npos && firstEnd > 0 && elementText[firstEnd - 1] == '\r'
          ? "\r\n"
          : "\n";
  const std::vector<std::string> lines = Files::SplitLines(elementText);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Capitals(lines[i]);
    text += line + lineEnd;
    if (NameLineMatches(line, name)) {
      text += std::string(line1) + lineEnd + std::string(line2) + lineEnd;
      i += 2;  // the old pair
    }
  }
  return text;
}

bool ReplaceElementFile(const Files& files, std::string_view oldText, std::string_view newText) {
  return files.WriteAtomically("ELEMENTE.OLD", oldText) &&
         files.WriteAtomically("ELEMENTE.DAT", newText);
}

}  // namespace satwatch
