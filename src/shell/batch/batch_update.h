#pragma once
// satwatch update FILE... [--dry-run] [--add] [--json] [--at TIME]: fresh
// element sets for ELEMENTE.DAT from files of two-line, verbose or OMM sets,
// by catalogue number, each taken only when newer; the file rewritten in its
// own notation with the previous one kept as ELEMENTE.OLD.

#include <filesystem>
#include <string>
#include <vector>

namespace satwatch {

// Exit code 0 when done (written, or nothing to write), 1 when a file could
// not be read or written (nothing changed then), 2 for bad arguments.
int RunUpdateCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

}  // namespace satwatch
