// ROTOR.INI, read into the default rotator settings in both languages (the
// first byte picks one); a ROTCTLD value then goes through the address parser
// the rotator uses.

#include "fuzz/fuzz_input.h"
#include "platform/rotctld_client.h"
#include "rotator/rotor_settings.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool english = size > 0 && (data[0] & 1);
  RotatorConfig config;
  const auto problem = ReadRotorSettings(fuzz::Text(data, size), config, english);
  if (problem) {
    fuzz::Require(!problem->report.empty(), "a problem has its report");
    return 0;
  }
  fuzz::Require(config.updateMode >= 0 && config.updateMode <= 2, "the update mode is 0..2");
  if (!config.rotctld.empty()) {
    if (const auto address = ParseRotctldAddress(config.rotctld))
      fuzz::Require(!address->host.empty() && address->port >= 1 && address->port <= 65535,
                    "a parsed address has a host and a port");
  }
  return 0;
}
