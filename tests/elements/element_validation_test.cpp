// One check of the values for every notation: each bad set, written in the
// two-line, verbose, OMM JSON and OMM CSV notations, is refused in all four
// with the same reason, and the good set it was made from is taken in all
// four. Epochs are written without reaching a day the year does not have.

#include "elements/element_validation.h"

#include <gtest/gtest.h>

#include <string>

#include "elements/element_format.h"
#include "elements/element_source.h"

namespace satwatch {
namespace {

// What the notations spell differently: the catalogue number (five columns,
// or the word of the other notations), the two-line epoch (YYDDD.DDDDDDDD),
// the OMM epoch (a date and time), the eccentricity (the two-line field's
// seven digits, and as a number) and the mean motion.
struct Spelling {
  std::string columns = "25544", number = "25544";
  std::string tleEpoch = "18020.50000000", ommEpoch = "2018-01-20T12:00:00";
  std::string eccentricityField = "0003487", eccentricity = "0.0003487";
  std::string meanMotion = "15.54277920";
};

char CheckDigit(const std::string& line) {
  int sum = 0;
  for (std::size_t i = 0; i < 68; ++i) {
    if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
    if (line[i] == '-') ++sum;
  }
  return static_cast<char>('0' + sum % 10);
}

std::string TwoLine(const Spelling& s) {
  std::string line1 =
      "1 " + s.columns + "U 98067A   " + s.tleEpoch + "  .00001882  00000-0  35634-4 0  999";
  std::string line2 = "2 " + s.columns + "  51.6418 235.9567 " + s.eccentricityField +
                      " 302.1519 150.9614 " + std::string(11 - s.meanMotion.size(), ' ') +
                      s.meanMotion + "9639";
  line2.resize(68, ' ');
  return "TEST\n" + line1 + CheckDigit(line1) + "\n" + line2 + CheckDigit(line2) + "\n";
}

std::string Verbose(const Spelling& s) {
  return "SATELLITE: TEST\nCATALOG NUMBER: " + s.number + "\nEPOCH TIME: " + s.tleEpoch +
         "\nINCLINATION: 51.6418\nRA OF NODE: 235.9567\nECCENTRICITY: " + s.eccentricity +
         "\nARG OF PERIGEE: 302.1519\nMEAN ANOMALY: 150.9614\nMEAN MOTION: " + s.meanMotion +
         "\nDECAY RATE: 0.00001882\nEPOCH REV: 9639\n";
}

std::string Json(const Spelling& s) {
  return "[{\"OBJECT_NAME\":\"TEST\",\"NORAD_CAT_ID\":\"" + s.number + "\",\"EPOCH\":\"" +
         s.ommEpoch + "\",\"MEAN_MOTION\":" + s.meanMotion + ",\"ECCENTRICITY\":" + s.eccentricity +
         ",\"INCLINATION\":51.6418,\"RA_OF_ASC_NODE\":235.9567,\"ARG_OF_PERICENTER\":302.1519,"
         "\"MEAN_ANOMALY\":150.9614}]\n";
}

std::string Csv(const Spelling& s) {
  return "OBJECT_NAME,NORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
         "ARG_OF_PERICENTER,MEAN_ANOMALY\nTEST," +
         s.number + "," + s.ommEpoch + "," + s.meanMotion + "," + s.eccentricity +
         ",51.6418,235.9567,302.1519,150.9614\n";
}

TEST(ElementValidation, EachBadSetIsRefusedInEveryNotationForTheSameReason) {
  const std::string badNumber(kBadCatalogNumber), badEpoch(kBadEpoch);
  struct Case {
    const char* what;
    Spelling spelling;
    std::string reason;  // empty: taken
  };
  const auto with = [](auto change) {
    Spelling s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"a good set", Spelling{}, ""},
      {"an Alpha-5 number", with([](Spelling& s) { s.columns = s.number = "A0001"; }), ""},
      {"the letter I", with([](Spelling& s) { s.columns = s.number = "I0001"; }), badNumber},
      {"the letter O", with([](Spelling& s) { s.columns = s.number = "O0001"; }), badNumber},
      {"number 0", with([](Spelling& s) { s.columns = s.number = "00000"; }), badNumber},
      {"a negative number", with([](Spelling& s) { s.columns = s.number = "-1234"; }), badNumber},
      {"day 0", with([](Spelling& s) {
         s.tleEpoch = "18000.50000000";
         s.ommEpoch = "2018-01-00T12:00:00";
       }),
       badEpoch},
      {"day 366 of a common year", with([](Spelling& s) {
         s.tleEpoch = "19366.50000000";
         s.ommEpoch = "2019-12-32T12:00:00";
       }),
       badEpoch},
      {"day 366 of a leap year", with([](Spelling& s) {
         s.tleEpoch = "20366.50000000";
         s.ommEpoch = "2020-12-31T12:00:00";
       }),
       ""},
      {"day 367 of a leap year", with([](Spelling& s) {
         s.tleEpoch = "20367.50000000";
         s.ommEpoch = "2020-12-32T12:00:00";
       }),
       badEpoch},
      {"a negative eccentricity", with([](Spelling& s) {
         s.eccentricityField = "-000001";
         s.eccentricity = "-0.0000001";
       }),
       "eccentricity not 0 or more and below 1"},
      {"no mean motion", with([](Spelling& s) { s.meanMotion = "0.00000000"; }),
       "mean motion not 0.001..100 revolutions a day"},
  };
  for (const Case& c : cases) {
    for (const auto& [notation, text] :
         {std::pair{"two-line", TwoLine(c.spelling)}, std::pair{"verbose", Verbose(c.spelling)},
          std::pair{"OMM JSON", Json(c.spelling)}, std::pair{"OMM CSV", Csv(c.spelling)}}) {
      SCOPED_TRACE(std::string(c.what) + " in " + notation);
      const ElementSource source = ReadElementSource(text, true);
      ASSERT_EQ(source.records.size(), 1u) << text;
      EXPECT_EQ(source.records[0].usable, c.reason.empty());
      EXPECT_EQ(source.records[0].problem, c.reason) << text;
    }
  }
}

// The last instant of a year is written as its last day, never as a day
// the year does not have.
TEST(ElementValidation, EpochsAreWrittenWithinTheirYear) {
  const ElementSource read =
      ReadElementSource(Json(Spelling{.ommEpoch = "2056-12-31T23:59:59.999999"}), true);
  ASSERT_EQ(read.records.size(), 1u);
  ASSERT_TRUE(read.records[0].usable) << read.records[0].problem;
  const auto [line1, line2] = FormatTwoLineSet(read.records[0].set, read.records[0].extras);
  EXPECT_EQ(line1.substr(18, 14), "56366.99999999");
  EXPECT_EQ(VerboseValue(read.records[0].set, "EPOCH TIME"), "56366.99999999");
  const ElementSource again = ReadElementSource("TEST\n" + line1 + "\n" + line2 + "\n", true);
  ASSERT_EQ(again.records.size(), 1u);
  EXPECT_TRUE(again.records[0].usable) << again.records[0].problem;
}

}  // namespace
}  // namespace satwatch
