#pragma once
// The batch commands of the radio side:
//   satwatch doppler SAT --from T --minutes M --step S [--transponder N]
//                    [--frequency HZ] [--json]
//     the Doppler-corrected frequencies of one transponder over a stretch of
//     time, one row per step;
//   satwatch transponders import FILE
//     a JSON transmitter list taken into TRANSPONDERS.DAT;
//   satwatch transponders list [SAT]
//     the transponders the program knows.
// And what `satwatch state --json` adds: the numbers of each transponder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/day_number.h"
#include "radio/transponder.h"

namespace satwatch {

int RunDopplerCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);
int RunTranspondersCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

// The JSON object of one transponder's numbers at a range rate: index (from
// 1), description, modulation (the file's mode, named apart from the
// satellite's schedule mode), inverting, the passband point, corrected links,
// shifts and offsets. The point is the given frequency, or the passband's
// centre.
std::string TransponderNumbersJson(int index, const Transponder& transponder,
                                   std::optional<Hertz> point, Real rangeRate);

// A whole number from 1 to max for an option, or nullopt with the reason.
std::optional<long long> ParseWholeOption(std::string_view option, const std::string& value,
                                          long long min, long long max, std::string& error);

}  // namespace satwatch
