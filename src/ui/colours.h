#pragma once
// Text colours. Screens never use a colour number directly: for colour n they
// take Colour(ui, n), the entry of the colour table (the map turns entries
// into grey tones for a monochrome screen).

#include <cstdint>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// The PC colour numbers.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// Entry colourNumber (0..15) of the colour table.
std::uint8_t Colour(const UiState& ui, int colourNumber);

// Keeps the current attribute in the one saved slot (a second call before
// RestoreColours overwrites it) and makes background * 16 + foreground current.
// foreground and background are colours as the table gives them, 0..15.
void SetColours(UiState& ui, TextScreen& screen, int foreground, int background);

// Makes the saved attribute current again.
void RestoreColours(const UiState& ui, TextScreen& screen);

// The same for callers that hold the whole program state.
inline std::uint8_t Colour(const ProgramState& state, int colourNumber) {
  return Colour(state.ui, colourNumber);
}
inline void SetColours(ProgramState& state, Platform& platform, int foreground, int background) {
  SetColours(state.ui, platform.screen, foreground, background);
}
inline void RestoreColours(ProgramState& state, Platform& platform) {
  RestoreColours(state.ui, platform.screen);
}

}  // namespace satwatch
