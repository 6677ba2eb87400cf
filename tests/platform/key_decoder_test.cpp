/*
 * Checks how terminal bytes become key and mouse events. KeyDecoder takes bytes in any chunks
 * through Feed and holds an unfinished sequence as pending; Expire, called once the escape delay
 * has passed, turns what is pending into keys or drops it. MouseTracker turns the decoder's
 * zero-based cell events into pixel positions and mickey counts relative to where the screen is
 * shown. The Cp437 helpers map between code page 437 bytes and Unicode. Whole event vectors are
 * compared, so both order and count matter.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/mouse_tracker.h"

namespace satwatch {
namespace {

using Events = std::vector<TerminalEvent>;

// Builds the word for a key without a character: the scan code goes in the high byte and the low
// byte stays zero, so Ext(0x0F) is 0x0F00.
KeyWord Ext(unsigned scan) { return static_cast<KeyWord>(scan << 8); }

// Feeds everything and lets a trailing Esc expire, as the terminal input does
// after the escape delay.
Events DecodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  Events events = decoder.Feed(bytes);
  // Without Expire, a trailing lone Esc or an unfinished sequence stays pending and yields
  // nothing, and cases such as "lone esc" would see no key.
  const Events tail = decoder.Expire();
  events.insert(events.end(), tail.begin(), tail.end());
  return events;
}

TEST(KeyDecoder, KeysFromTerminalBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<KeyWord> keys;
  };
  // Modifiers other than Ctrl are dropped from cursor keys. UTF-8 with no code page 437 form is
  // dropped, and sequences nobody asked for are swallowed so the following key survives. In the
  // broken sequence, the second Esc abandons the unfinished "[1;" and only Up comes out.
  const Case cases[] = {
      // Plain characters and control characters.
      {"letters", "aZ5 ", {0x1E61, 0x2C5A, 0x0635, 0x3920}},
      {"enter", "\r", {keys::kEnter}},
      {"ctrl j is line feed", "\n", {keys::kCtrlEnter}},
      {"backspace del", "\x7f", {keys::kBackspace}},
      {"backspace bs", "\x08", {keys::kBackspace}},
      {"tab", "\t", {keys::kTab}},
      {"shift tab", "\x1b[Z", {Ext(0x0F)}},
      {"ctrl s q c z y", "\x13\x11\x03\x1a\x19", {0x1F13, 0x1011, 0x2E03, 0x2C1A, 0x1519}},
      {"ctrl a", "\x01", {0x1E01}},
      {"lone esc", "\x1b", {keys::kEsc}},
      {"esc esc", "\x1b\x1b", {keys::kEsc, keys::kEsc}},
      {"esc then letter", "\x1bn", {keys::kEsc, 0x316E}},
      // Cursor keys, CSI and SS3 forms.
      {"arrows csi",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
      {"arrows ss3",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
      {"home end", "\x1b[H\x1b[F\x1bOH\x1bOF", {keys::kHome, keys::kEnd, keys::kHome, keys::kEnd}},
      {"home end tilde",
       "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {keys::kHome, keys::kEnd, keys::kHome, keys::kEnd}},
      {"ins del pgup pgdn",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {keys::kIns, keys::kDel, keys::kPgUp, keys::kPgDn}},
      {"ctrl left right", "\x1b[1;5D\x1b[1;5C", {keys::kCtrlLeft, keys::kCtrlRight}},
      {"ctrl up down", "\x1b[1;5A\x1b[1;5B", {Ext(0x8D), Ext(0x91)}},
      {"ctrl pgup pgdn", "\x1b[5;5~\x1b[6;5~", {keys::kCtrlPgUp, keys::kCtrlPgDn}},
      {"ctrl home end", "\x1b[1;5H\x1b[1;5F", {keys::kCtrlHome, keys::kCtrlEnd}},
      {"ctrl home end tilde", "\x1b[1;5~\x1b[4;5~", {keys::kCtrlHome, keys::kCtrlEnd}},
      {"shift arrow is arrow", "\x1b[1;2A", {keys::kUp}},
      {"alt ctrl arrow is ctrl", "\x1b[1;7D", {keys::kCtrlLeft}},
      // Function keys.
      {"f1-f4 ss3",
       "\x1bOP\x1bOQ\x1bOR\x1bOS",
       {keys::kF1, keys::FunctionKey(2), keys::FunctionKey(3), keys::FunctionKey(4)}},
      {"f1-f5 vt",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {keys::kF1, keys::FunctionKey(2), keys::FunctionKey(3), keys::FunctionKey(4),
        keys::FunctionKey(5)}},
      {"f6-f10",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {keys::FunctionKey(6), keys::FunctionKey(7), keys::FunctionKey(8), keys::FunctionKey(9),
        keys::FunctionKey(10)}},
      {"f5 is 0 then 3Fh", "\x1b[15~", {0x3F00}},
      {"linux console f1 f5", "\x1b[[A\x1b[[E", {keys::kF1, keys::FunctionKey(5)}},
      {"shift ctrl alt f1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {Ext(0x54), Ext(0x5E), Ext(0x68)}},
      {"f11 f12", "\x1b[23~\x1b[24~", {Ext(0x85), Ext(0x86)}},
      // Ctrl+Enter where the terminal reports it.
      {"ctrl enter csi u", "\x1b[13;5u", {keys::kCtrlEnter}},
      {"ctrl enter modify other keys", "\x1b[27;5;13~", {keys::kCtrlEnter}},
      {"enter csi u", "\x1b[13u", {keys::kEnter}},
      {"ctrl s csi u", "\x1b[115;5u", {0x1F13}},
      // UTF-8 text becomes code page 437.
      {"umlauts", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", {0x2884, 0x2794, 0x1A81, 0x0CE1}},
      {"capital umlauts", "\xc3\x84\xc3\x96\xc3\x9c", {0x288E, 0x2799, 0x1A9A}},
      {"degree sign", "\xc2\xb0", {0x00F8}},
      {"no cp437 form dropped",
       "\xe2\x82\xac"
       "a",
       {0x1E61}},
      {"latin-1 byte",
       "\xe4"
       "a",
       {0x2884, 0x1E61}},
      // Sequences nobody asked for are swallowed whole.
      {"focus report", "\x1b[I\x1b[Ox", {0x2D78}},
      {"device attributes",
       "\x1b[?62;c"
       "b",
       {0x3062}},
      {"broken sequence", "\x1b[1;\x1b[A", {keys::kUp}},
  };
  for (const Case& c : cases) {
    Events expected;
    // Every expected key word is wrapped as a key event, so a stray mouse event or extra key fails
    // the comparison.
    for (KeyWord k : c.keys) expected.push_back(KeyEvent(k));
    EXPECT_EQ(DecodeAll(c.bytes), expected) << c.name;
  }
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
  // Every split point of a sequence must give the same key.
  const std::string sequences[] = {"\x1b[1;5C", "\x1b[<0;10;5M", "\xc3\xa4", "\x1bOP",
                                   "\x1b[27;5;13~"};
  for (const std::string& bytes : sequences) {
    const Events whole = DecodeAll(bytes);
    ASSERT_EQ(whole.size(), 1u);
    // Splits run from 1 to size - 1, so both parts are non-empty: for the two-byte "\xc3\xa4", the
    // only split is after the lead byte.
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      KeyDecoder decoder;
      Events events = decoder.Feed(bytes.substr(0, split));
      // The first part alone must give nothing yet and leave bytes pending, and the second part
      // must finish the event with nothing left over.
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(decoder.HasPending());
      events = decoder.Feed(bytes.substr(split));
      EXPECT_EQ(events, whole) << "split at " << split;
      EXPECT_FALSE(decoder.HasPending());
    }
  }
}

TEST(KeyDecoder, EscWaitsForTheTimeout) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_TRUE(decoder.HasPending());
  EXPECT_EQ(decoder.Expire(), (Events{KeyEvent(keys::kEsc)}));
  EXPECT_FALSE(decoder.HasPending());
  // Esc and '[' typed slowly: both keys.
  EXPECT_TRUE(decoder.Feed("\x1b[").empty());
  // Esc followed by '[' that never completes expires as two separate keys rather than being
  // swallowed as a sequence.
  EXPECT_EQ(decoder.Expire(), (Events{KeyEvent(keys::kEsc), KeyEvent(0x1A5B)}));
  // An incomplete UTF-8 character is dropped.
  EXPECT_TRUE(decoder.Feed("\xc3").empty());
  EXPECT_TRUE(decoder.Expire().empty());
}

TEST(KeyDecoder, SgrMouseReports) {
  struct Case {
    const char* name;
    std::string bytes;
    Events events;
  };
  // SGR reports count columns and rows from 1 and events from 0, so "<0;10;5M" gives (9, 4). 'M'
  // is a press and 'm' a release, and releasing the left button while the right one is held leaves
  // only the right one. The X10 form builds its button byte from 32 and each coordinate byte from
  // 33 plus the zero-based cell.
  const Case cases[] = {
      {"left press release",
       "\x1b[<0;10;5M\x1b[<0;10;5m",
       {MouseEvent(kMouseLeft, 9, 4), MouseEvent(0, 9, 4)}},
      {"right press", "\x1b[<2;1;1M", {MouseEvent(kMouseRight, 0, 0)}},
      {"middle press", "\x1b[<1;3;2M", {MouseEvent(kMouseMiddle, 2, 1)}},
      {"left and right together",
       "\x1b[<0;5;5M\x1b[<2;5;5M\x1b[<0;5;5m",
       {MouseEvent(kMouseLeft, 4, 4), MouseEvent(kMouseLeft | kMouseRight, 4, 4),
        MouseEvent(kMouseRight, 4, 4)}},
      {"motion without button", "\x1b[<35;20;8M", {MouseEvent(0, 19, 7)}},
      {"drag with left", "\x1b[<32;21;8M", {MouseEvent(kMouseLeft, 20, 7)}},
      {"motion mends a lost release",
       "\x1b[<0;5;5M\x1b[<35;6;5M",
       {MouseEvent(kMouseLeft, 4, 4), MouseEvent(0, 5, 4)}},
      {"modifiers ignored", "\x1b[<16;2;2M", {MouseEvent(kMouseLeft, 1, 1)}},
      {"wheel moves no button", "\x1b[<64;7;7M", {MouseEvent(0, 6, 6)}},
      {"x10 press release",
       std::string("\x1b[M") + char(32) + char(33 + 9) + char(33 + 4) + "\x1b[M" + char(35) +
           char(33 + 9) + char(33 + 4),
       {MouseEvent(kMouseLeft, 9, 4), MouseEvent(0, 9, 4)}},
      {"mouse between keys",
       "a\x1b[<0;1;1Mb",
       {KeyEvent(0x1E61), MouseEvent(kMouseLeft, 0, 0), KeyEvent(0x3062)}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.events) << c.name;
}

TEST(MouseTracker, PixelsAndMickeysFromCells) {
  MouseTracker tracker;
  // The screen is shown from terminal cell (10, 3) on.
  tracker.Report(MouseEvent(0, 20, 8), 10, 3);
  // The origin (10, 3) leaves zero-based cell (10, 5): Column and Row count from 1 as 11 and 6,
  // and the pixel position is eight per cell, 80 and 40.
  EXPECT_EQ(tracker.State().x, 80);  // screen column 11
  EXPECT_EQ(tracker.State().y, 40);  // screen row 6
  EXPECT_EQ(tracker.Column(), 11);
  EXPECT_EQ(tracker.Row(), 6);
  EXPECT_EQ(tracker.TakeMotion().dx, 0);  // the first report only places the pointer

  // Motion counts from the first placed position: 20 to 24 is 4 columns and 8 to 6 is -2 rows,
  // summed over both reports until TakeMotion clears them.
  tracker.Report(MouseEvent(0, 23, 8), 10, 3);
  tracker.Report(MouseEvent(kMouseLeft, 24, 6), 10, 3);
  const MouseMotion motion = tracker.TakeMotion();
  EXPECT_EQ(motion.dx, 4 * MouseTracker::kMickeysPerColumn);
  EXPECT_EQ(motion.dy, -2 * MouseTracker::kMickeysPerRow);
  EXPECT_EQ(tracker.State().buttons, kMouseLeft);
  EXPECT_EQ(tracker.TakeMotion().dx, 0);
  // The key reader's threshold: 4 columns or 2 rows reach 25 mickeys, 3 columns do not.
  EXPECT_GE(4 * MouseTracker::kMickeysPerColumn, 25);
  EXPECT_LT(3 * MouseTracker::kMickeysPerColumn, 25);
  EXPECT_GE(2 * MouseTracker::kMickeysPerRow, 25);
}

TEST(MouseTracker, RangeAndSetPosition) {
  MouseTracker tracker;
  // Both the positions reported from cells and those set directly are held inside this range.
  tracker.SetRange(80, 16, 160, 64);
  tracker.Report(MouseEvent(0, 0, 0), 0, 0);  // outside the screen's top left
  EXPECT_EQ(tracker.State().x, 80);
  EXPECT_EQ(tracker.State().y, 16);
  tracker.SetPosition(120, 1000);
  EXPECT_EQ(tracker.State().x, 120);
  EXPECT_EQ(tracker.State().y, 64);
}

TEST(Cp437, GlyphsAndBack) {
  struct Case {
    unsigned char byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xBB, U'\u2557'}, {0xBA, U'\u2551'}, {0xC8, U'\u255A'},
      {0xBC, U'\u255D'}, {0xC4, U'\u2500'}, {0xB3, U'\u2502'}, {0x18, U'\u2191'}, {0x19, U'\u2193'},
      {0xF8, U'\u00B0'}, {0x81, U'\u00FC'}, {0x84, U'\u00E4'}, {0x94, U'\u00F6'}, {0x8E, U'\u00C4'},
      {0x99, U'\u00D6'}, {0x9A, U'\u00DC'}, {0xE1, U'\u00DF'}, {0xDB, U'\u2588'}, {'A', U'A'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
    // Only bytes from 0x80 up are checked in the Unicode-to-byte direction.
    if (c.byte >= 0x80) {
      EXPECT_EQ(UnicodeToCp437(c.glyph), c.byte) << int(c.byte);
    }
  }
  // Every byte from 0x80 on has its own glyph, and it maps back to that byte.
  for (int b = 0x80; b <= 0xFF; ++b)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(b))), b);
  // Cp437ToUtf8 converts byte by byte, and ASCII such as " 45" passes through unchanged.
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD 45\xF8"), "\u2554\u2550 45\u00B0");
}

}  // namespace
}  // namespace satwatch
