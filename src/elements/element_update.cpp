/*
 * Plans an update of the element file from several source texts, then applies it to the running
 * table and words the report. PlanUpdate works in three passes. It first reads every source and
 * keeps the newest usable set of each satellite in freshSets. It then reads the element file and
 * gives each record an outcome by matching it against freshSets, queuing a replacement wherever
 * the fresh epoch is later. Last, with `add`, it queues the unmatched fresh sets while the table
 * limit allows. The new text is built from pointers into plan.freshSets before the plan is
 * returned. ApplyUpdateToTable and UpdateReportLines only read the finished plan, where each
 * entry's `fresh` indexes freshSets.
 */
#include "elements/element_update.h"

#include <cmath>
#include <limits>

#include "core/orbit.h"
#include "core/sgp4_orbit.h"
#include "core/time_base.h"
#include "elements/element_import.h"
#include "elements/element_rewrite.h"
#include "elements/element_source.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

Vector3 PositionAt(const ElementSet& set, const UpdateOptions& options) {
  // A copy is propagated so the caller's set keeps its own orbit model; options.sgp4 picks the
  // model and options.now the time.
  ElementSet copy = set;
  SelectSgp4(copy, options.sgp4);
  return PropagateOrbit(*options.math, copy, options.now).inertial;
}

Real Moved(const ElementSet& old, const ElementSet& fresh, const UpdateOptions& options) {
  const Vector3 a = PositionAt(old, options);
  const Vector3 b = PositionAt(fresh, options);
  const Real d =
      std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  // A non-finite distance from either propagation becomes NaN, which the report shows as "- km".
  return std::isfinite(d) ? d : std::numeric_limits<Real>::quiet_NaN();
}

std::string NameOf(const ElementRecord& record) {
  return record.nameLine.empty() ? record.set.name : record.nameLine;
}

// "2018-01-20 21:33"
std::string DateText(DayNumber t) {
  const CalendarTime c = CalendarOfDayNumber(t);
  // Zero padding: month 1 gives "01", so every date is 16 characters.
  const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(c.year) + "-" + two(c.month) + "-" + two(c.day) + " " + two(c.hours) + ":" +
         two(c.minutes);
}

}  // namespace

UpdatePlan PlanUpdate(std::string_view elementText, const std::vector<UpdateSource>& sources,
                      const UpdateOptions& options) {
  UpdatePlan plan;
  // The newest usable set of each satellite, in order of first appearance.
  for (const UpdateSource& source : sources) {
    ElementSource read = ReadElementSource(source.text, options.checksumEnabled);
    // A broken source is reported, but the sets read before the break are still used.
    if (!read.problem.empty()) plan.refused.push_back(source.name + ": " + read.problem);
    bool anyUsable = false;
    for (ElementRecord& record : read.records) {
      if (!record.usable) {
        plan.refused.push_back(source.name + ": " + RefusalText(record));
        continue;
      }
      anyUsable = true;
      bool known = false;
      // Linear search in order of first appearance. A later set replaces the kept one only when
      // its epoch is strictly later, so on equal epochs the first one found stays.
      for (ElementRecord& have : plan.freshSets) {
        if (!RecordMatches(have, record.set.catalogNumber, record.nameLine)) continue;
        known = true;
        if (record.set.epoch > have.set.epoch) have = std::move(record);
        break;
      }
      if (!known) plan.freshSets.push_back(std::move(record));
    }
    // A source with no records at all is told apart from one whose records were all refused.
    if (!anyUsable)
      plan.emptySources.push_back(
          source.name + (read.records.empty() ? ": no element sets found (UTF-16? a JSON object?)"
                                              : ": no usable element set"));
  }

  const ElementSource target = ReadElementSource(elementText, options.checksumEnabled);
  std::vector<SetReplacement> replacements;
  std::vector<bool> inFile(plan.freshSets.size(), false);
  // Every record of the file gets an entry, unusable ones included; only the first matching fresh
  // set is looked at.
  for (std::size_t i = 0; i < target.records.size(); ++i) {
    const ElementRecord& old = target.records[i];
    UpdateEntry entry;
    entry.name = NameOf(old);
    entry.catalogNumber = old.set.catalogNumber;
    entry.oldEpoch = old.set.epoch;
    for (std::size_t f = 0; f < plan.freshSets.size(); ++f) {
      const ElementRecord& fresh = plan.freshSets[f];
      // A record without a name line is matched by its name.
      if (!RecordMatches(fresh, old.set.catalogNumber,
                         old.nameLine.empty() ? old.set.name : old.nameLine))
        continue;
      // A fresh set is marked even when it is not newer, so an equal or older set is never
      // appended as a new satellite.
      inFile[f] = true;
      entry.fresh = f;
      entry.newEpoch = fresh.set.epoch;
      if (fresh.set.epoch > old.set.epoch) {
        entry.outcome = UpdateOutcome::kUpdated;
        // The distance needs a propagatable old set; an unusable one gets NaN.
        entry.movedKm = old.usable ? Moved(old.set, fresh.set, options)
                                   : std::numeric_limits<Real>::quiet_NaN();
        replacements.push_back({i, &fresh});
      } else {
        entry.outcome =
            fresh.set.epoch == old.set.epoch ? UpdateOutcome::kCurrent : UpdateOutcome::kOlder;
      }
      break;
    }
    // An entry that matched nothing keeps its default kMissing and is counted as missing.
    switch (entry.outcome) {
      case UpdateOutcome::kUpdated:
        ++plan.updated;
        break;
      case UpdateOutcome::kCurrent:
        ++plan.current;
        break;
      case UpdateOutcome::kOlder:
        ++plan.older;
        break;
      default:
        ++plan.missing;
        break;
    }
    plan.entries.push_back(std::move(entry));
  }

  std::vector<const ElementRecord*> added;
  if (options.add) {
    // Example: a limit of 700 with 698 records in the file admits two new sets, and every further
    // one counts as notAdded. Unusable records in the file take room as well.
    int room = options.tableLimit - static_cast<int>(target.records.size());
    for (std::size_t f = 0; f < plan.freshSets.size(); ++f) {
      if (inFile[f]) continue;
      if (room <= 0) {
        ++plan.notAdded;
        continue;
      }
      --room;
      ++plan.added;
      const ElementRecord& fresh = plan.freshSets[f];
      added.push_back(&fresh);
      UpdateEntry entry;
      entry.outcome = UpdateOutcome::kAdded;
      entry.name = NameOf(fresh);
      entry.catalogNumber = fresh.set.catalogNumber;
      entry.newEpoch = fresh.set.epoch;
      entry.movedKm = std::numeric_limits<Real>::quiet_NaN();
      entry.fresh = f;
      plan.entries.push_back(std::move(entry));
    }
  }
  // When nothing changes the text is handed back byte for byte.
  plan.newText = replacements.empty() && added.empty()
                     ? std::string(elementText)
                     : RewriteElementText(elementText, target.records, replacements, added);
  return plan;
}

