/*
 * Lists the next passes of one satellite over the own site, as a text table or as JSON. FindPasses
 * repeats the shared pass search the way the pass listing steps. It collects rows until the count
 * is reached, a pass has no set, or the search returns a verdict; the verdict is kept and shown
 * after the rows. Both printers take the same PassList and show a pass already under way at the
 * start with empty rise fields. RunPassesCommand warns about stale elements on standard error,
 * repeats the warning above the table, and keeps it out of the JSON.
 */
#include "shell/batch/batch_passes.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "core/observer.h"
#include "core/pass_search.h"
#include "platform/number_text.h"
#include "rotator/hook_command.h"
#include "shell/batch/batch_common.h"

namespace satwatch {

namespace {

// --count defaults to 5 and accepts 1 to 1000.
constexpr int kDefaultCount = 5;
constexpr int kMaxCount = 1000;

struct PassesArguments {
  BatchWords words;
  std::optional<std::int64_t> from;
  int count = kDefaultCount;
  std::optional<SiteArgument> site;
};

// One pass as the listing shows it; a pass already in progress at the start
// has no rise and no highest elevation.
struct PassRow {
  std::optional<DayNumber> aos;
  Real aosAzimuth = 0;
  // Set only together with aos; the printers test aos before showing it or maxElevationTime.
  Real maxElevation = 0;
  DayNumber maxElevationTime = 0;
  std::optional<DayNumber> los;
  // Meaningful only when los is set.
  Real losAzimuth = 0;
};

struct PassList {
  std::vector<PassRow> passes;
  std::string verdict;  // " GEO?", "DECAY", "UNVIS" or empty
};

std::optional<PassesArguments> ParseArguments(const std::vector<std::string>& args,
                                              std::string& error) {
  PassesArguments out;
  const auto takeValue = [&out](std::string_view option, const std::string& value,
                                std::string& why) {
    if (option == "--from") return (out.from = ParseInstantValue(option, value, why)).has_value();
    if (option == "--count") {
      // At most four decimal digits, so std::stoi cannot overflow; anything else becomes 0 and
      // fails the range check: "0005" gives 5, while "10000", "+5" and "" are refused.
      const bool digits = !value.empty() && value.size() <= 4 &&
                          value.find_first_not_of("0123456789") == std::string::npos;
      out.count = digits ? std::stoi(value) : 0;
      if (out.count >= 1 && out.count <= kMaxCount) return true;
      why = "--count: \"" + value + "\" is not a number from 1 to " + std::to_string(kMaxCount);
      return false;
    }
    // Any other value option is taken as the site.
    return (out.site = ParseSiteArgument(option, value, why)).has_value();
  };
  const auto words = ParseBatchWords(args, SyntaxOf("passes"), takeValue, error);
  if (!words) return std::nullopt;
  out.words = *words;
  return out;
}

Real AzimuthAt(const ProgramState& state, const ElementSet& entry, DayNumber t) {
  // Only the azimuth is kept from the full state seen from the own site at t.
  return StateSeenFrom(*state.math, entry, state.settings.ownSite, t).azimuth;
}

// The next passes from t over the own site, the way the pass listing steps:
// a found rise gives AOS and the highest elevation, the set is the LOS of
// the search started at the highest elevation, and the next search starts
// one minute after that set. Times are held as the tables hold them.
PassList FindPasses(const ProgramState& state, int index, DayNumber t, int count) {
  const ElementSet& entry = state.satellites[index];
  // Every search runs from the own site with the precise-pass setting; only the start time
  // changes.
  const auto search = [&](DayNumber from) {
    return FindNextPass(*state.math, entry, state.settings.ownSite, from, {}, nullptr,
                        state.settings.precisePasses);
  };
  PassList list;
  // Ends after count rows at most, and earlier on a verdict or on a row without a set.
  while (static_cast<int>(list.passes.size()) < count) {
    const PassSearchResult first = search(t);
    // A verdict on the first search stops the list without adding a row.
    if (!(list.verdict = VerdictText(first.verdict)).empty()) break;
    PassRow row;
    // No set searched means a rise was found ahead of t; otherwise the satellite was already up at
    // t and only its set is known.
    if (!first.setSearched) {
      row.aos = ToReal48(first.aos);
      row.aosAzimuth = AzimuthAt(state, entry, *row.aos);
      row.maxElevation = first.maxElevation;
      row.maxElevationTime = first.maxElevationTime;
      // The second search starts at the culmination and delivers the set; a verdict from it leaves
      // the row without los and ends the list.
      const PassSearchResult second = search(first.maxElevationTime);
      list.verdict = VerdictText(second.verdict);
      // A pass whose highest sample lies exactly on the horizon ends there.
      if (list.verdict.empty()) {
        row.los = second.setSearched ? ToReal48(second.los) : row.maxElevationTime;
      }
    } else {
      // A pass in progress keeps aos empty, so its row shows dashes or nulls for the rise fields.
      row.los = ToReal48(first.los);
    }
    if (row.los) row.losAzimuth = AzimuthAt(state, entry, *row.los);
    list.passes.push_back(row);
    if (!list.verdict.empty() || !row.los) break;
    // The next search starts one pass-search minute after the set just listed, moving it past that
    // pass.
    t = *row.los + kPassStep1Minute;
  }
  return list;
}

std::string JsonTime(const std::optional<DayNumber>& t) {
  // Missing instants print as JSON null rather than as a string.
  return t ? JsonString(IsoTime(*t)) : "null";
}
std::string JsonDay(const std::optional<DayNumber>& t) { return t ? JsonNumber(*t) : "null"; }

// The fields the rotator's event programs get as SATWATCH_NAME,
// SATWATCH_CATALOG and SATWATCH_CULMINATION, under the same names, so that a
// scheduler can plan without the screen.
std::string PassFactsJson(const ElementSet& entry, const std::optional<DayNumber>& culmination) {
  // Only the name and catalog come from the facts; the culmination is the highest-elevation time,
  // or null for a pass in progress.
  const PassFacts facts = FactsOf(entry.name, entry.catalogNumber, {});
  return ", \"name\": " + JsonString(facts.name) +
         ", \"catalog\": " + std::to_string(facts.catalog) +
         ", \"culmination\": " + JsonTime(culmination);
}

// Each pass carries the age of its elements at its rise (at its set for a
// pass in progress), the verdict the age at the start of the search.
void PrintJson(const ElementSet& entry, DayNumber from, const PassList& list) {
  std::cout << "[";
  // The first object is preceded by a newline only and later ones by a comma and newline, so an
  // empty list prints "[" and "]" on separate lines.
  const char* separator = "\n";
  for (const PassRow& row : list.passes) {
    const bool risen = row.aos.has_value();
    const std::optional<DayNumber> highest =
        risen ? std::optional<DayNumber>(row.maxElevationTime) : std::nullopt;
    std::cout << separator << "  {\"aos\": " << JsonTime(row.aos)
              << ", \"aosDayNumber\": " << JsonDay(row.aos)
              << ", \"aosAzimuth\": " << (risen ? JsonNumber(row.aosAzimuth) : "null")
              << ", \"maxElevation\": " << (risen ? JsonNumber(row.maxElevation) : "null")
              << ", \"maxElevationTime\": " << JsonTime(highest)
              << ", \"maxElevationDayNumber\": " << JsonDay(highest)
              << ", \"los\": " << JsonTime(row.los) << ", \"losDayNumber\": " << JsonDay(row.los)
              << ", \"losAzimuth\": " << (row.los ? JsonNumber(row.losAzimuth) : "null")
              << ", \"elementAgeDays\": "
              << JsonNumber(ElementAgeDays(entry, row.aos.value_or(row.los.value_or(from))))
              << PassFactsJson(entry, highest) << "}";
    separator = ",\n";
  }
  // The verdict, when present, is the last array element and carries no pass fields.
  if (!list.verdict.empty()) {
    std::cout << separator << "  {\"verdict\": " << JsonString(list.verdict)
              << ", \"elementAgeDays\": " << JsonNumber(ElementAgeDays(entry, from)) << "}";
  }
  std::cout << "\n]\n";
}

std::string TableTime(const std::optional<DayNumber>& t) {
  // A missing time keeps the column width: 19 blanks with a dash at index 9.
  if (!t) return std::string(19, ' ').replace(9, 1, "-");
  std::string text = IsoTime(*t);  // 2018-01-21T18:00:00Z
  // "2018-01-21T18:00:00Z" becomes "2018-01-21 18:00:00": the T is blanked and substr drops the
  // trailing Z.
  text[10] = ' ';
  return text.substr(0, 19);
}

std::string VerdictMeaning(const std::string& verdict) {
  if (verdict == kVerdictGeo) return "geostationary, stays on one side of the horizon";
  if (verdict == kVerdictDecay) return "the computed position lies inside the Earth";
  // Any verdict other than the two above is taken as the not-visible one.
  return "does not rise within two days";
}

void PrintTable(const ProgramState& state, int index, DayNumber from, const PassList& list) {
  const ElementSet& entry = state.satellites[index];
  const ObserverSite& site = state.settings.ownSite;
  std::cout << "Passes of " << DisplayName(entry) << " (" << entry.catalogNumber << ") from "
            << IsoTime(from) << " over the site (" << SiteText(site.latitude, site.longitude)
            << ", " << Fixed(site.height, 0, 0) << " m, " << state.settings.locator << "), UTC\n\n";
  // The column heading is printed only when there is at least one row.
  if (!list.passes.empty()) {
    std::cout << "AOS                    Az.   Max.El.  at                   "
                 "LOS                    Az.\n";
    for (const PassRow& row : list.passes) {
      const bool risen = row.aos.has_value();
      // Width 6 keeps the dashes of a pass in progress aligned with the numbers in other rows.
      std::cout << TableTime(row.aos) << " " << (risen ? Fixed(row.aosAzimuth, 6, 1) : "     -")
                << "  " << (risen ? Fixed(row.maxElevation, 6, 1) : "     -") << "   "
                << TableTime(risen ? std::optional<DayNumber>(row.maxElevationTime) : std::nullopt)
                << "  " << TableTime(row.los) << " "
                << (row.los ? Fixed(row.losAzimuth, 6, 1) : "     -") << "\n";
    }
  }
  if (!list.verdict.empty()) {
    // A blank line separates the verdict from the rows only when rows were printed.
    std::cout << (list.passes.empty() ? "" : "\n") << "\"" << list.verdict
              << "\": " << VerdictMeaning(list.verdict) << "\n";
  }
}

}  // namespace

int RunPassesCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string error;
  const auto arguments = ParseArguments(args, error);
  if (!arguments) {
    return ReportUsageError("passes", error, UsageOf("passes"));
  }
  BatchSession session(dir);
  int index = 0;
  if (const int exitCode = LoadWithSatellite(session, "passes", arguments->words.satellite, index))
    return exitCode;
  ProgramState& state = session.state();
  ApplyModelOptions(state, arguments->words);
  if (arguments->site) UseSite(state, *arguments->site);
  // Without --from, the host's current time is the start.
  const DayNumber from = DayNumberOfEpochSeconds(arguments->from.value_or(HostEpochSeconds()));
  const PassList list = FindPasses(state, index, from, arguments->count);
  // The warning goes to standard error in both modes; only the table also repeats it on standard
  // output, so the JSON output stays a plain array.
  const std::string warning = StaleElementsWarning(state.satellites[index], from);
  if (!warning.empty()) std::cerr << "satwatch passes: " << warning << "\n";
  if (arguments->words.json) {
    PrintJson(state.satellites[index], from, list);
  } else {
    if (!warning.empty()) std::cout << warning << "\n\n";
    PrintTable(state, index, from, list);
  }
  // A verdict is not an error: the exit code stays 0.
  return 0;
}

}  // namespace satwatch
