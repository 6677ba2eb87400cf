/*
 * Checks the scanner that cuts configuration text into lines filled with blanks to 80 columns and
 * moves a cursor over each line's key, separators and value. Begin takes the whole text and a file
 * name, and each ReadLine moves to the next line and counts it. The readers then work from the
 * cursor, and a failure becomes a problem that names the file and the line. The text converters
 * for reals and integers are tested on their own first, then through the value readers.
 */
#include "config/line_scanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace satwatch {
namespace {

// The long line has 81 characters, so Y sits in column 80 and Z in column 81; until the first
// ReadLine no line has been read, so the count is 0.
TEST(LineScanner, LinesAreBlankFilledCutTo80AndCounted) {
  LineScanner scanner;
  const std::string longLine = std::string(79, 'x') + "YZ";
  scanner.Begin("abc\r\n\n" + longLine + "\nshort", "test.ini");
  EXPECT_EQ(scanner.lineNumber, 0);

  ASSERT_TRUE(scanner.ReadLine());
  EXPECT_EQ(scanner.lineNumber, 1);
  EXPECT_EQ(scanner.Columns(), "abc" + std::string(77, ' '));  // CR dropped, blanks behind

  ASSERT_TRUE(scanner.ReadLine());  // the blank line counts too
  EXPECT_EQ(scanner.lineNumber, 2);
  EXPECT_EQ(scanner.Columns(), std::string(80, ' '));

  ASSERT_TRUE(scanner.ReadLine());
  EXPECT_EQ(scanner.Columns(), std::string(79, 'x') + "Y");  // column 81 dropped

  ASSERT_TRUE(scanner.ReadLine());  // no blank left over from the longer line before
  EXPECT_EQ(scanner.Columns(), "short" + std::string(75, ' '));
  EXPECT_EQ(scanner.lineNumber, 4);
  EXPECT_FALSE(scanner.ReadLine());
}

// Each text should give the same four lines, the empty third one included; a line end at the very
// end of the text adds no fifth line, as the LF and CR cases show.
TEST(LineScanner, EveryKindOfLineEnd) {
  struct Case {
    const char* label;
    std::string text;
  } cases[] = {
      {"CR LF", "A=1;\r\nB=2;\r\n\r\nC=3;"},
      {"LF", "A=1;\nB=2;\n\nC=3;\n"},
      {"CR", "A=1;\rB=2;\r\rC=3;\r"},
      {"mixed", "A=1;\rB=2;\n\r\nC=3;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LineScanner scanner;
    scanner.Begin(c.text, "test.ini");
    std::vector<std::string> lines;
    while (scanner.ReadLine()) lines.emplace_back(scanner.Content());
    EXPECT_EQ(lines, (std::vector<std::string>{"A=1;", "B=2;", "", "C=3;"}));
    scanner.Seek(1);  // back to the second line without splitting again
    ASSERT_TRUE(scanner.ReadLine());
    EXPECT_EQ(scanner.Content(), "B=2;");
    EXPECT_EQ(scanner.lineNumber, 2);
  }
}

// Bytes above 0x7F, digits, blanks and punctuation stay as they are; only the lower-case ASCII
// letters are raised.
TEST(LineScanner, CapitalsTouchOnlyAsciiLetters) {
  LineScanner scanner;
  scanner.Begin("h\x94he = 3,5; \x81z", "x");
  ASSERT_TRUE(scanner.ReadLine());
  scanner.ToCapitals();
  EXPECT_EQ(scanner.Content(), "H\x94HE = 3,5; \x81Z");
}

TEST(LineScanner, KeyWordAndSeparators) {
  LineScanner scanner;
  scanner.Begin("   KEY==  = value;rest", "x");
  ASSERT_TRUE(scanner.ReadLine());
  ASSERT_TRUE(scanner.SkipBlanks());
  // The cursor counts columns from 1: three blanks put the K in column 4.
  EXPECT_EQ(scanner.cursor, 4);
  EXPECT_EQ(scanner.ReadWord(), "KEY");
  EXPECT_EQ(scanner.Current(), '=');
  // This passes the remaining '=' signs and blanks together and lands on the v.
  scanner.SkipSeparators();
  EXPECT_EQ(scanner.TakeValueText(';'), "value");
  EXPECT_EQ(scanner.Current(), ';');

  scanner.Begin(std::string(10, ' '), "x");  // blank line: the cursor runs to column 80
  ASSERT_TRUE(scanner.ReadLine());
  EXPECT_FALSE(scanner.SkipBlanks());
  EXPECT_EQ(scanner.cursor, 80);
}

// Cursor 4 is the blank behind '='. The value starts at the a in column 5 and, with no ';' on the
// line, takes columns 5 to 79: "abc" and 72 blanks, which is 79 - 7.
TEST(LineScanner, ValueWithoutStopRunsToColumn79) {
  LineScanner scanner;
  scanner.Begin("K = abc", "x");
  ASSERT_TRUE(scanner.ReadLine());
  scanner.cursor = 4;
  scanner.SkipSeparators();
  const std::string value = scanner.TakeValueText(';');
  EXPECT_EQ(value, "abc" + std::string(79 - 7, ' '));
  EXPECT_EQ(scanner.cursor, 80);
}

TEST(ValueConversion, Reals) {
  struct Case {
    const char* text;
    std::optional<long double> value;
  };
  // Leading blanks, a sign, a point with no digit on one side and an exponent are accepted. A
  // trailing blank, a comma, a hex prefix, nan, inf, an exponent without digits or out of range,
  // or a lone sign or point give no value.
  const Case cases[] = {
      {"120", 120},    {"  -3.5", -3.5L}, {"+2", 2},     {".5", 0.5L}, {"5.", 5},
      {"1E3", 1000},   {"2.5e-1", 0.25L}, {"1E+2", 100}, {"", {}},     {"-", {}},
      {".", {}},       {"120 ", {}},      {"1,5", {}},   {"1E", {}},   {"12A", {}},
      {"1E99999", {}}, {"0x10", {}},      {"nan", {}},   {"inf", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = ParseRealText(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_EQ(*value, *c.value);
    }
  }
}

TEST(ValueConversion, SixteenBitIntegers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // By default the range is -32768 to 32767, and '$' starts hexadecimal digits in either case.
  const Case cases[] = {
      {"50", 50},         {" -7", -7},   {"+3", 3},
      {"$FF", 255},       {"$ff", 255},  {"32767", 32767},
      {"-32768", -32768}, {"32768", {}}, {"99999999999999999999", {}},
      {"1.5", {}},        {"", {}},      {"$", {}},
      {"12 ", {}},        {"J", {}},     {"$G", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIntegerText(c.text), c.value);
  }
  // The optional bounds replace that range: with 0 to 99999, 99999 is accepted but 100000 and -1
  // are not.
  EXPECT_EQ(ParseIntegerText("99999", 0, 99999), 99999);
  EXPECT_EQ(ParseIntegerText("100000", 0, 99999), std::nullopt);
  EXPECT_EQ(ParseIntegerText("-1", 0, 99999), std::nullopt);
}

class ValueReaders : public ::testing::Test {
 protected:
  void Line(const std::string& text) {
    scanner.Begin(text, "rotor.ini");
    scanner.ReadLine();
    scanner.ReadLine();  // line 2 is the one under test
    scanner.ToCapitals();
    scanner.cursor = 1;
    scanner.ReadWord();
  }
  LineScanner scanner;
};

TEST_F(ValueReaders, ReadEachKindAndLeaveCursorOnStop) {
  // Unlike ParseRealText, which rejects "1,5", the value readers take a comma as the decimal
  // point; the next case shows a blank alone also separates.
  Line("#\nV = 51,5;");
  Real real = 0;
  ReadRealValue(scanner, real, "bad", ';');
  EXPECT_EQ(real, 51.5L);
  EXPECT_EQ(scanner.Current(), ';');

  Line("#\nV 2,5e1;");
  float shortReal = 0;
  ReadShortRealValue(scanner, shortReal, "bad", ';');
  EXPECT_FLOAT_EQ(shortReal, 25.0f);

  Line("#\nV=$10;");
  std::int32_t integer = 0;
  ReadIntegerValue(scanner, integer, "bad", ';');
  EXPECT_EQ(integer, 16);

  struct SwitchCase {
    const char* line;
    bool on;
  };
  // 0 and 256 read as off, while 1, 2 and -1 read as on; each case starts from the opposite value.
  for (const SwitchCase& c :
       {SwitchCase{"#\nS=0;", false}, SwitchCase{"#\nS=1;", true}, SwitchCase{"#\nS=2;", true},
        SwitchCase{"#\nS=256;", false}, SwitchCase{"#\nS=-1;", true}}) {
    SCOPED_TRACE(c.line);
    Line(c.line);
    bool value = !c.on;
    ReadSwitchValue(scanner, value, "bad", ';');
    EXPECT_EQ(value, c.on);
  }

  Line("#\nT = a long text value;");
  std::string text = "old";
  // The text has already been raised by Line and is cut to its first 6 characters.
  ReadTextValue(scanner, text, 6, "bad", ';');
  EXPECT_EQ(text, "A LONG");
}

TEST_F(ValueReaders, FailureIsAProblemWithFileLineAndMessage) {
  struct Case {
    const char* line;
    int kind;  // 0 real, 1 integer, 2 switch, 3 text
  };
  // A blank before the stop, a fraction for an integer, a letter or a fraction for a switch, an
  // empty text, and a line with no ';' must each fail.
  const Case cases[] = {{"#\nV = 120 ;", 0}, {"#\nV = 1,5;", 1}, {"#\nV = J;", 2},
                        {"#\nV = ;", 3},     {"#\nV = 12", 0},   {"#\nV = 1,0;", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Line(c.line);
    const auto problem = CatchLineFailure([&] {
      Real real;
      std::int32_t integer;
      bool flag;
      std::string text;
      if (c.kind == 0) ReadRealValue(scanner, real, "Bad X!!!", ';');
      if (c.kind == 1) ReadIntegerValue(scanner, integer, "Bad X!!!", ';');
      if (c.kind == 2) ReadSwitchValue(scanner, flag, "Bad X!!!", ';');
      if (c.kind == 3) ReadTextValue(scanner, text, 10, "Bad X!!!", ';');
    });
    ASSERT_TRUE(problem) << "no stop";
    EXPECT_EQ(problem->report, "rotor.ini : line  2 : Bad X!!!");
    EXPECT_EQ(problem->file, "rotor.ini");
    EXPECT_EQ(problem->line, 2);
    EXPECT_EQ(problem->message, "Bad X!!!");
    EXPECT_EQ(problem->lead, "");
  }
  Line("#\nV = 7;");
  Real real = 0;
  EXPECT_EQ(CatchLineFailure([&] { ReadRealValue(scanner, real, "Bad X!!!", ';'); }), std::nullopt);
  EXPECT_EQ(real, 7);
}

TEST(ReportLineError, GermanUsesZeile) {
  EXPECT_EQ(LineErrorText(false, "OBSERVER.DAT", 12, "x"), "OBSERVER.DAT : Zeile 12 : x");
  LineScanner scanner;
  scanner.Begin("a\nb", "OBSERVER.DAT");
  scanner.english = false;
  scanner.ReadLine();
  scanner.ReadLine();
  EXPECT_EQ(scanner.Problem("x").report, "OBSERVER.DAT : Zeile 2 : x");
  EXPECT_EQ(MissingFileProblem(false, "rotor.ini").report, "rotor.ini : Zeile 0 : nicht gefunden!");
}

}  // namespace
}  // namespace satwatch
