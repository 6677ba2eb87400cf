#pragma once
// Fresh element sets for the whole element file at once: every set of the
// file whose satellite appears in the files to take from gets the newest set
// found there, only when it is newer than its own; with `add`, sets of
// satellites the file lacks are appended up to the table's limit. Pure: the
// texts go in, the plan (what happens to each satellite, the counts and the
// new element text) comes out; the caller writes and reports.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/math_functions.h"
#include "elements/element_records.h"

namespace satwatch {

enum class UpdateOutcome {
  kUpdated,
  kCurrent,  // the files hold no newer set
  kOlder,    // the files hold only older sets: not taken
  kMissing,  // not in the files
  kAdded,
};

struct UpdateEntry {
  UpdateOutcome outcome = UpdateOutcome::kMissing;
  std::string name;  // the name line (a verbose entry: its name)
  std::int32_t catalogNumber = 0;
  DayNumber oldEpoch = 0, newEpoch = 0;
  // km between where the old and the new set put the satellite at `now`;
  // not finite when either set cannot be propagated.
  Real movedKm = 0;
  std::size_t fresh = 0;  // the set taken, in freshSets
};

struct UpdateSource {
  std::string name;  // the file's name, for the report
  std::string_view text;
};

struct UpdateOptions {
  bool add = false;
  bool checksumEnabled = true;
  bool sgp4 = false;  // which model places the satellite for movedKm
  DayNumber now = 0;
  const MathFunctions* math = &kSoftwareMathFunctions;
  int tableLimit = 700;
};

struct UpdatePlan {
  std::vector<UpdateEntry> entries;      // each set of the element file in order, then added ones
  std::vector<ElementRecord> freshSets;  // the newest usable set of each satellite in the files
  std::vector<std::string> refused;      // "FILE: NAME (NUMBER): reason" for each refused record
  // "FILE: no element sets found (UTF-16? a JSON object?)" for each source
  // without one usable set: a file of another kind or encoding, which the
  // caller refuses as a whole instead of reporting every satellite missing.
  std::vector<std::string> emptySources;
  int updated = 0, current = 0, older = 0, missing = 0, added = 0, notAdded = 0;
  std::string newText;  // the element file after the update (the old text when nothing changes)
};

UpdatePlan PlanUpdate(std::string_view elementText, const std::vector<UpdateSource>& sources,
                      const UpdateOptions& options);

// The updated sets into the running table: each entry whose satellite the
// plan updated takes the new elements in place (name, mark and order stay;
// its next pass is searched anew). Returns the number of entries changed.
int ApplyUpdateToTable(SatelliteTable& table, const UpdatePlan& plan);

// The report: a line per satellite updated, older in the files or added
// (name, old epoch -> new epoch, how far the new set moves it now), the
// refused records, then the counts. At most 76 characters a line.
std::vector<std::string> UpdateReportLines(const UpdatePlan& plan, bool english, bool add);

}  // namespace satwatch
