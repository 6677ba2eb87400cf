// Names from outside echoed on a terminal: control characters and DEL show
// as \xNN, so an escape sequence in a file name cannot act on the terminal;
// everything else (UTF-8 included) stays as it is.

#include "platform/printable_text.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

TEST(PrintableText, ControlCharactersAreShownNotSent) {
  const std::pair<std::string, std::string> cases[] = {
      {"iss.lst", "iss.lst"},
      {"\x1b]0;owned\x07.lst", "\\x1b]0;owned\\x07.lst"},
      {"a\nb\rc\td\x7f", "a\\x0ab\\x0dc\\x09d\\x7f"},
      {"Gr\xC3\xBC\xC3\x9F.txt", "Gr\xC3\xBC\xC3\x9F.txt"},
      {"", ""},
  };
  for (const auto& [given, shown] : cases) EXPECT_EQ(PrintableText(given), shown);
}

}  // namespace
}  // namespace satwatch
