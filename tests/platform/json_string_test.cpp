// The JSON string reading both JSON readers share: escapes, surrogate pairs
// and the reasons a string is refused, with where reading stopped.

#include "platform/json_string.h"

#include <gtest/gtest.h>

#include <string>

namespace satwatch {
namespace {

TEST(JsonString, EscapesSurrogatesAndRefusals) {
  const struct {
    const char* text;  // the string from its opening quote, then more text
    const char* characters;
    const char* problem;
    std::size_t stop;  // where `at` stands afterwards
  } cases[] = {
      {"\"plain\", 1", "plain", "", 7},
      {R"("a\"b\\c\/d\b\f\n\r\t")", "a\"b\\c/d\b\f\n\r\t", "", 22},
      {R"("\u00e4\u20AC")", "\xC3\xA4\xE2\x82\xAC", "", 14},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80", "", 14},  // one character, four bytes
      {R"("\ud83dx")", "\xEF\xBF\xBDx", "", 9},           // a lone half: U+FFFD
      {R"("\ude00")", "\xEF\xBF\xBD", "", 8},
      {R"("\q")", "", "bad escape", 3},
      {R"("\u12G4")", "", "bad \\u escape", 6},
      {R"("\u12)", "", "short \\u escape", 3},
      {"\"open", "open", "string without its closing quote", 5},
      {"\"a\nb\"", "a", "control character in a string", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t at = 0;
    std::string out;
    EXPECT_EQ(ReadJsonString(c.text, at, out), c.problem);
    if (*c.problem == '\0') {
      EXPECT_EQ(out, c.characters);
    }
    EXPECT_EQ(at, c.stop);
  }
}

}  // namespace
}  // namespace satwatch
