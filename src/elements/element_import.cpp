/*
 * Moves a fresh set into the program as text. FindImportSet reads every record of a source and
 * keeps the newest usable one of the satellite. RewriteElementFile puts a record in place of every
 * matching record of the element file. TakeElements copies the elements into a table entry.
 * ChangeElementFile runs read, change and write of ELEMENTE.DAT under the data lock, and
 * ReplaceElementFile builds on it by refusing a file that no longer holds the text its new text
 * came from.
 */
#include "elements/element_import.h"

#include <vector>

#include "core/sgp4_orbit.h"
#include "elements/element_rewrite.h"
#include "elements/element_source.h"
#include "platform/number_text.h"

namespace satwatch {

namespace {
char Capital(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
}  // namespace

// Only the columns of name are compared, so anything after it on the line is ignored and an empty
// name matches any line. Example: name "AO 7" matches "ao-7 xyz", because the blank in column 3
// accepts the '-'.
bool NameLineMatches(std::string_view line, std::string_view name) {
  for (std::size_t k = 0; k < name.size(); ++k) {
    const char wanted = Capital(name[k]);
    const char have = k < line.size() ? Capital(line[k]) : ' ';
    if (wanted != ' ' && wanted != have) return false;
  }
  return true;
}

// An empty nameLine falls back to the table name, trimmed of its padding.
std::string MatchNameOf(const ElementSet& entry) {
  return std::string(Trimmed(entry.nameLine.empty() ? entry.name : entry.nameLine));
}

ImportedSet FindImportSet(std::string_view fileText, std::int32_t catalogNumber,
                          std::string_view nameLine, bool checksumEnabled) {
  ElementSource source = ReadElementSource(fileText, checksumEnabled);
  ImportedSet found;
  for (ElementRecord& record : source.records) {
    // A text that only begins like a verbose set (a listing's head) holds no
    // set of the satellite, not a bad one.
    if (!HoldsElements(record) || !RecordMatches(record, catalogNumber, nameLine)) continue;
    // An unusable set only turns kNoSatellite into kBadPair. It never displaces a set already
    // found, and a usable set found later still replaces kBadPair.
    if (!record.usable) {
      if (found.result == ImportFind::kNoSatellite) found.result = ImportFind::kBadPair;
      continue;
    }
    // Only a strictly later epoch replaces the set kept, so of equal epochs the first in the file
    // wins. Epochs 100, 105, 105 keep the second record.
    if (found.result == ImportFind::kFound && record.set.epoch <= found.record.set.epoch) continue;
    found.result = ImportFind::kFound;
    // The record is moved out of source, which is local and not read again.
    found.record = std::move(record);
  }
  return found;
}

std::string RewriteElementFile(std::string_view elementText, std::int32_t catalogNumber,
                               std::string_view nameLine, const ElementRecord& fresh,
                               bool checksumEnabled) {
  const ElementSource target = ReadElementSource(elementText, checksumEnabled);
  std::vector<SetReplacement> replacements;
  // Matching alone decides here, with no HoldsElements or usability test, so every record of the
  // satellite is replaced.
  for (std::size_t i = 0; i < target.records.size(); ++i)
    if (RecordMatches(target.records[i], catalogNumber, nameLine))
      replacements.push_back({i, &fresh});
  // With no match the text comes back unchanged, as a copy.
  if (replacements.empty()) return std::string(elementText);
  return RewriteElementText(elementText, target.records, replacements);
}

void TakeElements(ElementSet& entry, const ElementSet& fresh) {
  entry.catalogNumber = fresh.catalogNumber;
  entry.epochYear = fresh.epochYear;
  entry.epoch = fresh.epoch;
  entry.decayRate = fresh.decayRate;
  entry.inclination = fresh.inclination;
  entry.raan = fresh.raan;
  entry.eccentricity = fresh.eccentricity;
  entry.argPerigee = fresh.argPerigee;
  entry.meanAnomaly = fresh.meanAnomaly;
  entry.meanMotion = fresh.meanMotion;
  entry.epochRev = fresh.epochRev;
  entry.bstar = fresh.bstar;
  // Runs after every field is copied, so it starts from the new elements. The pass and range-rate
  // state are then cleared, so that nothing computed for the old elements remains.
  PrepareSgp4Again(entry);
  entry.pass.Forget();
  entry.track.RestartRangeRate();
}

ReplaceResult ChangeElementFile(const Files& files, const ElementTextChange& change) {
  // The lock is held until return, across the read, the change and both writes, so no other writer
  // of the directory comes between them.
  const DataLock lock = files.LockData();
  const auto path = files.Find("elemente.dat");
  if (!path) return ReplaceResult::kFailed;
  const BoundedRead read = ReadFileBounded(*path, kElementSourceLimit);
  // A file beyond kElementSourceLimit is refused rather than read in part.
  if (!read.bytes || read.tooLarge) return ReplaceResult::kFailed;
  const std::string& bytes = *read.bytes;
  // A byte-order mark is taken off before change sees the text and put back on the written text.
  const bool marked = bytes.starts_with(kByteOrderMark);
  const std::string_view text = std::string_view(bytes).substr(marked ? kByteOrderMark.size() : 0);
  const std::optional<std::string> changed = change(text);
  if (!changed) return ReplaceResult::kChangedOnDisk;
  // Equal text writes nothing, not even ELEMENTE.OLD.
  if (*changed == text) return ReplaceResult::kUnchanged;
  // The backup goes first and holds the bytes as read. If it fails, ELEMENTE.DAT is not touched.
  if (!files.WriteAtomically("ELEMENTE.OLD", bytes)) return ReplaceResult::kFailed;
  const std::string written = marked ? std::string(kByteOrderMark) + *changed : *changed;
  if (!files.WriteAtomically("elemente.dat", written)) return ReplaceResult::kFailed;
  return ReplaceResult::kWritten;
}

ReplaceResult ReplaceElementFile(const Files& files, std::string_view oldText,
                                 std::string_view newText) {
  // Equal texts return before the lock is taken or the file is read.
  if (newText == oldText) return ReplaceResult::kUnchanged;
  // A download may have replaced the file since it was read: its sets are
  // newer than anything computed from the old text.
  return ChangeElementFile(files, [&](std::string_view now) -> std::optional<std::string> {
    // Any difference from oldText, however small, refuses the write.
    if (now != oldText) return std::nullopt;
    return std::string(newText);
  });
}

}  // namespace satwatch
