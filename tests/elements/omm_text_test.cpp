// Orbit Mean-Elements Messages read to the same sets as their two-line
// forms, told apart by their content, with every refused record named and
// the rest taken, and rewritten in place.

#include "elements/omm_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/read_reporter.h"
#include "core/math_functions.h"
#include "core/orbit.h"
#include "core/sgp4_orbit.h"
#include "elements/element_file.h"
#include "elements/element_import.h"
#include "elements/element_source.h"
#include "elements/json_objects.h"
#include "platform/heap.h"
#include "state/program_files.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// Three sets of January 2018 (near-Earth, a higher near-Earth orbit and a
// deep-space Molniya orbit) in the three forms, the messages as the
// published services write them.
const std::string kTwoLines =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n"
    "OSCAR 7 (AO-7)\n"
    "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990\n"
    "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916\n"
    "MOLNIYA 1-53\n"
    "1 13070U 82015A   18019.33649993  .00000405  00000-0 -24669-3 0  9992\n"
    "2 13070  62.4528 108.1401 7349782 265.0722  44.8738  2.00563378262951\n";

// The same three sets as kTwoLines, in the same order; each epoch is the two-line day fraction as
// a time, e.g. 0.89808844 of day 20 is 21:33:14.84. The Molniya object lists MEAN_MOTION_DDOT
// before MEAN_MOTION_DOT, so member order must not matter.
const std::string kJson = R"json([{"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A",
"EPOCH":"2018-01-20T21:33:14.841216","MEAN_MOTION":15.5419008,"ECCENTRICITY":0.0003646,
"INCLINATION":51.6424,"RA_OF_ASC_NODE":32.9776,"ARG_OF_PERICENTER":28.7227,
"MEAN_ANOMALY":39.5332,"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":25544,
"ELEMENT_SET_NO":999,"REV_AT_EPOCH":9561,"BSTAR":3.855e-5,"MEAN_MOTION_DOT":2.078e-5,
"MEAN_MOTION_DDOT":0},
{"OBJECT_NAME":"OSCAR 7 (AO-7)","OBJECT_ID":"1974-089B","EPOCH":"2018-01-20T22:17:30.703776",
"MEAN_MOTION":12.53630761,"ECCENTRICITY":0.0011799,"INCLINATION":101.666,
"RA_OF_ASC_NODE":350.5859,"ARG_OF_PERICENTER":260.7489,"MEAN_ANOMALY":115.8236,
"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":7530,"ELEMENT_SET_NO":999,
"REV_AT_EPOCH":97591,"BSTAR":8.3259e-5,"MEAN_MOTION_DOT":-3.1e-7,"MEAN_MOTION_DDOT":0},
{"OBJECT_NAME":"MOLNIYA 1-53","OBJECT_ID":"1982-015A","EPOCH":"2018-01-19T08:04:33.593952",
"MEAN_MOTION":2.00563378,"ECCENTRICITY":0.7349782,"INCLINATION":62.4528,
"RA_OF_ASC_NODE":108.1401,"ARG_OF_PERICENTER":265.0722,"MEAN_ANOMALY":44.8738,
"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":13070,"ELEMENT_SET_NO":999,
"REV_AT_EPOCH":26295,"BSTAR":-0.00024669,"MEAN_MOTION_DDOT":0,"MEAN_MOTION_DOT":4.05e-6}]
)json";

// The CSV rows end in CRLF, numbers drop the leading zero or use E exponents, and the AO-7 name is
// quoted.
const std::string kCsv =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
    "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
    "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n"
    "ISS (ZARYA),1998-067A,2018-01-20T21:33:14.841216,15.5419008,.0003646,51.6424,32.9776,"
    "28.7227,39.5332,0,U,25544,999,9561,.3855E-4,.2078E-4,0\r\n"
    "\"OSCAR 7 (AO-7)\",1974-089B,2018-01-20T22:17:30.703776,12.53630761,.0011799,101.666,"
    "350.5859,260.7489,115.8236,0,U,7530,999,97591,.83259E-4,-.31E-6,0\r\n"
    "MOLNIYA 1-53,1982-015A,2018-01-19T08:04:33.593952,2.00563378,.7349782,62.4528,108.1401,"
    "265.0722,44.8738,0,U,13070,999,26295,-.24669E-3,.405E-5,0\r\n";

// The set is taken by value, so SelectSgp4 changes only the copy; only the inertial position is
// returned.
Vector3 SgpPosition(ElementSet set, DayNumber t) {
  SelectSgp4(set, true);
  return PropagateOrbit(kSoftwareMathFunctions, set, t).inertial;
}

