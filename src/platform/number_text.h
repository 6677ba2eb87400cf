#pragma once
// Numbers from text, as the data files and the forms write them. Both
// conversions are independent of the host's locale.
//
// Real: leading blanks, optional sign, digits with an optional fraction (at
// least one digit), optional exponent E/e; nothing may follow.
// Integer: leading blanks, optional sign, decimal digits or '$' and
// hexadecimal digits, nothing may follow, and the value within [min, max].

#include <cstdint>
#include <optional>
#include <string_view>

namespace satwatch {

std::optional<long double> ParseRealText(std::string_view text);
std::optional<std::int32_t> ParseIntegerText(std::string_view text, std::int32_t min = -32768,
                                             std::int32_t max = 32767);

}  // namespace satwatch
