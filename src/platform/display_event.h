#pragma once
// What a display with its own keyboard and pointer (a window) hands to the
// input: key words as the terminal's keys give them, and the pointer in
// surface pixels.

#include "platform/input.h"

namespace satwatch {

struct DisplayEvent {
  enum class Kind { kKey, kPointer };
  Kind kind = Kind::kKey;
  KeyWord key = 0;
  int buttons = 0;   // kPointer: kMouseLeft | kMouseRight | kMouseMiddle held
  int x = 0, y = 0;  // kPointer: surface pixels
  bool operator==(const DisplayEvent&) const = default;
};

}  // namespace satwatch
