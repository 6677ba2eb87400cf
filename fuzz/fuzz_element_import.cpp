// The file an element set is taken over from, searched and merged as the
// import does it: the input's first line is the satellite's name, the whole
// input both the file to import and the element file that gets the new pair.
// The rewritten element file must read again without harm.

#include "config/read_reporter.h"
#include "elements/element_file.h"
#include "elements/element_import.h"
#include "elements/element_parsers.h"
#include "fuzz/fuzz_input.h"
#include "platform/heap.h"
#include "state/program_files.h"
#include "state/program_state.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::string_view name = text.substr(0, text.find_first_of("\r\n"));
  if (name.size() > 25) name = name.substr(0, 25);
  const bool checksum = size > 0 && (data[size - 1] & 1);
  const ImportPair pair = FindImportPair(text, name, checksum);
  if (pair.result != ImportFind::kFound) return 0;
  fuzz::Require(pair.line1.size() <= kTwoLineLength && pair.line2.size() <= kTwoLineLength,
                "an imported line holds at most 69 characters");
  ElementSet fresh;
  ParseTwoLineSet(pair.line1, pair.line2, fresh);
  if (!OrbitSolvable(fresh)) return 0;
  const std::string rewritten = RewriteElementFile(text, name, pair.line1, pair.line2);
  ProgramState state;
  Heap heap;
  ReadElementText(state, heap, rewritten, SilentReporter());
  return 0;
}
