// The answers of a rigctld server, as the radio client reads them: the bytes
// arrive in two reads (cut where the first byte says), and are read as the
// answer to a set command (a report line) and to the get-frequency command
// (one line, a frequency).

#include <string>
#include <vector>

#include "fuzz/hamlib_answer.h"
#include "platform/rigctld_client.h"

using namespace satwatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fuzz::TwoReads reads = fuzz::CutInTwo(data, size);
  std::vector<std::string> answer;
  if (const auto set = fuzz::ReadInTwoParts(reads, 0, answer); set && set->Ok())
    fuzz::Require(answer.empty(), "a report alone answers a set command");
  if (const auto get = fuzz::ReadInTwoParts(reads, 1, answer); get && get->Ok()) {
    fuzz::Require(answer.size() == 1, "the get-frequency answer has one line");
    if (const auto hz = ParseRigctldFrequency(answer.front()))
      fuzz::Require(*hz >= 0 && *hz <= 1'000'000'000'000, "a frequency of 0..1 THz");
  }
  return 0;
}
