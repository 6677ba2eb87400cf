/*
 * Reads and writes catalogue numbers as five columns of text, in digits or the Alpha-5 form. Both
 * parsers build on LetterValue and Digits, and any character they cannot take gives nothing rather
 * than part of a number.
 */
#include "elements/catalog_number.h"

#include <array>

namespace satwatch {
namespace {

// The letters in order of their values 10..33.
constexpr std::string_view kAlpha5Letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";

std::optional<int> LetterValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::size_t at = kAlpha5Letters.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  // The value is the index plus 10: 'A' at index 0 gives 10, 'Z' at index 23 gives 33.
  return static_cast<int>(at) + 10;
}

std::optional<std::int32_t> Digits(std::string_view text, bool blanksAsZero) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (char c : text) {
    // Blanks count as zeros only where the caller allows it, so the four digits after an Alpha-5
    // letter must be real digits.
    if (c == ' ' && blanksAsZero) c = '0';
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseCatalogColumns(std::string_view columns) {
  if (columns.size() != 5) return std::nullopt;
  if (const auto letter = LetterValue(columns[0])) {
    const auto rest = Digits(columns.substr(1), false);
    if (!rest) return std::nullopt;
    return *letter * 10000 + *rest;
  }
  return Digits(columns, true);
}

std::optional<std::int32_t> ParseCatalogWord(std::string_view word) {
  if (word.size() == 5 && LetterValue(word[0])) return ParseCatalogColumns(word);
  // Any word not in the Alpha-5 form must be one to six plain digits; an empty word gives nothing
  // through Digits.
  if (word.size() > 6) return std::nullopt;
  return Digits(word, false);
}

std::string CatalogColumns(std::int32_t number) {
  // A number out of range is written as "00000".
  if (number < 0 || number > kMaxAlpha5Number) number = 0;
  if (number < 100000) {
    std::string text = std::to_string(number);
    return std::string(5 - text.size(), '0') + text;
  }
  std::string rest = std::to_string(number % 10000);
  // For 100001 the letter index is 10 - 10 = 0, which is 'A', and the rest "1" is padded to
  // "0001", giving "A0001".
  return std::string(1, kAlpha5Letters[static_cast<std::size_t>(number / 10000 - 10)]) +
         std::string(4 - rest.size(), '0') + rest;
}

}  // namespace satwatch
