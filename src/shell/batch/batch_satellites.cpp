/*
 * Prints the display name of each satellite in the loaded table, one a line, from index 1 through
 * count; any argument is a usage error, and data files that fail to load end the command with
 * kExitDataFile.
 */
#include "shell/batch/batch_satellites.h"

#include <iostream>

#include "shell/batch/batch_common.h"

namespace satwatch {

int RunSatellitesCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  if (!args.empty())
    return ReportUsageError("satellites", "unexpected argument " + args.front(),
                            UsageOf("satellites"));
  BatchSession session(dir);
  if (!session.Load(std::cerr)) return kExitDataFile;
  const SatelliteTable& table = session.state().satellites;
  for (int i = 1; i <= table.count; ++i) std::cout << DisplayName(table[i]) << "\n";
  return 0;
}

}  // namespace satwatch
