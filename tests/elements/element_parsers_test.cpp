#include "elements/element_parsers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/time_base.h"

namespace satwatch {
namespace {

// ISS of January 2018, as CelesTrak published it (data/elements/amateur.tle).
constexpr const char* kIssLine1 =
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIssLine2 =
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
// FUNCUBE-1: a catalogue number beyond 16 bits.
constexpr const char* kFuncubeLine1 =
    "1 39444U 13066AE  18020.54856505  .00000261  00000-0  38947-4 0  9993";
constexpr const char* kFuncubeLine2 =
    "2 39444  97.6059  58.2764 0056877 274.6819  84.7900 14.81625290223209";

// Replaces column `column` and gives the line a fresh check digit.
std::string Edited(std::string line, int column, char c) {
  line[static_cast<std::size_t>(column - 1)] = c;
  int sum = 0;
  for (int i = 0; i < 68; ++i) {
    if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
    if (line[i] == '-') sum += 1;
  }
  line[68] = static_cast<char>('0' + sum % 10);
  return line;
}

TEST(CheckDigit, RealLinesPassAndAnyChangeIsCaught) {
  EXPECT_TRUE(LineCheckOk(kIssLine1, true));
  EXPECT_TRUE(LineCheckOk(kIssLine2, true));
  // A line with a '-' in it: the sign counts 1.
  EXPECT_TRUE(
      LineCheckOk("1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990", true));

  std::string wrongDigit = kIssLine1;
  wrongDigit[68] = '3';
  std::string changedField = kIssLine2;
  changedField[10] = '2';  // inclination 52.6424: sum off by one
  std::string minusForBlank = kIssLine1;
  minusForBlank[33] = '-';  // the sign adds 1 where the blank added 0
  const std::string shortLine = std::string(kIssLine1).substr(0, 68);
  for (const std::string& line : {wrongDigit, changedField, minusForBlank, shortLine}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(LineCheckOk(line, true));
    EXPECT_TRUE(LineCheckOk(line, false));  // CHECKSUM = 0 lets every line pass
  }
}

TEST(TwoLineSetOk, AcceptanceConditions) {
  EXPECT_TRUE(TwoLineSetOk(kIssLine1, kIssLine2, true));
  struct Case {
    const char* what;
    std::string line1, line2;
  };
  const Case cases[] = {
      {"line 2 lacks '.' in column 55", kIssLine1, Edited(kIssLine2, 55, '0')},
      {"line 2 lacks '.' in column 12", kIssLine1, Edited(kIssLine2, 12, '0')},
      {"line 2 lacks '.' in column 21", kIssLine1, Edited(kIssLine2, 21, '0')},
      {"line 2 lacks '.' in column 38", kIssLine1, Edited(kIssLine2, 38, '0')},
      {"line 2 lacks '.' in column 47", kIssLine1, Edited(kIssLine2, 47, '0')},
      {"line 1 lacks '.' in column 24", Edited(kIssLine1, 24, '0'), kIssLine2},
      {"line 1 lacks '.' in column 35", Edited(kIssLine1, 35, '0'), kIssLine2},
      {"element-set type is not 0", Edited(kIssLine1, 63, '2'), kIssLine2},
      {"no blank before the type", Edited(kIssLine1, 62, '0'), kIssLine2},
      {"no blank behind the type", Edited(kIssLine1, 64, '0'), kIssLine2},
      {"catalogue numbers differ", kIssLine1, Edited(kIssLine2, 7, '5')},
      {"line 2 numbered 3", kIssLine1, Edited(kIssLine2, 1, '3')},
      {"lines swapped", kIssLine2, kIssLine1},
      {"line 2 missing", kIssLine1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(TwoLineSetOk(c.line1, c.line2, false));
    EXPECT_FALSE(TwoLineSetOk(c.line1, c.line2, true));
  }
}

// The refusal names the line, the column or the check digit, with what was
// expected and what was found, in either language.
TEST(TwoLineSetProblem, NamesTheFailingCheck) {
  EXPECT_EQ(TwoLineSetProblem(kIssLine1, kIssLine2, true), "");
  std::string wrongDigit = kIssLine2;
  wrongDigit[68] = '5';
  std::string blankDigit = kIssLine1;
  blankDigit[68] = ' ';
  struct Case {
    std::string line1, line2;
    bool checksum, english;
    const char* problem;
  };
  const Case cases[] = {
      {kIssLine1, wrongDigit, true, true, "check digit wrong on line 2: 4 expected, 5 found"},
      {kIssLine1, wrongDigit, true, false,
       "Pr\x81"
       "fziffer falsch in Zeile 2: 4 erwartet, 5 gefunden"},
      {blankDigit, kIssLine2, true, true, "check digit wrong on line 1: 2 expected, ' ' found"},
      {std::string(kIssLine1).substr(0, 52), kIssLine2, true, true,
       "line 1 has 52 characters, 69 expected"},
      {kIssLine1, std::string(kIssLine2).substr(0, 40), true, false,
       "Zeile 2 hat 40 Zeichen, 69 erwartet"},
      // Without the check digits a short line is told where a column it needs is missing.
      {kIssLine1, std::string(kIssLine2).substr(0, 50), false, true,
       "line 2 has 50 characters, 69 expected"},
      {kIssLine1, "", true, true, "line 2 has 0 characters, 69 expected"},
      {kIssLine1, Edited(kIssLine2, 1, '3'), true, true,
       "line 2 does not begin with 2 ('3' found)"},
      {kIssLine1, Edited(kIssLine2, 7, '5'), true, true,
       "the catalogue numbers of the two lines differ (25544 and 25545)"},
      {Edited(kIssLine1, 24, '0'), kIssLine2, true, true,
       "line 1 out of its columns: column 24 holds '0', '.' expected"},
      {Edited(kIssLine1, 63, '2'), kIssLine2, true, false,
       "Zeile 1 nicht in ihren Spalten: Spalte 63 hat '2', '0' erwartet"},
      {kIssLine1, Edited(kIssLine2, 55, '0'), false, true,
       "line 2 out of its columns: column 55 holds '0', '.' expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(TwoLineSetProblem(c.line1, c.line2, c.checksum, c.english), c.problem);
  }
}

TEST(ParseTwoLineSet, FieldsOfARealSet) {
  ElementSet iss;
  ParseTwoLineSet(kIssLine1, kIssLine2, iss);
  EXPECT_EQ(iss.catalogNumber, 25544);
  EXPECT_EQ(iss.epochYear, 18);
  EXPECT_NEAR(static_cast<double>(iss.decayRate), 0.00002078, 1e-15);
  EXPECT_NEAR(static_cast<double>(iss.inclination), 51.6424, 1e-12);
  EXPECT_NEAR(static_cast<double>(iss.raan), 32.9776, 1e-12);
  EXPECT_NEAR(static_cast<double>(iss.eccentricity), 0.0003646, 1e-15);
  EXPECT_NEAR(static_cast<double>(iss.argPerigee), 28.7227, 1e-12);
  EXPECT_NEAR(static_cast<double>(iss.meanAnomaly), 39.5332, 1e-12);
  EXPECT_NEAR(static_cast<double>(iss.meanMotion), 15.54190080, 1e-12);
  EXPECT_EQ(iss.epochRev, 9561);  // columns 64-68, the blank read as 0
  // Epoch year 18 is 2018: 1 January 2018 00:00 is day 14611 (40 years of
  // 365 days and 10 leap days after 1 January 1978 = day 1).
  EXPECT_NEAR(static_cast<double>(iss.epoch), 14611 + 19.89808844, 1e-9);
  EXPECT_EQ(iss.epoch, EpochDayNumber(18, 20.89808844L));

  ElementSet funcube;
  ParseTwoLineSet(kFuncubeLine1, kFuncubeLine2, funcube);
  EXPECT_EQ(funcube.catalogNumber, 39444);
  EXPECT_EQ(funcube.epochRev, 22320);
}

TEST(ParseTwoLineSet, FieldConversionRules) {
  // Seven digits with an implied leading point.
  ElementSet half;
  ParseTwoLineSet(kIssLine1, Edited(Edited(kIssLine2, 27, '5'), 30, '0'), half);
  EXPECT_NEAR(static_cast<double>(half.eccentricity), 0.5000646, 1e-15);

  EXPECT_EQ(TwoLineField("2 X  5000000", 6, 12), 5000000);
  EXPECT_EQ(TwoLineField("   1 2 ", 1, 7), 1020);   // blanks read as '0'
  EXPECT_EQ(TwoLineField("abc", 1, 3), 0);          // does not convert
  EXPECT_EQ(TwoLineField("", 3, 7), 0);             // empty field
  EXPECT_EQ(TwoLineField(" -.0000012", 1, 10), 0);  // reads "0-.0000012": no number

  ElementSet alpha;  // a letter first is the Alpha-5 form: A = 10
  ParseTwoLineSet(Edited(kIssLine1, 3, 'A'), kIssLine2, alpha);
  EXPECT_EQ(alpha.catalogNumber, 105544);
  ElementSet bad;  // a catalogue field that is not a number gives 0 (I is no Alpha-5 letter)
  ParseTwoLineSet(Edited(kIssLine1, 3, 'I'), kIssLine2, bad);
  EXPECT_EQ(bad.catalogNumber, 0);
}

TEST(OrbitSolvable, RefusesOpenOrbitsAndStandingSatellites) {
  struct Case {
    long double eccentricity, meanMotion;
    bool usable;
  };
  const Case cases[] = {
      {0, 15.5, true},
      {0.9999999L, 2, true},
      {1, 15.5, false},
      {-0.1L, 15.5, false},
      {0.1L, 0, false},
      {0.1L, -1, false},
      {0.1L, NAN, false},
      {0.1L, INFINITY, false},
      {NAN, 1, false},
      // Below any orbit about the Earth: a denormal gives an orbit of no size.
      {0.1L, 1e-320L, false},
      {0.1L, 1e-4000L, false},
      {0.1L, 0.0009L, false},
      {0.1L, 0.001L, true},
      {0.1L, 0.05L, true},
  };
  for (const Case& c : cases) {
    ElementSet entry;
    entry.eccentricity = c.eccentricity;
    entry.meanMotion = c.meanMotion;
    EXPECT_EQ(OrbitSolvable(entry), c.usable) << c.eccentricity << " " << c.meanMotion;
  }
}

// A drag term beyond any real set (-99999+1 is -9.9999) is refused: the
// SGP4 model would lift the satellite a hundred million kilometres.
TEST(OrbitSolvable, RefusesADragTermBeyondAnyRealSet) {
  struct Case {
    const char* field;  // line 1, columns 54-61
    bool usable;
  };
  const Case cases[] = {
      {" 38550-4", true},  {"-11606-4", true},  {" 99999-0", true},
      {"-99999+1", false}, {" 10000+1", false}, {" 50000+5", false},
  };
  for (const Case& c : cases) {
    std::string line1 = kIssLine1;
    line1.replace(53, 8, c.field);
    line1 = Edited(line1, 1, '1');  // a fresh check digit
    ElementSet entry;
    ParseTwoLineSet(line1, kIssLine2, entry);
    EXPECT_EQ(OrbitSolvable(entry), c.usable) << c.field << " " << static_cast<double>(entry.bstar);
  }
}

TEST(VerboseNotation, KeyAndEpoch) {
  const std::string line = "  Mean motion:     12.53630761 rev/day";
  const VerboseKey key = VerboseKeyOf(line);
  EXPECT_EQ(key.key, "Mean motion");
  EXPECT_EQ(key.valueColumn, 15);
  EXPECT_EQ(VerboseKeyOf("MEAN MOTION : 1").key, "MEAN MOTION ");  // no blank before ':'
  EXPECT_EQ(VerboseKeyOf("ELEMENT SET 999").valueColumn, 81);

  struct Case {
    const char* text;
    long double year, day;
  };
  const Case cases[] = {
      {"     18020.92882759", 18, 20.92882759L},
      {"9221.5 ignored", 92, 21.5L},
      {"92", 92, 0},
      {"", 0, 0},
      {"XX20.5", 0, 20.5L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EpochValue epoch = ParseEpochText(c.text);
    EXPECT_EQ(epoch.epochYear, c.year);
    EXPECT_EQ(epoch.dayOfYear, c.day);
  }
}

TEST(ListNameMatches, NameOrCatalogueText) {
  ElementSet entry;
  entry.name = "SAUDISAT 1C";
  entry.catalogNumber = 39444;
  struct Case {
    const char* listName;
    bool matches;
  };
  const Case cases[] = {{"SAUDI", true}, {"SAT 1", true},  {"1C", true},  {"944", true},
                        {"39444", true}, {"39445", false}, {"AO", false}, {"", false},
                        {"03944", false}};  // no leading zeros in the number's text
  for (const Case& c : cases)
    EXPECT_EQ(ListNameMatches(c.listName, entry), c.matches) << c.listName;
}

TEST(PaddedName, ExactlyElevenCharacters) {
  EXPECT_EQ(PaddedName("ISS"), "ISS        ");
  EXPECT_EQ(PaddedName("JAS-2 (FO-29)"), "JAS-2 (FO-2");
  EXPECT_EQ(PaddedName(""), std::string(11, ' '));
}

}  // namespace
}  // namespace satwatch