TEST(OmmText, JsonAndCsvGiveTheStatesOfTheTwoLineForms) {
  const ElementSource lines = ReadElementSource(kTwoLines, true);
  ASSERT_EQ(lines.records.size(), 3u);
  for (const std::string* text : {&kJson, &kCsv}) {
    const ElementSource omm = ReadElementSource(*text, true);
    // The notation is told from the text alone; the records must match kTwoLines in order.
    EXPECT_EQ(omm.notation, text == &kJson ? Notation::kOmmJson : Notation::kOmmCsv);
    EXPECT_EQ(omm.problem, "");
    ASSERT_EQ(omm.records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const ElementRecord& a = lines.records[i];
      const ElementRecord& b = omm.records[i];
      SCOPED_TRACE(a.nameLine);
      ASSERT_TRUE(b.usable) << b.problem;
      EXPECT_EQ(b.nameLine, a.nameLine);
      EXPECT_EQ(b.set.catalogNumber, a.set.catalogNumber);
      EXPECT_EQ(b.set.epochRev, a.set.epochRev);
      // Positions from the two forms are compared from the epoch to ten days on, and must agree to
      // under 1e-6 km, i.e. a millimetre.
      for (const DayNumber days : {0.0L, 0.37L, 3.0L, 10.0L}) {
        const DayNumber t = a.set.epoch + days;
        const Vector3 p = SgpPosition(a.set, t);
        const Vector3 q = SgpPosition(b.set, t);
        const double distance =
            std::hypot(static_cast<double>(p.x - q.x), static_cast<double>(p.y - q.y),
                       static_cast<double>(p.z - q.z));
        EXPECT_LT(distance, 1e-6) << days << " days after the epoch (km)";
      }
      // Written as two lines again, the message gives the published lines.
      EXPECT_EQ(OmmEpochText(b.set), OmmEpochText(a.set));
    }
  }
}

