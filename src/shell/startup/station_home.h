#pragma once
// Where the program finds its data files: the folder of --dir, else the
// current folder when it holds SATELLIT.INI, else the station's home under
// the user's configuration folder ($XDG_CONFIG_HOME/satwatch, by default
// ~/.config/satwatch). The interactive program makes the home from the
// installed template on its first start there; the batch commands only look.

#include <filesystem>
#include <optional>
#include <string>

namespace satwatch {

struct WorkingDirectory {
  enum class Reason {
    kOption,         // --dir
    kCurrentFolder,  // SATELLIT.INI in the current folder
    kStationHome,    // the station's home
    kNoHome,         // neither HOME nor XDG_CONFIG_HOME: the current folder after all
  };
  std::filesystem::path directory;
  Reason reason = Reason::kCurrentFolder;
};

// What the choice depends on, read once from the host.
struct WorkingDirectoryInputs {
  std::optional<std::filesystem::path> directoryOption;  // --dir
  std::filesystem::path currentFolder;
  bool currentFolderHasSettings = false;  // SATELLIT.INI in any spelling
  std::string xdgConfigHome;              // empty when unset
  std::string home;                       // empty when unset
};

// The choice as above. XDG_CONFIG_HOME counts only as an absolute path.
WorkingDirectory ChooseWorkingDirectory(const WorkingDirectoryInputs& inputs);

// The inputs of this process: the current folder, its SATELLIT.INI and the
// environment.
WorkingDirectoryInputs HostWorkingDirectoryInputs(
    const std::optional<std::filesystem::path>& directoryOption);

// Whether a folder holds SATELLIT.INI (in any spelling).
bool HoldsSettingsFile(const std::filesystem::path& folder);

// The text of --where: the folder on the first line, why on the second
// (and, for a home not made yet, that the first start makes it).
std::string WhereText(const WorkingDirectory& choice, bool homeMade);

// The installed template of a station's home: share/satwatch/template beside
// the binary's bin folder (an installation moved with DESTDIR or a package
// root still finds its own), else the one of the configured prefix.
std::optional<std::filesystem::path> FindStationTemplate(const std::filesystem::path& executable);

// Makes the home from the template: the folder (and its parents) and a copy
// of every file of the template that the home lacks; files already there
// stay as they are. Empty on success, else why it failed.
std::string MakeStationHome(const std::filesystem::path& home,
                            const std::filesystem::path& templateFolder);

// Whether the home's SATELLIT.INI is still the template's, as made and never
// saved by the setup.
bool SettingsAsInTemplate(const std::filesystem::path& home,
                          const std::filesystem::path& templateFolder);

}  // namespace satwatch
