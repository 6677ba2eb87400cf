/*
 * Takes fresh element sets from one or more files into ELEMENTE.DAT. The command reads every named
 * file in full first, with a byte order mark removed, and then builds an UpdatePlan from the
 * current element file with PlanUpdate. With --dry-run the plan is made from a plain read of the
 * file and nothing is written; otherwise ChangeElementFile runs the planning callback on the file
 * under the writer lock and may replace it. A source that yields nothing empties nothing: it is
 * reported and the command exits with kExitDataFile. The result is printed as a JSON summary or as
 * report lines converted from CP437.
 */
#include "shell/batch/batch_update.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "elements/element_import.h"
#include "elements/element_parsers.h"
#include "elements/element_update.h"
#include "platform/cp437.h"
#include "platform/printable_text.h"
#include "shell/batch/batch_common.h"

namespace satwatch {
namespace {

constexpr const char* kUpdateUsage =
    "usage: satwatch update FILE... [--dry-run] [--add] [--json] [--at TIME]";

struct UpdateArguments {
  std::vector<std::string> files;
  bool dryRun = false, add = false, json = false;
  std::optional<std::int64_t> at;
};

// Options and file names may come in any order; --at takes its instant either as the next word or
// after "--at=".
std::optional<UpdateArguments> ParseArguments(const std::vector<std::string>& args,
                                              std::string& error) {
  UpdateArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--dry-run") {
      out.dryRun = true;
    } else if (word == "--add") {
      out.add = true;
    } else if (word == "--json") {
      out.json = true;
    } else if (word == "--at" || word.starts_with("--at=")) {
      std::string value;
      if (word == "--at") {
        if (i + 1 >= args.size()) {
          error = "--at needs an instant";
          return std::nullopt;
        }
        value = args[++i];
      } else {
        // Five characters cover "--at=", leaving the instant.
        value = word.substr(5);
      }
      if (!(out.at = ParseInstantValue("--at", value, error))) return std::nullopt;
    } else if (word.size() > 1 && word[0] == '-') {
      error = "unknown option " + word;
      return std::nullopt;
    } else {
      out.files.push_back(word);
    }
  }
  if (out.files.empty()) {
    error = "name at least one file of element sets";
    return std::nullopt;
  }
  return out;
}

// An outcome value outside the listed cases gets an empty name.
const char* OutcomeName(UpdateOutcome outcome) {
  switch (outcome) {
    case UpdateOutcome::kUpdated:
      return "updated";
    case UpdateOutcome::kCurrent:
      return "current";
    case UpdateOutcome::kOlder:
      return "older";
    case UpdateOutcome::kMissing:
      return "missing";
    case UpdateOutcome::kAdded:
      return "added";
  }
  return "";
}

void PrintJson(const UpdatePlan& plan, bool written) {
  std::cout << "{\"updated\": " << plan.updated << ", \"current\": " << plan.current
            << ", \"older\": " << plan.older << ", \"notInFiles\": " << plan.missing
            << ", \"added\": " << plan.added << ", \"notAdded\": " << plan.notAdded
            << ", \"written\": " << (written ? "true" : "false") << ", \"satellites\": [";
  bool first = true;
  for (const UpdateEntry& e : plan.entries) {
    std::cout << (first ? "" : ", ") << "{\"name\": " << JsonString(e.name)
              << ", \"catalogNumber\": " << e.catalogNumber << ", \"result\": \""
              << OutcomeName(e.outcome) << "\"";
    // An added set had no old entry, a missing one has no new set, and only an update has a
    // distance moved, so each key appears only where it has a value.
    if (e.outcome != UpdateOutcome::kAdded)
      std::cout << ", \"oldEpoch\": " << JsonString(IsoTime(e.oldEpoch));
    if (e.outcome != UpdateOutcome::kMissing)
      std::cout << ", \"newEpoch\": " << JsonString(IsoTime(e.newEpoch));
    if (e.outcome == UpdateOutcome::kUpdated)
      std::cout << ", \"movedKm\": " << JsonNumber(e.movedKm);
    std::cout << "}";
    first = false;
  }
  std::cout << "], \"refused\": [";
  first = true;
  for (const std::string& r : plan.refused) {
    std::cout << (first ? "" : ", ") << JsonString(r);
    first = false;
  }
  std::cout << "]}\n";
}

}  // namespace

int RunUpdateCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string error;
  const auto arguments = ParseArguments(args, error);
  if (!arguments) return ReportUsageError("update", error, kUpdateUsage);

  BatchSession session(dir);
  if (!session.Load(std::cerr)) return kExitDataFile;
  const ProgramState& state = session.state();

  // Every file is read before anything is decided: one that cannot be read
  // changes nothing.
  std::vector<std::string> texts;
  for (const std::string& name : arguments->files) {
    // A file that cannot be read stops the command before the element file is touched;
    // kElementSourceLimit bounds the read size.
    OutsideRead read = ReadOutsideFile(name, kElementSourceLimit);
    if (!read.bytes) {
      std::cerr << "satwatch update: " << PrintableText(name) << ": " << read.reason
                << "; nothing changed\n";
      return kExitDataFile;
    }
    if (read.bytes->starts_with(kByteOrderMark)) read.bytes->erase(0, kByteOrderMark.size());
    texts.push_back(std::move(*read.bytes));
  }
  std::vector<UpdateSource> sources;
  // sources is built only after texts is complete, pairing each file name with its text by
  // position.
  for (std::size_t i = 0; i < texts.size(); ++i) sources.push_back({arguments->files[i], texts[i]});

  UpdateOptions options;
  options.add = arguments->add;
  // The checksum and SGP4 settings come from the loaded settings; the instant comes from --at or
  // the host clock.
  options.checksumEnabled = state.settings.checksumEnabled;
  options.sgp4 = state.settings.sgp4Model;
  options.now = DayNumberOfEpochSeconds(arguments->at.value_or(HostEpochSeconds()));
  options.tableLimit = kMaxSatellites;
  // The plan is made from the element file as it is under the directory's
  // writer lock, so an update running at the same time is never lost.
  UpdatePlan plan;
  // The callback records the plan for the printing below; when any source yielded no sets it
  // offers no new text, so nothing is written.
  const auto planFrom = [&](std::string_view current) -> std::optional<std::string> {
    plan = PlanUpdate(current, sources, options);
    if (!plan.emptySources.empty()) return std::nullopt;
    return plan.newText;
  };
  bool written = false;
  if (arguments->dryRun) {
    // The dry run reads the file without going through ChangeElementFile, and its plan is only
    // printed.
    const auto old = session.files().ReadAll("elemente.dat");
    if (!old) {
      std::cerr << "satwatch update: ELEMENTE.DAT cannot be read; nothing changed\n";
      return kExitDataFile;
    }
    planFrom(*old);
  } else {
    const ReplaceResult result = ChangeElementFile(session.files(), planFrom);
    if (result == ReplaceResult::kFailed) {
      std::cerr << "satwatch update: cannot write ELEMENTE.DAT; nothing changed\n";
      return kExitDataFile;
    }
    // Any other result besides a failure or a write leaves written false, which the text output
    // reports as nothing to write.
    written = result == ReplaceResult::kWritten;
  }
  // Checked after both branches, since planFrom fills emptySources whether or not the file was to
  // be written.
  if (!plan.emptySources.empty()) {
    for (const std::string& line : plan.emptySources)
      std::cerr << "satwatch update: " << PrintableText(line) << "\n";
    std::cerr << "satwatch update: nothing changed\n";
    return kExitDataFile;
  }
  if (arguments->json) {
    PrintJson(plan, written);
    return 0;
  }
  for (const std::string& line : UpdateReportLines(plan, true, arguments->add))
    std::cout << Cp437ToUtf8(line) << "\n";
  if (arguments->dryRun)
    std::cout << "Dry run: nothing written.\n";
  else if (written)
    std::cout << "ELEMENTE.DAT written; the previous file kept as ELEMENTE.OLD.\n";
  else
    std::cout << "Nothing to write: ELEMENTE.DAT stays as it is.\n";
  return 0;
}

}  // namespace satwatch
