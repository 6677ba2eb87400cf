#pragma once
// What both Hamlib reply targets share: a server's answer of `lines` lines read
// as the clients read it, from bytes that arrive in two reads. A read that
// ends without an answer has left no whole line unread.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/rotctld_client.h"

namespace satwatch::fuzz {

// The bytes after the first, cut where the first byte says.
struct TwoReads {
  std::string_view first, second;
};

inline TwoReads CutInTwo(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = Text(data + 1, size - 1);
  const std::size_t cut = std::min<std::size_t>(data[0], bytes.size());
  return {bytes.substr(0, cut), bytes.substr(cut)};
}

inline std::optional<RotctldResult> ReadInTwoParts(const TwoReads& reads, std::size_t lines,
                                                   std::vector<std::string>& answer) {
  const auto [first, second] = reads;
  std::string pending(first);
  answer.clear();
  auto result = TakeRotctldAnswer(pending, lines, answer);
  if (!result) {
    pending.append(second);
    result = TakeRotctldAnswer(pending, lines, answer);
  }
  if (!result) Require(pending.find('\n') == std::string::npos, "no whole line is left");
  return result;
}

}  // namespace satwatch::fuzz
