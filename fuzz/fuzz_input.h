#pragma once
// What every fuzz target shares: the fuzzer's bytes as the text a reader is
// given, and a check that stops the run with a message when a property the
// program relies on does not hold (a sanitizer report stops it the same way).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace satwatch::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace satwatch::fuzz
