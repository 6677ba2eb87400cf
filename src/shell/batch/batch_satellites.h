#pragma once
// satwatch satellites: the name line of every satellite of the element file,
// one a line, in the file's order (what the shells complete a SAT with).

#include <filesystem>
#include <string>
#include <vector>

namespace satwatch {

// The arguments after "satellites" (none); dir is the working directory with
// the data files. Returns the process exit code.
int RunSatellitesCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

}  // namespace satwatch
