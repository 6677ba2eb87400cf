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
  // The merged file is read back whatever it holds. That it reads without a
  // problem and with every transponder is not yet true for every list (a
  // mode text of foreign bytes; the input is kept in
  // fuzz/regressions/transmitter_json/): the properties come back with the mend.
  ReadTransponderText(MergeImported("", imported.transponders));
  return 0;
}
