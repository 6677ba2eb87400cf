/*
 * Decides which directory satwatch works in, and fills a new station home from a template.
 * HostWorkingDirectoryInputs gathers the --dir option, the current folder, HOME and
 * XDG_CONFIG_HOME. ChooseWorkingDirectory picks from these without touching the disk, so it can be
 * tried with made-up inputs. WhereText explains the choice. FindStationTemplate, MakeStationHome
 * and SettingsAsInTemplate find, copy and compare the template.
 */
#include "shell/startup/station_home.h"

#include <cstdlib>
#include <system_error>

#include "config/settings_file.h"
#include "platform/files.h"

#ifndef SATWATCH_DATA_DIR
// Used when the build defines no SATWATCH_DATA_DIR; it is the second place searched for the
// template.
#define SATWATCH_DATA_DIR "/usr/local/share/satwatch"
#endif

namespace satwatch {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads as empty, which ChooseWorkingDirectory treats as not given.
  return value != nullptr ? value : "";
}

bool IsTemplate(const std::filesystem::path& folder) {
  std::error_code ec;
  // is_directory takes an error code, so an unreadable path counts as no template instead of
  // throwing.
  return std::filesystem::is_directory(folder, ec) && HoldsSettingsFile(folder);
}

}  // namespace

WorkingDirectory ChooseWorkingDirectory(const WorkingDirectoryInputs& inputs) {
  // Order of choice: --dir, then a current folder holding the settings file, then
  // $XDG_CONFIG_HOME/satwatch, then $HOME/.config/satwatch, else the current folder. E.g. HOME=/h
  // with XDG_CONFIG_HOME unset gives /h/.config/satwatch.
  if (inputs.directoryOption) return {*inputs.directoryOption, WorkingDirectory::Reason::kOption};
  if (inputs.currentFolderHasSettings)
    return {inputs.currentFolder, WorkingDirectory::Reason::kCurrentFolder};
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory
  // convention asks.
  const std::filesystem::path xdg = inputs.xdgConfigHome;
  if (!inputs.xdgConfigHome.empty() && xdg.is_absolute())
    return {xdg / "satwatch", WorkingDirectory::Reason::kStationHome};
  if (!inputs.home.empty())
    return {std::filesystem::path(inputs.home) / ".config" / "satwatch",
            WorkingDirectory::Reason::kStationHome};
  return {inputs.currentFolder, WorkingDirectory::Reason::kNoHome};
}

bool HoldsSettingsFile(const std::filesystem::path& folder) {
  return Files(folder).Find(kSettingsFileName).has_value();
}

WorkingDirectoryInputs HostWorkingDirectoryInputs(
    const std::optional<std::filesystem::path>& directoryOption) {
  WorkingDirectoryInputs inputs;
  inputs.directoryOption = directoryOption;
  std::error_code ec;
  inputs.currentFolder = std::filesystem::current_path(ec);
  // If current_path reports an error, the relative path "." is used for the current folder.
  if (ec) inputs.currentFolder = ".";
  // With --dir given, the current folder is not searched, since the option is chosen first anyway.
  inputs.currentFolderHasSettings = !directoryOption && HoldsSettingsFile(inputs.currentFolder);
  inputs.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  inputs.home = Environment("HOME");
  return inputs;
}

std::string WhereText(const WorkingDirectory& choice, bool homeMade) {
  std::string why;
  switch (choice.reason) {
    case WorkingDirectory::Reason::kOption:
      why = "given with --dir";
      break;
    case WorkingDirectory::Reason::kCurrentFolder:
      why = "the current folder, which holds SATELLIT.INI";
      break;
    case WorkingDirectory::Reason::kStationHome:
      why = "the station's home (no --dir and no SATELLIT.INI in the current folder)";
      if (!homeMade) why += "; not made yet: the first start of satwatch makes it";
      break;
    case WorkingDirectory::Reason::kNoHome:
      why = "the current folder: neither HOME nor XDG_CONFIG_HOME is set";
      break;
  }
  return choice.directory.string() + "\n" + why + "\n";
}

std::optional<std::filesystem::path> FindStationTemplate(const std::filesystem::path& executable) {
  std::error_code ec;
  const std::filesystem::path binary = std::filesystem::weakly_canonical(executable, ec);
  if (!ec && binary.has_parent_path()) {
    // The first place searched is two levels above the binary: /opt/x/bin/satwatch gives
    // /opt/x/share/satwatch/template.
    const auto beside = binary.parent_path().parent_path() / "share" / "satwatch" / "template";
    if (IsTemplate(beside)) return beside;
  }
  const std::filesystem::path configured = std::filesystem::path(SATWATCH_DATA_DIR) / "template";
  if (IsTemplate(configured)) return configured;
  return std::nullopt;
}

std::string MakeStationHome(const std::filesystem::path& home,
                            const std::filesystem::path& templateFolder) {
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  if (ec) return "cannot make " + home.string() + ": " + ec.message();
  const Files existing(home);
  std::error_code listing;
  std::filesystem::directory_iterator file(templateFolder, listing);
  // A listing error ends the loop through its condition and is reported after it. A copy error
  // returns at once, leaving any files already copied in the home.
  for (; !listing && file != std::filesystem::directory_iterator(); file.increment(listing)) {
    if (!file->is_regular_file(ec)) continue;
    const std::string name = file->path().filename().string();
    if (existing.Find(name)) continue;  // the station's own file stays
    std::filesystem::copy_file(file->path(), home / name, std::filesystem::copy_options::none, ec);
    if (ec) return "cannot copy " + name + " to " + home.string() + ": " + ec.message();
  }
  if (listing)
    return "cannot read the template " + templateFolder.string() + ": " + listing.message();
  // An empty string means the home was made; any other text is a message for the user.
  return "";
}

bool SettingsAsInTemplate(const std::filesystem::path& home,
                          const std::filesystem::path& templateFolder) {
  const auto own = Files(home).ReadAll(kSettingsFileName);
  const auto made = Files(templateFolder).ReadAll(kSettingsFileName);
  // False when either file cannot be read, so a missing settings file never counts as matching.
  return own && made && *own == *made;
}

}  // namespace satwatch
