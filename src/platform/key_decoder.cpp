/*
 * Turns the byte stream from a terminal into PC key words and mouse events. Feed appends bytes to
 * pending_ and calls DecodeOne repeatedly; DecodeOne picks by the first byte among Esc forms, CSI
 * through DecodeCsi, SS3, plain ASCII and UTF-8. A sequence cut off at the end of the input
 * reports kIncomplete, and its bytes wait in pending_ for the next Feed, or for Expire when no
 * more arrive. Mouse reports update buttons_, the held-button state carried from report to report,
 * and Reset clears both.
 */
#include "platform/key_decoder.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/key_words.h"

namespace satwatch {
namespace {

constexpr unsigned char kEscByte = 0x1B;
// A sequence longer than this without its final byte is garbage.
constexpr std::size_t kLongestSequence = 64;

// Builds an extended key word with a zero character byte, e.g. Scan(0x48) is 0x4800, keys::kUp.
constexpr KeyWord Scan(unsigned scan) { return static_cast<KeyWord>(scan << 8); }

// xterm modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl).
struct Modifiers {
  bool shift = false, alt = false, ctrl = false;
};
// E.g. parameter 5 gives bits 4, Ctrl only; a parameter of 0 or 1 gives no modifiers.
Modifiers ModifiersFrom(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The PC key words of one extended key: plain, with Ctrl, with Alt.
struct ExtendedKey {
  unsigned plain, ctrl, alt;
};
constexpr ExtendedKey kUpKey{0x48, 0x8D, 0x98}, kDownKey{0x50, 0x91, 0xA0},
    kLeftKey{0x4B, 0x73, 0x9B}, kRightKey{0x4D, 0x74, 0x9D}, kHomeKey{0x47, 0x77, 0x97},
    kEndKey{0x4F, 0x75, 0x9F}, kPgUpKey{0x49, 0x84, 0x99}, kPgDnKey{0x51, 0x76, 0xA1},
    kInsKey{0x52, 0x92, 0xA2}, kDelKey{0x53, 0x93, 0xA3};

// Ctrl takes precedence over Alt, and Shift is ignored.
KeyWord Extended(const ExtendedKey& key, Modifiers m) {
  if (m.ctrl) return Scan(key.ctrl);
  if (m.alt) return Scan(key.alt);
  return Scan(key.plain);
}

// F1..F12 with Shift, Ctrl or Alt as the PC keyboard gives them.
KeyWord FunctionKeyWord(int n, Modifiers m) {
  // F11 and F12 have their own bases, with steps of 2 for Shift, 4 for Ctrl and 6 for Alt.
  if (n >= 11) {
    const unsigned base = n == 11 ? 0x85 : 0x86;
    if (m.alt) return Scan(base + 6);
    if (m.ctrl) return Scan(base + 4);
    if (m.shift) return Scan(base + 2);
    return Scan(base);
  }
  // For F1..F10, n is added to a base for each modifier; n = 1 with none gives 0x3B00, keys::kF1.
  // Alt beats Ctrl, which beats Shift.
  if (m.alt) return Scan(0x67 + n);
  if (m.ctrl) return Scan(0x5D + n);
  if (m.shift) return Scan(0x53 + n);
  return Scan(0x3A + n);
}

KeyWord ControlByteKey(unsigned char b) {
  switch (b) {
    // Both the delete byte and backspace byte give Backspace.
    case 0x7F:
    case 0x08:
      return keys::kBackspace;
    case 0x00:
      return Scan(0x03);  // Ctrl+@ / Ctrl+Space
    default:
      return KeyWordForChar(b);
  }
}

// A key reported by its Unicode code point with modifiers (CSI-u and xterm's
// modifyOtherKeys): nullopt when it has no key word.
std::optional<KeyWord> CodePointKey(int code, Modifiers m) {
  switch (code) {
    case 13:
      // Code 13 is Enter, or Ctrl+Enter with Ctrl held; code 10 is always Ctrl+Enter.
      return m.ctrl ? keys::kCtrlEnter : keys::kEnter;
    case 10:
      return keys::kCtrlEnter;
    case 27:
      return keys::kEsc;
    case 9:
      return m.shift ? Scan(0x0F) : keys::kTab;
    case 8:
    case 127:
      return keys::kBackspace;
    default:
      break;
  }
  if (code < 0x80) {
    if (code < 0x20) return ControlByteKey(static_cast<unsigned char>(code));
    // Ctrl with a letter or one of @..\_ is masked to a control character, e.g. 'a' (0x61) & 0x1F
    // = 1.
    if (m.ctrl && ((code >= 'a' && code <= 'z') || (code >= '@' && code <= '_')))
      return KeyWordForChar(static_cast<unsigned char>(code & 0x1F));
    if (m.ctrl && code == ' ') return Scan(0x03);
    return KeyWordForChar(static_cast<unsigned char>(code));
  }
  // Anything else is looked up in CP437; without a mapping no key is produced.
  if (auto byte = UnicodeToCp437(static_cast<char32_t>(code))) return KeyWordForChar(*byte);
  return std::nullopt;
}

// Parameters of a CSI sequence: numbers separated by ';' (sub-parameters
// after ':' ignored); a missing number is 0.
std::vector<int> Parameters(std::string_view text) {
  // Begins with a single 0, so empty text gives {0} and p[0] always exists; "1;5" gives {1, 5} and
  // "1:2;3" gives {1, 3}.
  std::vector<int> result(1, 0);
  bool inSub = false;
  for (char ch : text) {
    if (ch == ';') {
      result.push_back(0);
      inSub = false;
    } else if (ch == ':') {
      inSub = true;
    } else if (ch >= '0' && ch <= '9' && !inSub) {
      int& value = result.back();
      // Digits stop counting once a value reaches 100000, which keeps the int from overflowing.
      if (value < 100000) value = value * 10 + (ch - '0');
    }
  }
  return result;
}

int ParameterAt(const std::vector<int>& p, std::size_t i, int fallback) {
  // A 0 counts as missing, so an absent modifier parameter falls back.
  return i < p.size() && p[i] != 0 ? p[i] : fallback;
}

std::optional<KeyWord> TildeKey(const std::vector<int>& p) {
  const Modifiers m = ModifiersFrom(ParameterAt(p, 1, 1));
  switch (p[0]) {
    case 1:
    case 7:
      return Extended(kHomeKey, m);
    case 2:
      return Extended(kInsKey, m);
    case 3:
      return Extended(kDelKey, m);
    case 4:
    case 8:
      return Extended(kEndKey, m);
    case 5:
      return Extended(kPgUpKey, m);
    case 6:
      return Extended(kPgDnKey, m);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // Codes 11..15 are F1..F5, 17..21 are F6..F10 and 23..24 are F11..F12; the numbers skipped
      // in between produce nothing.
      return FunctionKeyWord(p[0] - 10, m);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKeyWord(p[0] - 11, m);
    case 23:
    case 24:
      return FunctionKeyWord(p[0] - 12, m);
    case 27:  // xterm modifyOtherKeys: CSI 27 ; modifiers ; code ~
      // The code point comes from the third parameter, the modifiers from the second.
      return CodePointKey(ParameterAt(p, 2, 0), m);
    default:
      return std::nullopt;
  }
}

// Final letters shared by CSI and SS3: arrows, Home/End, F1-F4, keypad Enter.
std::optional<KeyWord> LetterKey(char final, Modifiers m) {
  switch (final) {
    case 'A':
      return Extended(kUpKey, m);
    case 'B':
      return Extended(kDownKey, m);
    case 'C':
      return Extended(kRightKey, m);
    case 'D':
      return Extended(kLeftKey, m);
    case 'H':
      return Extended(kHomeKey, m);
    case 'F':
      return Extended(kEndKey, m);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // P..S are F1..F4.
      return FunctionKeyWord(final - 'P' + 1, m);
    case 'M':
      return keys::kEnter;
    default:
      return std::nullopt;
  }
}

void Emit(std::optional<KeyWord> key, std::vector<TerminalEvent>& out) {
  if (key) out.push_back(KeyEvent(*key));
}

}  // namespace

// Keys print in hex; mouse events print their buttons and cell.
void PrintTo(const TerminalEvent& event, std::ostream* os) {
  if (event.kind == TerminalEvent::Kind::kKey) {
    *os << "key " << std::hex << event.key << std::dec;
  } else {
    *os << "mouse buttons " << event.buttons << " at " << event.column << "," << event.row;
  }
}

// A kIncomplete result stops the loop and keeps the rest; e.g. feeding "\x1b[" keeps both bytes,
// and a later "A" completes the Up key.
std::vector<TerminalEvent> KeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  std::vector<TerminalEvent> out;
  std::size_t start = 0;
  while (start < pending_.size()) {
    std::size_t used = 0;
    if (DecodeOne(std::string_view(pending_).substr(start), used, out) == Step::kIncomplete) break;
    start += used;
  }
  // Consumed bytes are erased once, after the loop, instead of after each event.
  pending_.erase(0, start);
  return out;
}

// Used when no more bytes arrive: a waiting Esc becomes the Esc key and each following ASCII byte
// its own key, while other pending bytes, such as a cut-off UTF-8 character, are dropped.
std::vector<TerminalEvent> KeyDecoder::Expire() {
  std::vector<TerminalEvent> out;
  if (!pending_.empty() && static_cast<unsigned char>(pending_[0]) == kEscByte) {
    out.push_back(KeyEvent(keys::kEsc));
    for (std::size_t i = 1; i < pending_.size(); ++i) {
      const auto b = static_cast<unsigned char>(pending_[i]);
      if (b < 0x80) out.push_back(KeyEvent(ControlByteKey(b)));
    }
  }
  pending_.clear();
  return out;
}

void KeyDecoder::Reset() {
  pending_.clear();
  // Held buttons are forgotten along with the pending bytes.
  buttons_ = 0;
}

KeyDecoder::Step KeyDecoder::DecodeOne(std::string_view s, std::size_t& used,
                                       std::vector<TerminalEvent>& out) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (b == kEscByte) {
    // A lone Esc could begin a sequence, so it waits for more bytes or for Expire.
    if (s.size() < 2) return Step::kIncomplete;
    if (s[1] == '[') return DecodeCsi(s, used, out);
    if (s[1] == 'O') {
      if (s.size() < 3) return Step::kIncomplete;
      // SS3 keys carry no modifiers; an unknown third byte consumes all three bytes with no event.
      Emit(LetterKey(s[2], {}), out);
      used = 3;
      return Step::kDone;
    }
    // Esc followed by anything else: the Esc key, then that on its own.
    out.push_back(KeyEvent(keys::kEsc));
    // Only the Esc is consumed; the next byte is decoded on its own in the following step.
    used = 1;
    return Step::kDone;
  }
  if (b < 0x80) {
    // Control bytes and 0x7F go through ControlByteKey; printable ASCII maps directly.
    out.push_back(KeyEvent(b < 0x20 || b == 0x7F ? ControlByteKey(b) : KeyWordForChar(b)));
    used = 1;
    return Step::kDone;
  }
  return DecodeUtf8(s, used, out);
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(std::string_view s, std::size_t& used,
                                        std::vector<TerminalEvent>& out) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  // The lead byte's high bits give the length; a continuation byte or 0xF8 and up as lead leaves
  // length 0, which is invalid.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  }
  bool valid = length != 0;
  for (std::size_t i = 1; valid && i < length; ++i) {
    // Waits for more input only while every byte so far is a proper continuation byte.
    if (i >= s.size()) return Step::kIncomplete;
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) {
      valid = false;
    } else {
      cp = (cp << 6) | (c & 0x3F);
    }
  }
  if (!valid) {
    // Not UTF-8: a terminal sending 8-bit Latin-1.
    cp = lead;
    length = 1;
  }
  used = length;
  // Characters without a CP437 mapping are consumed without an event.
  if (auto byte = UnicodeToCp437(cp)) out.push_back(KeyEvent(KeyWordForChar(*byte)));
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::string_view s, std::size_t& used,
                                       std::vector<TerminalEvent>& out) {
  // s starts with ESC [.
  if (s.size() < 3) return Step::kIncomplete;
  if (s[2] == 'M') {  // X10 mouse: ESC [ M b x y, each byte + 32
    if (s.size() < 6) return Step::kIncomplete;
    // The X10 button byte is offset by 32 and the coordinates by 33, so the coordinate byte 33
    // becomes column 0. Low bits 3 without the motion bit mean a release.
    const int code = static_cast<unsigned char>(s[3]) - 32;
    MouseReport(code, static_cast<unsigned char>(s[4]) - 33, static_cast<unsigned char>(s[5]) - 33,
                (code & 3) == 3 && (code & 32) == 0, out);
    used = 6;
    return Step::kDone;
  }
  if (s[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (s.size() < 4) return Step::kIncomplete;
    // The four bytes are consumed even when the letter is outside A..E.
    if (s[3] >= 'A' && s[3] <= 'E') out.push_back(KeyEvent(keys::FunctionKey(s[3] - 'A' + 1)));
    used = 4;
    return Step::kDone;
  }
  std::size_t i = 2;
  // Parameter and intermediate bytes 0x20..0x3F run up to a final byte 0x40..0x7E.
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x40 && c <= 0x7E) break;  // final byte
    if (c < 0x20 || c > 0x3F || i >= kLongestSequence) {
      // The offending byte stays in the input and is decoded on its own next.
      used = i;  // broken off: drop what came so far
      return Step::kDone;
    }
    ++i;
  }
  if (i >= s.size()) return Step::kIncomplete;
  used = i + 1;
  const char final = s[i];
  const std::string_view body = s.substr(2, i - 2);
  // SGR coordinates are 1-based and are made 0-based; a final 'm' means release.
  if (!body.empty() && body[0] == '<') {  // SGR mouse: CSI < b ; x ; y M/m
    if (final != 'M' && final != 'm') return Step::kDone;
    const std::vector<int> p = Parameters(body.substr(1));
    if (p.size() >= 3) MouseReport(p[0], p[1] - 1, p[2] - 1, final == 'm', out);
    return Step::kDone;
  }
  // Bodies opening with '<' through '?' other than the SGR form are consumed without an event.
  if (!body.empty() && (body[0] < '0' || body[0] > ';')) return Step::kDone;  // private forms
  const std::vector<int> p = Parameters(body);
  switch (final) {
    case '~':
      Emit(TildeKey(p), out);
      break;
    case 'u':
      // CSI u: the first parameter is the code point, the second the modifiers.
      Emit(CodePointKey(p[0], ModifiersFrom(ParameterAt(p, 1, 1))), out);
      break;
    case 'Z':
      out.push_back(KeyEvent(Scan(0x0F)));  // Shift+Tab
      break;
    case 'M':  // keypad Enter only in SS3 form
      break;
    default:
      // E.g. ESC [1;5A gives p = {1, 5}, so Ctrl, and Up's Ctrl word Scan(0x8D).
      Emit(LetterKey(final, ModifiersFrom(ParameterAt(p, 1, 1))), out);
      break;
  }
  return Step::kDone;
}

void KeyDecoder::MouseReport(int code, int column, int row, bool release,
                             std::vector<TerminalEvent>& out) {
  // Negative positions, as from a zero SGR coordinate, are clamped to 0.
  if (column < 0) column = 0;
  if (row < 0) row = 0;
  const int button = code & 3;
  const bool motion = (code & 32) != 0;
  const bool wheel = (code & 64) != 0;
  const bool extra = (code & 128) != 0;  // buttons 8..11
  // Button numbers 0, 1 and 2 map to left, middle and right.
  constexpr int kBits[3] = {kMouseLeft, kMouseMiddle, kMouseRight};
  // Wheel and extra-button reports leave buttons_ alone but still emit an event.
  if (!wheel && !extra) {
    if (motion) {
      // A motion report names the button held (3: none), which also mends a
      // release the terminal never reported.
      buttons_ = button == 3 ? 0 : (buttons_ | kBits[button]);
    } else if (button == 3) {
      buttons_ = 0;  // X10 release: which button is not said
    } else if (release) {
      buttons_ &= ~kBits[button];
    } else {
      buttons_ |= kBits[button];
    }
  }
  // Every report emits the current button state at its cell.
  out.push_back(MouseEvent(buttons_, column, row));
}

}  // namespace satwatch
