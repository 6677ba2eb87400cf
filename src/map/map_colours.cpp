#include "map/map_colours.h"

namespace satwatch {

void ApplyMonochromeRewrite(ColourTable& table) {
  // Slot, and the slot whose colour it takes (none of those is rewritten).
  constexpr int kRewrite[][2] = {{2, 8}, {9, 7},   {14, 15}, {4, 15},
                                 {1, 0}, {12, 15}, {3, 8},   {10, 8}};
  for (const auto& [slot, from] : kRewrite) table[slot] = table[from];
}

}  // namespace satwatch
