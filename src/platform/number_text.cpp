/*
 * Parses numbers by checking every character after the leading blanks against the grammar first.
 * ParseRealText rebuilds a normalized string (no '+' sign, 'e' for the exponent) and hands it to
 * from_chars. ParseIntegerText builds its value itself, digit by digit. The formatting and
 * trimming helpers stand apart from the parsers.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace satwatch {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string_view SkipLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<long double> ParseRealText(std::string_view text) {
  text = SkipLeadingBlanks(text);
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  // Digits are counted across both the whole part and the fraction, so ".5" and "5." pass but a
  // lone "." or sign does not.
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    int exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) number += text[i++], ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  long double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A huge exponent such as 1e99999 fails here through the error code, not as a value.
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseIntegerText(std::string_view text, std::int32_t min,
                                             std::int32_t max) {
  text = SkipLeadingBlanks(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  // A lone sign or '$' has no digits and fails; "-$FF" gives -255.
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
    // The cap at 2^40 keeps the long long from overflowing on long digit strings while staying
    // above every int32 value, so the range check below still decides.
    if (value > (1LL << 40)) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < min || value > max) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string Fixed(long double value, int width, int decimals) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%*.*Lf", width, decimals, value);
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof text) return text;
  // Wider than the buffer (a huge value or width): format into a string of its own size.
  std::string wide(static_cast<std::size_t>(length < 0 ? 0 : length), ' ');
  if (length > 0) std::snprintf(wide.data(), wide.size() + 1, "%*.*Lf", width, decimals, value);
  return wide;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Truncating division, made one smaller when there is a remainder and the signs differ:
  // FloorDiv(-7, 2) is -3 - 1 = -4, while FloorDiv(7, 2) stays 3.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view TrimmedEnd(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace satwatch
