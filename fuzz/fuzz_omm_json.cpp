// Orbit Mean-Elements Messages as JSON, as an update or import reads them.

#include "fuzz/omm_check.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckOmmRead(ReadOmmJson(fuzz::Text(data, size)));
  return 0;
}
