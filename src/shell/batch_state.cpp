/*
 * Prints where one satellite stands at one instant, for the state command. RunStateCommand parses
 * the arguments before loading anything, then loads the session, looks the satellite up, sets the
 * session clock to the instant (now when --at is absent) and hands that instant to Compute.
 * Compute runs ComputeState several times on the shared ProgramState and gathers the results into
 * a StateReport. PrintJson or PrintLine then writes the report as one line on standard output.
 */
#include "shell/batch_state.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "config/mode_schedule.h"
#include "core/observer.h"
#include "shell/batch_common.h"
#include "shell/command_line.h"

namespace satwatch {

namespace {

// Parsed options: at stays empty without --at, and site 1 is the own site.
struct StateArguments {
  std::string satellite;
  std::optional<std::int64_t> at;
  int site = 1;
  bool json = false;
};

// One pass over the arguments, left to right: --at and --site consume the next argument, so a
// repeated option keeps its last value. Any other argument starting with -- is rejected, and the
// first remaining argument names the satellite. Example: ISS --site 2 --json gives satellite ISS,
// site 2 and json on.
std::optional<StateArguments> ParseArguments(const std::vector<std::string>& args,
                                             std::string& error) {
  StateArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      out.json = true;
    } else if (arg == "--at" || arg == "--site") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (arg == "--at") {
        out.at = ParseIsoTime(value);
        if (!out.at) {
          error = "--at: \"" + value + "\" is not an ISO 8601 instant such as 2018-01-21T18:00:00Z";
          return std::nullopt;
        }
      } else if (value == "1" || value == "2") {
        out.site = value == "1" ? 1 : 2;
      } else {
        error = "--site: \"" + value + "\" is neither 1 (own site) nor 2 (second site)";
        return std::nullopt;
      }
    } else if (arg.starts_with("--")) {
      error = "unknown option " + arg;
      return std::nullopt;
    } else if (out.satellite.empty()) {
      out.satellite = arg;
    } else {
      error = "one satellite only (\"" + arg + "\")";
      return std::nullopt;
    }
  }
  if (out.satellite.empty()) {
    error = "which satellite? (a name or a catalogue number)";
    return std::nullopt;
  }
  return out;
}

// Everything the printers need; mode stays empty when the satellite has no modes loaded.
struct StateReport {
  DayNumber t = 0;
  SatState seen;       // from the chosen site
  Real rangeRate = 0;  // km/s over the second before t
  char visibility = 'D';
  std::optional<std::string> mode;
};

// The range-rate sample is restarted and taken one second before t, so the
// rate is the quotient over that second, as the table computes it.
StateReport Compute(ProgramState& state, int index, int site, DayNumber t) {
  ElementSet& entry = state.satellites[index];
  entry.lastRange = 0;
  entry.lastRangeTime = 0;
  ComputeState(state, t - kOneSecond, index, site, true);
  ComputeState(state, t, index, site, true);

  StateReport report;
  report.t = t;
  report.seen = state.currentState;
  report.rangeRate = entry.rangeRate;
  // The visibility letter judges the sky of the own site.
  if (site != 1) ComputeState(state, t, index, 1, false);
  state.satellites[0].lastRangeTime = 0;  // the Sun for exactly this instant
  report.visibility = Illumination(state, t);
  if (entry.modes.modesLoaded) report.mode = CurrentMode(state, index);
  // The site-1 computation above overwrote currentState; restoring the chosen site's state leaves
  // the shared state as the second ComputeState left it.
  state.currentState = report.seen;
  return report;
}

// Writes one JSON object on one line; the mode key appears only when there is a mode, and
// visibility is a one-letter string.
void PrintJson(const ElementSet& entry, const StateReport& r) {
  const SatState& s = r.seen;
  std::cout << "{\"name\": " << JsonString(DisplayName(entry))
            << ", \"catalogNumber\": " << entry.catalogNumber
            << ", \"dayNumber\": " << JsonNumber(r.t) << ", \"time\": " << JsonString(IsoTime(r.t))
            << ", \"azimuth\": " << JsonNumber(s.azimuth)
            << ", \"elevation\": " << JsonNumber(s.elevation)
            << ", \"range\": " << JsonNumber(s.range) << ", \"height\": " << JsonNumber(s.height)
            << ", \"subLatitude\": " << JsonNumber(s.subLatitude)
            << ", \"subLongitude\": " << JsonNumber(s.subLongitude)
            << ", \"orbitNumber\": " << JsonNumber(s.orbitNumber)
            << ", \"phase\": " << JsonNumber(s.phase)
            << ", \"rangeRate\": " << JsonNumber(r.rangeRate) << ", \"visibility\": \""
            << r.visibility << "\"";
  if (r.mode) std::cout << ", \"mode\": " << JsonString(*r.mode);
  std::cout << "}\n";
}

// Range and height are labelled mi or km by useMiles, while the rate is labelled km/s whatever the
// setting.
void PrintLine(const ProgramState& state, const ElementSet& entry, const StateReport& r) {
  const SatState& s = r.seen;
  const char* unit = state.settings.useMiles ? "mi" : "km";
  std::cout << DisplayName(entry) << " (" << entry.catalogNumber << ") " << IsoTime(r.t) << " az "
            << JsonNumber(s.azimuth) << " el " << JsonNumber(s.elevation) << " range "
            << JsonNumber(s.range) << " " << unit << " height " << JsonNumber(s.height) << " "
            << unit << " lat " << JsonNumber(s.subLatitude) << " lon " << JsonNumber(s.subLongitude)
            << " orbit " << JsonNumber(s.orbitNumber) << " phase " << JsonNumber(s.phase)
            << " rate " << JsonNumber(r.rangeRate) << " km/s vis " << r.visibility;
  if (r.mode) std::cout << " mode " << *r.mode;
  std::cout << "\n";
}

}  // namespace

// Returns kExitUsage for bad arguments or an unknown satellite, kExitDataFile when the session
// fails to load, and 0 after printing.
int RunStateCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string error;
  const auto arguments = ParseArguments(args, error);
  if (!arguments) {
    std::cerr << "satwatch state: " << error << "\n"
              << "usage: satwatch state SAT [--at TIME] [--site 1|2] [--json]\n";
    return kExitUsage;
  }
  BatchSession session(dir);
  if (!session.Load(std::cerr)) return kExitDataFile;
  ProgramState& state = session.state();
  const int index = FindSatellite(state, arguments->satellite);
  // The code takes index 0 as no match; slot 0 is the one Compute resets for the Sun.
  if (index == 0) {
    std::cerr << "satwatch state: no satellite \"" << arguments->satellite
              << "\" in the element file\n";
    return kExitUsage;
  }
  const std::int64_t seconds = arguments->at.value_or(HostEpochSeconds());
  // The session clock and Compute get the same instant.
  session.SetClock(seconds);
  const StateReport report =
      Compute(state, index, arguments->site, DayNumberOfEpochSeconds(seconds));
  if (arguments->json) {
    PrintJson(state.satellites[index], report);
  } else {
    PrintLine(state, state.satellites[index], report);
  }
  return 0;
}

}  // namespace satwatch
