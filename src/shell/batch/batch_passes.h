#pragma once
// satwatch passes SAT [--from TIME] [--count N] [--site 1] [--json]: the next
// passes over a site from the same pass search as the tracking table.

#include <filesystem>
#include <string>
#include <vector>

namespace satwatch {

// The arguments after "passes"; dir is the working directory with the data
// files. Returns the process exit code.
int RunPassesCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

}  // namespace satwatch
