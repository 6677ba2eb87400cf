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
  const fuzz::TwoReads reads = fuzz::CutInTwo(data, size);
  std::vector<std::string> answer;
  if (const auto set = fuzz::ReadInTwoParts(reads, 0, answer); set && set->Ok())
    fuzz::Require(answer.empty(), "a report alone answers the set-position command");
  if (const auto get = fuzz::ReadInTwoParts(reads, 2, answer); get && get->Ok()) {
    fuzz::Require(answer.size() == 2, "the get-position answer has two lines");
    double azimuth = 0, elevation = 0;
    ParseRotctldPosition(answer, azimuth, elevation);
  }
  return 0;
}
