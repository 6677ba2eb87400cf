#pragma once
// SATELLIT.INI: the user's call sign and sites, the switches that shape the
// screens, three Doppler frequencies and the SEQUENCE / ORDER name lists.
// Read once at start-up into state.settings (and the prediction step); a value
// that cannot be read stops the program through ReportLineError.

#include <string_view>

namespace satwatch {

struct ProgramState;
struct Platform;

inline constexpr std::string_view kSettingsFileName = "satellit.ini";

// Reads satellit.ini from the working directory (names match case-blind).
void LoadSettings(ProgramState& state, Platform& platform);

// The same on text already in memory; tests feed inline files through it.
void ReadSettingsText(ProgramState& state, Platform& platform, std::string_view text);

}  // namespace satwatch
