#pragma once
// ROTOR.INI: which printer port (or which device, or which rotctld server)
// drives the rotator, when it moves, the antenna's beam widths, the rotator's
// zero offsets and whether its azimuth scale starts in the south.

#include <optional>
#include <string_view>

#include "config/file_problem.h"
#include "rotator/rotator_config.h"

namespace satwatch {

class Files;

inline constexpr std::string_view kRotorFileName = "rotor.ini";

// Reads the text into config (its defaults are already set). Keys it does not
// know are ignored; an unreadable value ends the reading with its problem, in
// the language given.
std::optional<FileProblem> ReadRotorSettings(std::string_view text, RotatorConfig& config,
                                             bool english);

// The same from rotor.ini in the working directory. The file is required,
// whether or not the rotator is switched on: a missing file is the problem
// "not found!".
std::optional<FileProblem> LoadRotorSettings(const Files& files, RotatorConfig& config,
                                             bool english);

}  // namespace satwatch
