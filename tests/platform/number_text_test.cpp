/*
 * Checks number_text's helpers. Fixed writes a value right-aligned with a set count of decimals,
 * FloorDiv divides rounding toward minus infinity, and Trimmed and TrimmedEnd strip whitespace.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace satwatch {
namespace {

TEST(NumberText, FixedIsRightAlignedWithFixedDecimals) {
  struct Case {
    long double value;
    int width, decimals;
    const char* text;
  };
  // Width is a minimum: 12345.6 in width 3 still takes all five digits, rounded to 12346, and 1e20
  // is written in full digits.
  const Case cases[] = {
      {3.14159L, 7, 2, "   3.14"},
      {-0.05L, 5, 1, " -0.1"},
      {12345.6L, 3, 0, "12346"},
      {0, 0, 4, "0.0000"},
      {1e20L, 0, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Fixed(c.value, c.width, c.decimals), c.text);
  }
  // Wider than any small buffer: nothing is cut.
  EXPECT_EQ(Fixed(1, 100, 0), std::string(99, ' ') + "1");
}

TEST(NumberText, FloorDivRoundsTowardMinusInfinity) {
  struct Case {
    std::int64_t a, b, quotient;
  };
  // The quotient -7 / 2 is -3.5, so it floors to -4 where C++ division would give -3, and -1 /
  // 86400 gives -1, placing a second before midnight in the day before.
  const Case cases[] = {{7, 2, 3},   {-7, 2, -4}, {7, -2, -4},    {-7, -2, 3},
                        {-8, 2, -4}, {0, 5, 0},   {-1, 86400, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
    EXPECT_EQ(FloorDiv(c.a, c.b), c.quotient);
  }
}

TEST(NumberText, TrimmedAndTrimmedEnd) {
  struct Case {
    const char* text;
    const char* both;
    const char* end;
  };
  const Case cases[] = {
      {"  AO-7  ", "AO-7", "  AO-7"},
      {"\tlocalhost:4533 \t", "localhost:4533", "\tlocalhost:4533 \t"},
      {"   ", "", ""},
      {"", "", ""},
      {"a b", "a b", "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Trimmed(c.text), c.both);
    EXPECT_EQ(TrimmedEnd(c.text), c.end);
  }
}

}  // namespace
}  // namespace satwatch
