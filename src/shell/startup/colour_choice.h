#pragma once
// Whether the interactive screen is shown in colour: --color=always and
// --color=never decide; with auto (the default) a non-empty NO_COLOR or
// TERM=dumb give the monochrome screen, else the terminal's colours are used.
// The batch commands write no escape codes at all.

#include <optional>
#include <string_view>

namespace satwatch {

enum class ColourChoice { kAuto, kAlways, kNever };

// "auto", "always", "never"; nullopt for anything else.
std::optional<ColourChoice> ParseColourChoice(std::string_view text);

bool UseColour(ColourChoice choice, std::string_view noColor, std::string_view term);

}  // namespace satwatch
