#include "platform/json_string.h"

namespace satwatch {

// Chooses 1 to 4 bytes by size, e.g. 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

namespace {

// Four hex digits at `at` into code; the reason when they are not.
std::string Hex4(std::string_view text, std::size_t& at, unsigned& code) {
  // Checked before reading, so a short escape leaves `at` unmoved.
  if (at + 4 > text.size()) return "short \\u escape";
  code = 0;
  // Each digit shifts code left four bits, e.g. "00e9" yields 0xE9; a bad digit returns with `at`
  // just past it.
  for (int k = 0; k < 4; ++k) {
    const char h = text[at++];
    code <<= 4;
    if (h >= '0' && h <= '9')
      code |= static_cast<unsigned>(h - '0');
    else if (h >= 'a' && h <= 'f')
      code |= static_cast<unsigned>(h - 'a' + 10);
    else if (h >= 'A' && h <= 'F')
      code |= static_cast<unsigned>(h - 'A' + 10);
    else
      return "bad \\u escape";
  }
  return {};
}

// A \u escape whose four digits start at `at`, with the low half of a
// surrogate pair when one follows.
std::string UnicodeEscape(std::string_view text, std::size_t& at, std::string& out) {
  unsigned code = 0;
  if (std::string why = Hex4(text, at, code); !why.empty()) return why;
  if (code >= 0xD800 && code < 0xDC00 && text.substr(at, 2) == "\\u") {
    at += 2;
    unsigned low = 0;
    if (std::string why = Hex4(text, at, low); !why.empty()) return why;
    // When the second escape is no low surrogate, the pair still becomes a single U+FFFD and both
    // escapes are consumed.
    code =
        low >= 0xDC00 && low < 0xE000 ? 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
  } else if (code >= 0xD800 && code < 0xE000) {
    code = 0xFFFD;
  }
  AppendUtf8(out, code);
  return {};
}

}  // namespace

std::string ReadJsonString(std::string_view text, std::size_t& at, std::string& out) {
  // The caller must have `at` on the quote; it is skipped unchecked.
  ++at;  // the opening quote
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      ++at;
      return {};
    }
    // Raw bytes below 0x20 are refused with `at` still on them; bytes from 0x80 up are copied
    // unchanged.
    if (static_cast<unsigned char>(c) < 0x20) return "control character in a string";
    ++at;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last byte falls through to the missing closing quote reason.
    if (at >= text.size()) break;
    const char e = text[at++];
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out += e;
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u':
        if (std::string why = UnicodeEscape(text, at, out); !why.empty()) return why;
        break;
      default:
        return "bad escape";
    }
  }
  return "string without its closing quote";
}

}  // namespace satwatch
