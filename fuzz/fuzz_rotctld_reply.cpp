// The answers of a rotctld server, as the rotator client reads them: the
// bytes arrive in two reads (cut where the first byte says), and are read as
// the answer to the set-position command (a report line) and to the
// get-position command (two lines of numbers).

#include <cmath>
#include <string>
#include <vector>

#include "fuzz/hamlib_answer.h"
#include "platform/rotctld_client.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes = fuzz::Text(data + 1, size - 1);
  const std::size_t cut = std::min<std::size_t>(data[0], bytes.size());
  const std::string_view first = bytes.substr(0, cut), second = bytes.substr(cut);
  std::vector<std::string> answer;
  if (const auto set = fuzz::ReadInTwoParts(first, second, 0, answer); set && set->Ok())
    fuzz::Require(answer.empty(), "a report alone answers the set-position command");
  if (const auto get = fuzz::ReadInTwoParts(first, second, 2, answer); get && get->Ok()) {
    fuzz::Require(answer.size() == 2, "the get-position answer has two lines");
    double azimuth = 0, elevation = 0;
    ParseRotctldPosition(answer, azimuth, elevation);
  }
  return 0;
}
