#pragma once
// Numbers from text, as the data files and the forms write them (both
// conversions independent of the host's locale), and the few small text and
// number helpers every layer shares.
//
// Real: leading blanks, optional sign, digits with an optional fraction (at
// least one digit), optional exponent E/e; nothing may follow.
// Integer: leading blanks, optional sign, decimal digits or '$' and
// hexadecimal digits, nothing may follow, and the value within [min, max].

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace satwatch {

std::optional<long double> ParseRealText(std::string_view text);
std::optional<std::int32_t> ParseIntegerText(std::string_view text, std::int32_t min = -32768,
                                             std::int32_t max = 32767);

// The number with `decimals` fixed decimals, right-aligned in at least `width`
// characters (printf's "%*.*Lf").
std::string Fixed(long double value, int width, int decimals);

// a / b rounded toward minus infinity (b != 0).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

// The text without blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);
// The text without the blanks at its end (names padded to a fixed width).
std::string_view TrimmedEnd(std::string_view text);

}  // namespace satwatch
