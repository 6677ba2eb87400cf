#pragma once
// Writes the settings the setup dialog changes back into SATELLIT.INI: each
// key's value is replaced where its line stands (its comment after ';' kept),
// keys the file lacks are added at its end, and every other line (comments,
// name lists, keys this program does not know) stays as it was. The file
// before is kept as SATELLIT.BAK.

#include <string>
#include <string_view>

#include "config/settings.h"

namespace satwatch {

class Files;

inline constexpr std::string_view kSettingsBackupName = "SATELLIT.BAK";

// The text of the settings file with the values of settings written in.
std::string UpdatedSettingsText(std::string_view text, const Settings& settings);

enum class SettingsSaveResult { kSaved, kBackupFailed, kWriteFailed };

// Keeps the file as it stands as SATELLIT.BAK, then replaces it through a
// temporary file. Whatever fails, the settings file is either the old one
// or the new one whole.
SettingsSaveResult SaveSettings(const Settings& settings, const Files& files);

}  // namespace satwatch
