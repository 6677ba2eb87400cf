#pragma once
// What both Hamlib reply targets share: a server's answer of `lines` lines read
// as the clients read it, from bytes that arrive in two reads. A read that
// ends without an answer has left no whole line unread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/rotctld_client.h"

namespace satwatch::fuzz {

inline std::optional<RotctldResult> ReadInTwoParts(std::string_view first, std::string_view second,
                                                   std::size_t lines,
                                                   std::vector<std::string>& answer) {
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
