#pragma once
// Code page 437, the character set of the program's texts, and Unicode, the
// character set of the terminal.

#include <optional>
#include <string>
#include <string_view>

namespace satwatch {

// The glyph of a code page 437 byte, including the pictures of 0x00..0x1F
// and 0x7F (0x00 shows as a blank).
char32_t Cp437ToUnicode(unsigned char ch);
// The code page 437 byte (0x80..0xFF) showing a character outside ASCII, or
// nullopt when code page 437 has none.
std::optional<unsigned char> UnicodeToCp437(char32_t codePoint);

// UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);
// A code page 437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// The text with its ASCII letters in capitals; other bytes stay as they are.
std::string Capitals(std::string_view text);

}  // namespace satwatch