int ApplyUpdateToTable(SatelliteTable& table, const UpdatePlan& plan) {
  int changed = 0;
  // The Sun at index 0 is skipped.
  for (int i = 1; i <= table.count; ++i) {
    ElementSet& entry = table[i];
    for (const UpdateEntry& e : plan.entries) {
      if (e.outcome != UpdateOutcome::kUpdated) continue;
      const ElementRecord& fresh = plan.freshSets[e.fresh];
      if (!RecordMatches(fresh, entry.catalogNumber, MatchNameOf(entry))) continue;
      // The first updated entry that matches decides. If the table already holds that epoch or a
      // later one, the entry is left alone.
      if (fresh.set.epoch <= entry.epoch) break;
      TakeElements(entry, fresh.set);
      ++changed;
      break;
    }
  }
  return changed;
}

std::vector<std::string> UpdateReportLines(const UpdatePlan& plan, bool english, bool add) {
  std::vector<std::string> lines;
  for (const UpdateEntry& e : plan.entries) {
    if (e.outcome == UpdateOutcome::kCurrent || e.outcome == UpdateOutcome::kMissing) continue;
    // The name is cut to 22 characters and padded to 23, so the dates start in one column.
    std::string name = e.name.substr(0, 22);
    name.resize(23, ' ');
    std::string line = name;
    if (e.outcome == UpdateOutcome::kAdded) {
      line += std::string(english ? "added" : "neu") + std::string(english ? 15 : 17, ' ') + "-> " +
              DateText(e.newEpoch);
    } else {
      line += DateText(e.oldEpoch) + " -> " + DateText(e.newEpoch);
    }
    if (e.outcome == UpdateOutcome::kOlder) {
      line += english ? "  older: kept" : "  \x84lter: bleibt";
    } else if (e.outcome == UpdateOutcome::kUpdated) {
      line +=
          std::isfinite(e.movedKm) ? Fixed(e.movedKm, 10, 1) + " km" : std::string("         - km");
    }
    lines.push_back(line);
  }
  for (const std::string& refused : plan.refused)
    lines.push_back((english ? "Refused: " : "Abgelehnt: ") + refused);
  // The counts line always closes the report; the line for added sets follows it only when adding
  // was asked for.
  lines.push_back(english ? "Updated " + std::to_string(plan.updated) + ", already current " +
                                std::to_string(plan.current) + ", older in the files (not taken) " +
                                std::to_string(plan.older) + ", not in the files " +
                                std::to_string(plan.missing) + "."
                          : "Erneuert " + std::to_string(plan.updated) + ", aktuell " +
                                std::to_string(plan.current) + ", \x84lter in den Dateien " +
                                std::to_string(plan.older) + ", nicht in den Dateien " +
                                std::to_string(plan.missing) + ".");
  if (add)
    lines.push_back(english ? "Added " + std::to_string(plan.added) + ", not added (table full) " +
                                  std::to_string(plan.notAdded) + "."
                            : "Neu " + std::to_string(plan.added) +
                                  ", nicht aufgenommen (Tabelle voll) " +
                                  std::to_string(plan.notAdded) + ".");
  return lines;
}

}  // namespace satwatch
