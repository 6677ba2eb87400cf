#pragma once
// The map's colours: every colour is taken through a slot of the colour table
// (slot n holds colour n unless the monochrome rewrite changed it).

#include <array>
#include <cstdint>

namespace satwatch {

using ColourTable = std::array<std::uint8_t, 16>;

// The slots the map draws with, by use.
inline constexpr int kSlotBlack = 0;
inline constexpr int kSlotGrid = 1;        // blue: grid lines, field texts
inline constexpr int kSlotLand = 2;        // green
inline constexpr int kSlotFrame = 3;       // cyan: the surface around the panels
inline constexpr int kSlotTitle = 4;       // red: site title, track below the horizon
inline constexpr int kSlotPanel = 7;       // light grey
inline constexpr int kSlotShadow = 8;      // dark grey
inline constexpr int kSlotSea = 9;         // light blue
inline constexpr int kSlotAxis = 10;       // light green: sky chart axes
inline constexpr int kSlotLightCyan = 11;  // the terminator over the sea
inline constexpr int kSlotSite = 12;       // light red: site rings, sky track
inline constexpr int kSlotSkyBelow = 13;   // light magenta: sky track below the horizon
inline constexpr int kSlotYellow = 14;
inline constexpr int kSlotWhite = 15;

// The monochrome rewrite the map screen makes once as it starts: land dark
// grey, sea light grey, the bright colours white, blue black.
void ApplyMonochromeRewrite(ColourTable& table);

// The exclusive-or key of the terminator: a colour value, not a slot.
constexpr int TerminatorKey(bool monochrome) { return monochrome ? 15 : 2; }

}  // namespace satwatch
