/*
 * Copies text, replacing each control byte and DEL with a backslash, x and two lower-case hex
 * digits; every other byte, including those above 0x7f, passes unchanged.
 */
#include "platform/printable_text.h"

namespace satwatch {

std::string PrintableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      // For example, ESC (0x1b) becomes \x1b.
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace satwatch
