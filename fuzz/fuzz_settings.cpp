// SATELLIT.INI: the text read into a fresh program state as at start-up. A
// problem is an answer; afterwards the sites must be usable by the model.

#include <cmath>

#include "config/settings_file.h"
#include "core/observer.h"
#include "fuzz/fuzz_input.h"
#include "state/program_files.h"
#include "state/program_model.h"
#include "state/program_state.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ProgramState state;
  const auto problem = LoadSettingsText(state, fuzz::Text(data, size));
  if (problem) {
    fuzz::Require(!problem->report.empty(), "a problem comes with its report line");
    return 0;
  }
  for (int site = 1; site <= 2; ++site) {
    PrepareSite(state, site);
    const ObserverSite& s = state.settings.Site(site);
    fuzz::Require(std::isfinite(static_cast<double>(s.latitude)) &&
                      std::isfinite(static_cast<double>(s.longitude)) &&
                      std::isfinite(static_cast<double>(s.height)),
                  "a site read without a problem has finite coordinates");
  }
  return 0;
}
