/*
 * Reads any element text into records and words the report line of a refused record. OMM JSON and
 * CSV are told apart by content; every other text goes to the line reader for two-line and verbose
 * sets.
 */
#include "elements/element_source.h"

#include "elements/omm_text.h"

namespace satwatch {

ElementSource ReadElementSource(std::string_view text, bool checksumEnabled) {
  ElementSource source;
  if (LooksLikeOmmJson(text) || LooksLikeOmmCsv(text)) {
    // JSON is tested first, so a text that looks like both is read as JSON.
    const bool json = LooksLikeOmmJson(text);
    OmmRead read = json ? ReadOmmJson(text) : ReadOmmCsv(text);
    source.notation = json ? Notation::kOmmJson : Notation::kOmmCsv;
    source.records = std::move(read.records);
    source.problem = std::move(read.problem);
    return source;
  }
  source.records = ReadLineRecords(text, checksumEnabled);
  return source;
}

std::string RefusalText(const ElementRecord& record) {
  std::string name = record.nameLine.empty() ? record.set.name : record.nameLine;
  if (name.empty()) name = "(no name)";
  // A catalogue number of 0 is taken as none and left out of the text.
  if (record.set.catalogNumber != 0) name += " (" + std::to_string(record.set.catalogNumber) + ")";
  return name + ": " + record.problem;
}

}  // namespace satwatch
