#pragma once
// Catalogue numbers in the five columns of a two-line set. Numbers up to
// 99999 are written as digits; from 100000 to 339999 the first digit pair
// becomes one letter (the Alpha-5 form): A = 10 ... Z = 33, I and O left out
// so that they cannot be taken for 1 and 0 ("A0001" is 100001).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace satwatch {

inline constexpr std::int32_t kMaxAlpha5Number = 339999;

// Five columns as a catalogue number: digits (blanks read as '0', as the
// other fields of the set), or a letter and four digits. Lower-case letters
// count as capitals; I, O and anything else give nothing.
std::optional<std::int32_t> ParseCatalogColumns(std::string_view columns);

// A word naming a catalogue number: up to six digits ("100001") or the
// Alpha-5 form ("A0001"); nothing for any other word.
std::optional<std::int32_t> ParseCatalogWord(std::string_view word);

// The five columns for 0..339999: zero-padded digits below 100000, the
// Alpha-5 form above.
std::string CatalogColumns(std::int32_t number);

}  // namespace satwatch
