#pragma once
// satwatch state SAT [--at TIME] [--site SITE] [--json]: one satellite's state,
// computed by the same code as the screens, printed on standard output.

#include <filesystem>
#include <string>
#include <vector>

namespace satwatch {

// The arguments after "state"; dir is the working directory with the data
// files. Returns the process exit code.
int RunStateCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

}  // namespace satwatch
