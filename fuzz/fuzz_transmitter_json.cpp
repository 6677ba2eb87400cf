// A transmitter list (JSON) as `satwatch transponders import` reads it: every
// transponder taken is written into TRANSPONDERS.DAT so that the file reads
// back whole, one transponder a line.

#include "fuzz/fuzz_input.h"
#include "radio/transmitter_import.h"
#include "radio/transponder_file.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TransmitterImport imported = ImportTransmitterJson(fuzz::Text(data, size));
  if (!imported.readable) {
    fuzz::Require(!imported.error.empty(), "an unreadable list says why");
    return 0;
  }
  const TransponderFile back = ReadTransponderText(MergeImported("", imported.transponders));
  fuzz::Require(back.problems.empty(), "the merged file reads without a problem");
  fuzz::Require(back.transponders.size() == imported.transponders.size(),
                "every imported transponder reads back");
  return 0;
}