TEST(OmmText, EachRefusedRecordIsNamedWithItsReasonAndTheRestTaken) {
  // There are five objects, and the last is cut inside its epoch string.
  const std::string json = R"json([
 {"OBJECT_NAME":"NO MOTION","NORAD_CAT_ID":1,"EPOCH":"2018-01-20T21:33:14",
  "ECCENTRICITY":0.1,"INCLINATION":1,"RA_OF_ASC_NODE":1,"ARG_OF_PERICENTER":1,"MEAN_ANOMALY":1},
 {"OBJECT_NAME":"BAD DATE","NORAD_CAT_ID":2,"EPOCH":"yesterday","MEAN_MOTION":15,
  "ECCENTRICITY":0.1,"INCLINATION":1,"RA_OF_ASC_NODE":1,"ARG_OF_PERICENTER":1,"MEAN_ANOMALY":1},
 {"OBJECT_NAME":"GOOD","NORAD_CAT_ID":"3","EPOCH":"2018-01-20 21:33:14Z","MEAN_MOTION":"15",
  "ECCENTRICITY":0.1,"INCLINATION":1,"RA_OF_ASC_NODE":1,"ARG_OF_PERICENTER":1,"MEAN_ANOMALY":1,
  "EXTRA":{"nested":[1,2,{"deep":null}]}},
 {"OBJECT_NAME":"OPEN ORBIT","NORAD_CAT_ID":4,"EPOCH":"2018-01-20T21:33:14","MEAN_MOTION":15,
  "ECCENTRICITY":1.2,"INCLINATION":1,"RA_OF_ASC_NODE":1,"ARG_OF_PERICENTER":1,"MEAN_ANOMALY":1},
 {"OBJECT_NAME":"CUT SHORT","NORAD_CAT_ID":5,"EPOCH":"2018-01)json";
  const ElementSource read = ReadElementSource(json, true);
  // The document-level problem names the unclosed string, yet the four complete objects before it
  // are still returned.
  EXPECT_NE(read.problem.find("string without its closing quote"), std::string::npos);
  ASSERT_EQ(read.records.size(), 4u);  // the cut object is not one
  // RefusalText gives "NAME (number): reason"; an empty entry marks the record that must be
  // usable.
  const char* const reasons[] = {"NO MOTION (1): MEAN_MOTION missing or not a number",
                                 "BAD DATE (2): epoch not day 1..365 of a year 1957..2056 (366 in a leap year)", "",
                                 "OPEN ORBIT (4): eccentricity not 0 or more and below 1"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(read.records[i].usable, reasons[i][0] == '\0') << i;
    if (!read.records[i].usable) {
      EXPECT_EQ(RefusalText(read.records[i]), reasons[i]);
    }
  }
  // GOOD gives its number and mean motion as strings, writes its epoch with a space and Z, and
  // carries a nested extra member, and is still read, with 15 revolutions a day.
  EXPECT_EQ(read.records[2].set.meanMotion, 15);

  // The columns are in another order than kCsv, one name holds a quoted comma, one row is short,
  // one line is blank and the last row has no line end.
  const std::string csv =
      "NORAD_CAT_ID,OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY\n"
      "7,\"A, B\",2018-01-20T21:33:14,15,0.1,1,1,1,1\n"
      "8,SHORT,2018-01-20T21:33:14,15,0.1\n"
      "\n"
      "9,C,2018-01-20T21:33:14,15,0.1,1,1,1,1";
  const ElementSource rows = ReadElementSource(csv, true);
  // The blank line yields no record, so the three rows are 7, 8 and 9.
  ASSERT_EQ(rows.records.size(), 3u);
  EXPECT_TRUE(rows.records[0].usable);
  EXPECT_EQ(rows.records[0].nameLine, "A, B");
  EXPECT_EQ(RefusalText(rows.records[1]), "SHORT (8): INCLINATION missing or not a number");
  EXPECT_TRUE(rows.records[2].usable);
}

TEST(OmmText, TheContentTellsTheNotation) {
  // A UTF-8 byte-order mark and blanks before '[' still make JSON, even for an empty array.
  EXPECT_EQ(ReadElementSource("\xEF\xBB\xBF  [ ]", true).notation, Notation::kOmmJson);
  EXPECT_EQ(ReadElementSource(kCsv, true).notation, Notation::kOmmCsv);
  EXPECT_EQ(ReadElementSource(kTwoLines, true).notation, Notation::kTwoLine);
  // A two-line file whose first name mentions the keys is still two lines.
  EXPECT_EQ(ReadElementSource("NORAD_CAT_ID MEAN_MOTION\n" + kTwoLines, true).notation,
            Notation::kTwoLine);
}

TEST(OmmText, RewritesValuesWhereTheyStandAndAppendsNewSets) {
  const ElementSource two = ReadElementSource(kTwoLines, true);
  // The replacement is AO-7 a day later with a new mean anomaly, taken from the two-line reading.
  ElementRecord fresh = two.records[1];  // AO-7, a day later
  fresh.set.epoch += 1;
  fresh.set.meanAnomaly = 12.25;
  const ElementRecord& added = two.records[2];
  for (const std::string* text : {&kJson, &kCsv}) {
    const ElementSource omm = ReadElementSource(*text, true);
    std::vector<ElementRecord> shortened(omm.records.begin(), omm.records.begin() + 2);
    // The file is rewritten by catalogue number alone, with an empty name line.
    const std::string rewritten = RewriteElementFile(*text, 7530, "", fresh, true);
    const ElementSource again = ReadElementSource(rewritten, true);
    ASSERT_EQ(again.records.size(), 3u) << rewritten;
    EXPECT_EQ(again.records[1].set.meanAnomaly, 12.25);
    // One day later at the same time of day, with the microseconds kept.
    EXPECT_EQ(OmmEpochText(again.records[1].set), "2018-01-21T22:17:30.703776");
    EXPECT_EQ(again.records[0].set.epoch, omm.records[0].set.epoch);
    // Before the rewritten object the text is as it was.
    const std::size_t first = rewritten.find("12.25");
    // The leading 200 bytes come before the AO-7 record in both texts and must be untouched.
    EXPECT_EQ(rewritten.substr(0, 200), text->substr(0, 200));
    EXPECT_NE(first, std::string::npos);

    // Appending: a JSON array or CSV table without the Molniya set gets it back.
    const std::size_t cut =
        text == &kJson ? text->find(",\n{\"OBJECT_NAME\":\"MOLNIYA") : text->find("MOLNIYA");
    const std::string without = text->substr(0, cut) + (text == &kJson ? "]\n" : "");
    const ElementSource before = ReadElementSource(without, true);
    ASSERT_EQ(before.records.size(), 2u);
    // The Molniya set from the two-line reading is appended to the OMM text in that text's
    // notation.
    const std::string appended = RewriteElementText(without, before.records, {}, {&added});
    const ElementSource after = ReadElementSource(appended, true);
    EXPECT_EQ(after.problem, "");
    ASSERT_EQ(after.records.size(), 3u) << appended;
    EXPECT_TRUE(after.records[2].usable) << after.records[2].problem;
    EXPECT_EQ(after.records[2].nameLine, "MOLNIYA 1-53");
    EXPECT_EQ(OmmEpochText(after.records[2].set), "2018-01-19T08:04:33.593952");
    EXPECT_NEAR(static_cast<double>(after.records[2].set.bstar), -0.00024669, 1e-12);
  }
}

// Counts what the element reader tells.
class CountingReporter : public ReadReporter {
 public:
  // Every taken satellite adds to the count, and every rejected set's name is kept in order.
  void SatelliteRead(std::string_view, int) override { ++taken; }
  void SetRejected(std::string_view name) override { rejected.emplace_back(name); }
  int taken = 0;
  std::vector<std::string> rejected;
};

TEST(OmmText, AnElementFileOfMessagesFillsTheTable) {
  for (const std::string* text : {&kJson, &kCsv}) {
    Heap heap;
    ProgramState state;
    CountingReporter reporter;
    std::string file = *text;
    // One broken record among them: it is told, the rest are taken.
    const std::string motion = text == &kJson ? ":2.00563378," : ",2.00563378,";
    file.replace(file.find(motion), motion.size(), text == &kJson ? ":\"fast\"," : ",fast,");
    const ElementFileResult read = ReadElementText(state, heap, file, reporter);
    // A rejected record is counted and reported but is no problem for the file as a whole.
    EXPECT_EQ(read.problem, std::nullopt);
    EXPECT_EQ(read.rejected, 1);
    EXPECT_EQ(reporter.rejected, std::vector<std::string>{"MOLNIYA 1-53"});
    // Two satellites are taken; the table is addressed from 1 here.
    ASSERT_EQ(state.satellites.count, 2);
    EXPECT_EQ(state.satellites[1].name, "ISS (ZARYA)");
    // The short name is cut to 11 characters while nameLine keeps the whole line.
    EXPECT_EQ(state.satellites[2].name, "OSCAR 7 (AO");  // padded to 11 as every name
    EXPECT_EQ(state.satellites[2].nameLine, "OSCAR 7 (AO-7)");
    EXPECT_EQ(state.satellites[2].catalogNumber, 7530);
  }
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

TEST(JsonObjects, ValuesWithTheirPlacesAndBrokenDocumentsNamed) {
  const std::string text =
      "\xEF\xBB\xBF [ {\"A\": \"x\\\"y\\u00e4\\n\", \"B\" : -1.5e3, \"C\": null,"
      " \"D\": [1, {\"E\": []}], \"F\": true} , {} ]\n";
  const JsonArray array = ReadJsonArray(text);
  EXPECT_EQ(array.problem, "");
  ASSERT_EQ(array.objects.size(), 2u);
  const auto& m = array.objects[0].members;
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].value, "x\"y\xC3\xA4\n");
  EXPECT_TRUE(m[0].isString);
  EXPECT_EQ(text.substr(m[0].begin, m[0].end - m[0].begin), "x\\\"y\\u00e4\\n");
  // Numbers keep their text as written, so "-1.5e3" is not normalised.
  EXPECT_EQ(m[1].value, "-1.5e3");
  EXPECT_EQ(text.substr(m[1].begin, m[1].end - m[1].begin), "-1.5e3");
  EXPECT_EQ(m[2].value, "null");
  // A nested value is given as its raw span, brackets included.
  EXPECT_EQ(text.substr(m[3].begin, m[3].end - m[3].begin), "[1, {\"E\": []}]");
  EXPECT_EQ(text[array.closing], ']');

  const struct {
    const char* text;
    const char* problem;
    std::size_t objects;
  } broken[] = {
      {"", "'[' expected at byte 1", 0},
      {"[{\"A\": 1}, {\"B\": }]", "value expected at byte 18", 1},
      {"[{\"A\": 1} {\"B\": 2}]", "',' or ']' expected at byte 11", 1},
      {"[{\"A\": \"open}]", "string without its closing quote at byte 15", 0},
      {"[{\"A\": 1}] tail", "text after the array at byte 12", 1},
      {"[1]", "object expected at byte 2", 0},
      {"[{\"A\": \"\\q\"}]", "bad escape at byte 11", 0},
  };
  for (const auto& b : broken) {
    SCOPED_TRACE(b.text);
    const JsonArray read = ReadJsonArray(b.text);
    EXPECT_EQ(read.problem, b.problem);
    EXPECT_EQ(read.objects.size(), b.objects);
  }
  // Nesting deeper than any element set needs is refused, not followed.
  const JsonArray deep = ReadJsonArray("[{\"A\": " + std::string(10000, '[') + "}]");
  EXPECT_NE(deep.problem.find("nesting too deep"), std::string::npos);
}

}  // namespace
}  // namespace satwatch
