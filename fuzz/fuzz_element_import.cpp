// The file element sets are taken over from, searched and merged as the
// import and the update do it: the whole input is both the file to take from
// (two-line, verbose, OMM JSON or CSV) and the element file that gets the new
// set. The rewritten element files must read again without harm.

#include "config/read_reporter.h"
#include "elements/element_file.h"
#include "elements/element_import.h"
#include "elements/element_parsers.h"
#include "elements/element_source.h"
#include "elements/element_update.h"
#include "fuzz/fuzz_input.h"
#include "platform/heap.h"
#include "state/program_files.h"
#include "state/program_state.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const bool checksum = size > 0 && (data[size - 1] & 1);
  const ElementSource source = ReadElementSource(text, checksum);
  for (const ElementRecord& record : source.records) {
    // A set without a number or a name cannot be asked for.
    if (!record.usable || (record.set.catalogNumber == 0 && record.nameLine.empty())) continue;
    const ImportedSet found =
        FindImportSet(text, record.set.catalogNumber, record.nameLine, checksum);
    fuzz::Require(found.result == ImportFind::kFound, "a usable set is found again");
    fuzz::Require(found.record.set.epoch >= record.set.epoch, "the newest set is taken");
    const std::string rewritten =
        RewriteElementFile(text, record.set.catalogNumber, record.nameLine, found.record, checksum);
    ProgramState state;
    Heap heap;
    ReadElementText(state, heap, rewritten, SilentReporter());
    break;
  }
  UpdateOptions options;
  options.add = true;
  options.checksumEnabled = checksum;
  options.now = 15000;
  const UpdatePlan plan = PlanUpdate(text, {{"fuzz", text}}, options);
  ProgramState state;
  Heap heap;
  ReadElementText(state, heap, plan.newText, SilentReporter());
  return 0;
}
