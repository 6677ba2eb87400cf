#pragma once
// satwatch map SAT [--at TIME] [--sky] [--site 1|2] --png FILE: the picture the
// live map screen shows right after it opens, written as a PNG file.

#include <filesystem>
#include <string>
#include <vector>

namespace satwatch {

// The arguments after "map"; dir is the working directory with the data
// files. Returns the process exit code.
int RunMapCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

}  // namespace satwatch
