#pragma once
// SATELLIT.INI: the user's call sign and sites, the switches that shape the
// screens, three Doppler frequencies and the SEQUENCE / ORDER name lists.
// Read once at start-up; a value that cannot be read is returned as the
// problem that stops the program.

#include <optional>
#include <string_view>

#include "config/file_problem.h"
#include "config/settings.h"
#include "core/day_number.h"

namespace satwatch {

class Files;

inline constexpr std::string_view kSettingsFileName = "satellit.ini";

// What the file gives beyond Settings, and the problem that ended the reading.
struct SettingsFileResult {
  std::optional<Real> incrementMinutes;  // INCREMENT, turned into minutes
  std::optional<FileProblem> problem;
};

// Reads the text into settings, whose defaults are already set: the locator
// is cleared and the second site's position zeroed first; after the last line
// the sites are resolved (a LOCATOR wins over LONGITUDE/LATITUDE, the second
// site falls back to the own). Messages follow ENGLISH from its line on. On a
// problem the values read before that line stay and the sites are not
// resolved.
SettingsFileResult ReadSettingsText(std::string_view text, Settings& settings);

// The message for a locator outside AA00AA..RR99XX, as the reader and the
// setup dialog show it.
std::string_view BadLocatorMessage(bool english);
// The call sign's message, and whether the file can hold a call sign: a ';'
// ends a value and a '#' starts a comment, so neither can be written back.
std::string_view BadCallMessage(bool english);
bool CallSignStorable(std::string_view callSign);

}  // namespace satwatch
