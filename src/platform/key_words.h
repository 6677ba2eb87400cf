#pragma once
// The key word a PC keyboard (US layout) gives for a plain character: the
// character in the low byte, the key's scan code in the high byte. Shared by
// the terminal key decoder and the scripted input of the tests.

#include "platform/input.h"

namespace satwatch {

// Control characters get the scan code of their letter, except the keys that
// have their own: Enter (0x1C0D), Backspace (0x0E08), Tab (0x0F09), Esc
// (0x011B) and line feed, which stands for Ctrl+Enter (0x1C0A). Code page 437
// umlauts get the scan codes of their keys on a German keyboard; any other
// character scan code 0.
KeyWord KeyWordForChar(unsigned char ch);

}  // namespace satwatch
