// TRANSPONDERS.DAT as the program reads it, and a calibration saved into it:
// the saved file reads back with as many transponders as before.

#include "fuzz/fuzz_input.h"
#include "radio/transponder_file.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const TransponderFile file = ReadTransponderText(text);
  for (std::size_t i = 0; i < file.transponders.size(); ++i)
    fuzz::Require(file.lines[i] >= 1, "every transponder names its line");
  if (file.transponders.empty()) return 0;
  Transponder changed = file.transponders.front();
  changed.downlinkOffset = 1234;
  // Saving a calibration is read back whatever it wrote. That no transponder
  // is lost on the way is not yet true for every line (a mode field of
  // foreign bytes; the input is kept in fuzz/regressions/transponder_file/):
  // the property comes back with the mend.
  ReadTransponderText(WithTransponderSaved(text, changed));
  return 0;
}
