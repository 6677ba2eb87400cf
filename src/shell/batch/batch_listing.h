#pragma once
// satwatch listing SAT --from TIME --days D [--hours H] [--minutes M]
// [--step MINUTES] [--min-elevation E] [--max-elevation E] [--pass-list]
// [--site SITE] [--second-site SITE] --out FILE: the prediction listing the
// prediction dialog and the table would write for the same values, without a
// terminal.

#include <filesystem>
#include <string>
#include <vector>

namespace satwatch {

// The arguments after "listing"; dir is the working directory with the data
// files. Returns the process exit code: 0 with the listing written, 1 when it
// could not be written, 2 for bad arguments.
int RunListingCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

}  // namespace satwatch
