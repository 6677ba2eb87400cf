#pragma once
// The one reading of a JSON string that the JSON readers share: escapes
// resolved, a \u pair of surrogates taken as one character and a lone
// surrogate as U+FFFD, the characters written as UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace satwatch {

// Reads the string whose opening quote stands at `at`, appending its
// characters to `out`. On success `at` stands behind the closing quote and
// the result is empty; otherwise it is the reason ("bad escape", "string
// without its closing quote") and `at` stands where reading stopped.
std::string ReadJsonString(std::string_view text, std::size_t& at, std::string& out);

// The code point as UTF-8.
void AppendUtf8(std::string& out, unsigned code);

}  // namespace satwatch
