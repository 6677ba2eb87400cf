/*
 * Translates between code page 437 bytes and Unicode code points, and encodes code points as
 * UTF-8. Bytes below 0x20 take their glyphs from kLow, 0x7F has a fixed glyph, ASCII passes
 * through unchanged, and 0x80..0xFF index kHigh. The reverse lookup searches kHigh only.
 * Cp437ToUtf8 runs the byte-to-glyph lookup and then AppendUtf8 on each byte.
 */
#include "platform/cp437.h"

#include <array>

namespace satwatch {
namespace {

// Indexed by the byte itself for 0x00..0x1F; entry 0 is a blank.
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Entry i is the glyph of byte 0x80 + i, so the table must keep exactly 128 entries in byte order;
// UnicodeToCp437 turns a found index back into that byte.
constexpr std::array<char32_t, 128> kHigh = {
    // 0x80
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 0x90
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00A2',
    U'\u00A3',
    U'\u00A5',
    U'\u20A7',
    U'\u0192',
    // 0xA0
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u2310',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 0xB0
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 0xC0
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 0xD0
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 0xE0
    U'\u03B1',
    U'\u00DF',
    U'\u0393',
    U'\u03C0',
    U'\u03A3',
    U'\u03C3',
    U'\u00B5',
    U'\u03C4',
    U'\u03A6',
    U'\u0398',
    U'\u03A9',
    U'\u03B4',
    U'\u221E',
    U'\u03C6',
    U'\u03B5',
    U'\u2229',
    // 0xF0
    U'\u2261',
    U'\u00B1',
    U'\u2265',
    U'\u2264',
    U'\u2320',
    U'\u2321',
    U'\u00F7',
    U'\u2248',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u207F',
    U'\u00B2',
    U'\u25A0',
    U'\u00A0',
};

}  // namespace

char32_t Cp437ToUnicode(unsigned char ch) {
  if (ch < 0x20) return kLow[ch];
  if (ch == 0x7F) return U'\u2302';
  // Bytes 0x20..0x7E are the same code points in both sets.
  if (ch < 0x80) return ch;
  return kHigh[ch - 0x80];
}

std::optional<unsigned char> UnicodeToCp437(char32_t codePoint) {
  // ASCII gives nullopt rather than itself, so callers handle it before asking. kLow and the glyph
  // of 0x7F are not searched, so their glyphs give nullopt too unless the switch below names them.
  if (codePoint < 0x80) return std::nullopt;
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  // Near forms that keyboards and terminals also produce.
  switch (codePoint) {
    case U'\u03B2':  // Greek beta for sharp s
      return 0xE1;
    case U'\u2218':  // ring operator for the degree sign
      return 0xF8;
    default:
      return std::nullopt;
  }
}

// Picks 1 to 4 bytes by the size of the code point; for U+00E9 the second branch gives 0xC3 (0xC0
// | 0xE9 >> 6) and 0xA9 (0x80 | 0xE9 & 0x3F).
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Each input byte becomes one to three UTF-8 bytes, so the doubled reserve covers ASCII and
  // two-byte glyphs, and three-byte glyphs grow the string past it.
  out.reserve(text.size() * 2);
  for (char ch : text) AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string Capitals(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    // Only a..z change, and toupper's locale is not consulted, so bytes 0x80 and up keep their
    // code page 437 case.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return result;
}

}  // namespace satwatch
