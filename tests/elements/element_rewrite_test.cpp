// Sets found by catalogue number and rewritten in place, in their own
// notation, with every other byte kept; two lines written from elements.

#include "elements/element_rewrite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "elements/catalog_number.h"
#include "elements/element_format.h"
#include "elements/element_import.h"
#include "elements/element_parsers.h"
#include "elements/element_source.h"
#include "elements/tle_sgp4.h"

namespace satwatch {
namespace {

const std::string kBeesat =
    "BEESAT\n"
    "1 35933U 09051C   18020.39366041  .00000114  00000-0  36669-4 0  9991\n"
    "2 35933  98.5264 169.6468 0005068 326.0345  34.0527 14.56221281441957\n";
const std::string kBeesat3 =
    "BEESAT-3\n"
    "1 39135U 13015F   18020.76807880  .00000759  00000-0  48755-4 0  9990\n"
    "2 39135  64.8684 255.1026 0030936 253.5500 106.2225 15.16327984261903\n";
const std::string kBeesat2 =
    "BEESAT-2\n"
    "1 39136U 13015G   18020.75272165  .00000890  00000-0  56187-4 0  9996\n"
    "2 39136  64.8687 257.5461 0030124 252.9536 106.8289 15.15811549261851\n";
const std::string kBeesat4 =
    "BEESAT-4\n"
    "1 41619U 16040W   18020.72425099  .00001410  00000-0  65326-4 0  9993\n"
    "2 41619  97.4355  85.7967 0012535  34.4517 325.7529 15.21676321 75669\n";
// BEESAT is second in the family and its name is the start of every other name here, so a rewrite
// keyed by name must match the whole name line to touch only it.
const std::string kFamily = kBeesat2 + kBeesat + kBeesat3 + kBeesat4;

// The set of a three-line text moved on by `days`, written as two lines again.
ElementRecord MovedOn(const std::string& threeLines, long double days) {
  // at(0) throws if the text yields no record, so a broken constant fails loudly instead of
  // handing back an empty set.
  ElementRecord record = ReadLineRecords(threeLines, true).at(0);
  record.set.epoch += days;
  // A mean anomaly of 1.5 differs from every published value here, so a rewritten field can be
  // found in the output, e.g. as "1.5000 deg" in the verbose test.
  record.set.meanAnomaly = 1.5;
  // The lines are formatted again from the changed set; without this, line1 and line2 would still
  // hold the published text and disagree with record.set.
  const auto [line1, line2] = FormatTwoLineSet(record.set, record.extras);
  record.line1 = line1;
  record.line2 = line2;
  return record;
}

std::string ThreeLines(const ElementRecord& r) {
  return r.nameLine + "\n" + r.line1 + "\n" + r.line2 + "\n";
}

TEST(ElementRewrite, TakingBeesatsSetLeavesTheRestOfTheFamilyAlone) {
  // BEESAT moves on 2 days while its neighbours move on 3, so the set found must be chosen by
  // number or name, not by being the newest in the file.
  const ElementRecord fresh = MovedOn(kBeesat, 2);
  // The fresh file lists the others first, each newer too.
  const std::string freshFile = ThreeLines(MovedOn(kBeesat2, 3)) +
                                ThreeLines(MovedOn(kBeesat3, 3)) + ThreeLines(fresh) +
                                ThreeLines(MovedOn(kBeesat4, 3));
  // A number of 0 leaves only the name line to match, which is what the second case tests.
  struct Case {
    const char* what;
    std::int32_t number;
    std::string nameLine;
  };
  for (const Case& c : {Case{"by catalogue number", 35933, "BEESAT"},
                        Case{"by the whole name line", 0, "BEESAT"}}) {
    SCOPED_TRACE(c.what);
    const ImportedSet found = FindImportSet(freshFile, c.number, c.nameLine, true);
    ASSERT_EQ(found.result, ImportFind::kFound);
    EXPECT_EQ(found.record.set.catalogNumber, 35933);
    EXPECT_EQ(found.record.line1, fresh.line1);

    // The rewrite is applied to the old family file, not the fresh one: only BEESAT's three lines
    // are replaced and the sets around it stay byte for byte.
    const std::string rewritten =
        RewriteElementFile(kFamily, c.number, c.nameLine, found.record, true);
    EXPECT_EQ(rewritten, kBeesat2 + ThreeLines(fresh) + kBeesat3 + kBeesat4);
  }
  // A name that is only the start of a name line matches nothing.
  EXPECT_EQ(FindImportSet(freshFile, 0, "BEESA", true).result, ImportFind::kNoSatellite);
}

TEST(ElementRewrite, TheNewestUsableSetOfTheFileIsTaken) {
  std::string broken = ThreeLines(MovedOn(kBeesat, 9));
  broken[broken.find('\n') + 69] =
      broken[broken.find('\n') + 69] == '0' ? '1' : '0';  // check digit
  // Epochs +1, +3, +9 (broken) and +2: the expected pick is +3, which is neither the last set nor
  // the newest one.
  const std::string file = ThreeLines(MovedOn(kBeesat, 1)) + ThreeLines(MovedOn(kBeesat, 3)) +
                           broken + ThreeLines(MovedOn(kBeesat, 2));
  const ImportedSet found = FindImportSet(file, 35933, "", true);
  ASSERT_EQ(found.result, ImportFind::kFound);
  EXPECT_EQ(found.record.line1, MovedOn(kBeesat, 3).line1);
  // On its own, the broken pair is reported as a bad pair rather than as no satellite.
  EXPECT_EQ(FindImportSet(broken, 35933, "", true).result, ImportFind::kBadPair);
}

TEST(ElementRewrite, KeepsEveryOtherByteAndEachSetsNotation) {
  const std::string verbose =
      "Satellite: BEESAT\r\n"
      "Catalog number: 35933\r\n"
      "Epoch time:      18020.39366041\r\n"
      "Inclination:     98.5264 deg\r\n"
      "RA of node:      169.6468 deg\r\n"
      "Eccentricity:    0.0005068\r\n"
      "Arg of perigee:  326.0345 deg\r\n"
      "Mean anomaly:    34.0527 deg\r\n"
      "Mean motion:     14.56221281 rev/day\r\n"
      "Decay rate:      1.14e-06 rev/day^2\r\n"
      "Epoch rev:       44195\r\n"
      "Checksum:        335\r\n";
  const std::string comment = "# my own sets, lower case kept\r\n";
  // The file holds a comment, the CRLF verbose BEESAT entry, a blank line, a lower-case name over
  // BEESAT-2's two lines (newline endings, name line dropped by the substr), END and trailing
  // text.
  const std::string file = comment + verbose + "\r\nbeesat-2 (lower)\r\n" +
                           kBeesat2.substr(kBeesat2.find('\n') + 1) + "END\r\nafter the end";
  const ElementRecord fresh = MovedOn(kBeesat, 2);
  const std::string rewritten = RewriteElementFile(file, 35933, "BEESAT", fresh, true);
  // Only the values of the verbose entry changed.
  EXPECT_EQ(rewritten.substr(0, comment.size()), comment);
  // 18020.39366041 plus 2 days gives 18022.39366041, written with the entry's own label spacing
  // and CRLF.
  EXPECT_NE(rewritten.find("Epoch time:      18022.39366041\r\n"), std::string::npos) << rewritten;
  // The value keeps four decimals, like the 34.0527 it replaces.
  EXPECT_NE(rewritten.find("Mean anomaly:    1.5000 deg\r\n"), std::string::npos);
  EXPECT_NE(rewritten.find("Catalog number: 35933\r\n"), std::string::npos);
  // Everything from the blank line before beesat-2 to the end, END and its tail included, equals
  // the input.
  EXPECT_EQ(rewritten.substr(rewritten.find("\r\n\r\nbeesat-2")),
            file.substr(file.find("\r\n\r\nbeesat-2")));
  const ElementSource read = ReadElementSource(rewritten, true);
  // Only two records are read: the verbose BEESAT entry and beesat-2.
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_TRUE(read.records[0].usable) << read.records[0].problem;
  // The verbose epoch field holds eight decimals, so the read-back epoch is compared within 1e-8
  // days.
  EXPECT_NEAR(static_cast<double>(read.records[0].set.epoch - fresh.set.epoch), 0, 1e-8);
  EXPECT_EQ(read.records[0].set.meanAnomaly, 1.5);
  EXPECT_EQ(read.records[1].set.catalogNumber, 39136);  // untouched
}

TEST(ElementRewrite, AddedSetsGoBeforeTheEndMark) {
  const ElementRecord added = MovedOn(kBeesat4, 0);
  const std::vector<ElementRecord> records = ReadLineRecords(kBeesat + "END\n", true);
  // The added set goes in just before "END\n", not after it.
  EXPECT_EQ(RewriteElementText(kBeesat + "END\n", records, {}, {&added}),
            kBeesat + ThreeLines(added) + "END\n");
  // With the final newline removed, the expected text puts it back before the appended set, so the
  // added name line starts a line of its own.
  const std::string unended = kBeesat.substr(0, kBeesat.size() - 1);
  EXPECT_EQ(RewriteElementText(unended, ReadLineRecords(unended, true), {}, {&added}),
            kBeesat + ThreeLines(added));
}

TEST(TwoLineFormat, WritesThePublishedSetsToTheSameElements) {
  std::ifstream in(std::string(SATWATCH_SOURCE_DIR) + "/data/elements/amateur.tle");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<ElementRecord> records = ReadLineRecords(text, true);
  // An unopened stream gives empty text, so this bound also fails when the data file is missing.
  ASSERT_GT(records.size(), 100u);
  int sameText = 0;
  for (const ElementRecord& r : records) {
    SCOPED_TRACE(r.nameLine);
    const auto [line1, line2] = FormatTwoLineSet(r.set, r.extras);
    ASSERT_TRUE(TwoLineSetOk(line1, line2, true)) << line1 << "\n" << line2;
    // Published sets pad some fields with zeros and some with blanks: the
    // same numbers either way.
    EXPECT_EQ(ParseSgp4Elements(line1, line2), ParseSgp4Elements(r.line1, r.line2));
    ElementSet written;
    ParseTwoLineSet(line1, line2, written);
    EXPECT_EQ(written.epoch, r.set.epoch);
    EXPECT_EQ(written.epochRev, r.set.epochRev);
    EXPECT_EQ(written.decayRate, r.set.decayRate);
    // The first 18 columns (line number, catalogue number, classification, designator) are copied
    // exactly.
    EXPECT_EQ(line1.substr(0, 18), r.line1.substr(0, 18));  // number, class, designator
    // The bool adds 1 for each set whose both lines come out identical to the published ones.
    sameText += line1 == r.line1 && line2 == r.line2;
  }
  EXPECT_GT(sameText, 50);  // most are written exactly as published
}

TEST(CatalogNumber, DigitsAndAlpha5BothWays) {
  const struct {
    const char* columns;
    std::int32_t number;
  } cases[] = {{"00005", 5},      {"25544", 25544},  {"99999", 99999},
               {"A0000", 100000}, {"A0001", 100001}, {"H9999", 179999},
               {"J0000", 180000}, {"P0000", 230000}, {"Z9999", 339999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    EXPECT_EQ(ParseCatalogColumns(c.columns), c.number);
    EXPECT_EQ(CatalogColumns(c.number), c.columns);
  }
  EXPECT_EQ(ParseCatalogColumns("  123"), 123);  // blanks read as zeros
  EXPECT_EQ(ParseCatalogColumns("a0001"), 100001);
  for (const char* bad : {"I0000", "O0000", "A-001", "A 001", "1234", "?0000"})
    EXPECT_FALSE(ParseCatalogColumns(bad).has_value()) << bad;
  EXPECT_EQ(ParseCatalogWord("A0001"), 100001);
  // ParseCatalogWord takes Alpha-5 or plain digits, but not a name or seven digits.
  EXPECT_EQ(ParseCatalogWord("100001"), 100001);
  EXPECT_FALSE(ParseCatalogWord("BEESAT").has_value());
  EXPECT_FALSE(ParseCatalogWord("1000001").has_value());
}

TEST(CatalogNumber, AnAlpha5SetIsReadAndWrittenAgain) {
  ElementRecord record = MovedOn(kBeesat, 0);
  record.set.catalogNumber = 270001;
  const auto [line1, line2] = FormatTwoLineSet(record.set, record.extras);
  // substr(2, 5) is columns 3 to 7, the catalogue field of either line.
  EXPECT_EQ(line1.substr(2, 5), "T0001");
  EXPECT_EQ(line2.substr(2, 5), "T0001");
  const std::vector<ElementRecord> read =
      ReadLineRecords("NEW ONE\n" + line1 + "\n" + line2 + "\n", true);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(read[0].usable) << read[0].problem;
  EXPECT_EQ(read[0].set.catalogNumber, 270001);
  EXPECT_EQ(read[0].set.bstar, record.set.bstar);
  EXPECT_EQ(FormatTwoLineSet(read[0].set, read[0].extras).first, line1);
}

}  // namespace
}  // namespace satwatch
