#pragma once
// The demo data with settings of a test's own: a copy of the demo directory
// (made once per test program, removed at its end) whose SATELLIT.INI has the
// orbit model and pass refinement switches as the test needs them. Tests of
// the Kepler model and the sample-stepped pass search use the copy with both
// off; the demo itself has both on.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/headless.h"

namespace satwatch {

inline std::filesystem::path DemoWithSwitches(bool sgp4, bool precise) {
  const std::filesystem::path dir = MakeTemporaryDirectory(
      std::string("satwatch-demo-") + (sgp4 ? "s" : "k") + (precise ? "p" : "c") + "-");
  std::filesystem::copy(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo", dir,
                        std::filesystem::copy_options::recursive);
  std::string text;
  {
    std::ifstream in(dir / "SATELLIT.INI");
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto set = [&text](const std::string& key, bool on) {
    const auto at = text.find(key + " = ");
    if (at != std::string::npos) text[at + key.size() + 3] = on ? '1' : '0';
  };
  set("SGP4", sgp4);
  set("PRECISE", precise);
  std::ofstream(dir / "SATELLIT.INI") << text;
  return dir;
}

// The demo with the Kepler model and the sample-stepped pass search.
inline const std::filesystem::path& KeplerDemoDirectory() {
  static const struct Copy {
    std::filesystem::path dir = DemoWithSwitches(false, false);
    ~Copy() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } copy;
  return copy.dir;
}

}  // namespace satwatch
