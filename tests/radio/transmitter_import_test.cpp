/*
 * Checks the import of a JSON transmitter list into transponders and the merge of that import into
 * the existing transponder text. ImportTransmitterJson returns the usable entries in list order,
 * together with a note for each skipped entry, or marks the whole text unreadable. MergeImported
 * takes the file text plus the imported transponders and returns new text, which
 * ReadTransponderText must read back without problems. The last tests check the small JSON parser
 * the import rests on, and the radio modes and tone the import fills in.
 */
#include "radio/transmitter_import.h"

#include <gtest/gtest.h>

#include "radio/json_value.h"
#include "radio/transponder_file.h"

namespace satwatch {
namespace {

// A small list as the databases publish it: a linear transponder, an FM
// repeater with single frequencies, a beacon, and entries to skip.
constexpr std::string_view kList = R"([
  {"uuid": "a", "description": "Mode V/U (J) Linear", "alive": true, "type": "Transponder",
   "uplink_low": 145900000, "uplink_high": 146000000, "uplink_mode": "LSB",
   "downlink_low": 435800000, "downlink_high": 435900000, "downlink_drift": null,
   "mode": "USB", "invert": true, "baud": null, "norad_cat_id": 24278, "status": "active"},
  {"description": "FM voice \u00e9 repeater", "alive": true, "uplink_low": 145990000,
   "uplink_high": null, "downlink_low": 437800000, "downlink_high": null, "mode": "FM",
   "invert": false, "norad_cat_id": 25544},
  {"description": "CW beacon", "alive": true, "uplink_low": null, "uplink_high": null,
   "downlink_low": 145975000, "downlink_high": null, "mode": "CW", "invert": false,
   "norad_cat_id": 7530},
  {"description": "dead", "alive": false, "downlink_low": 145800000, "norad_cat_id": 1},
  {"description": "no downlink", "alive": true, "uplink_low": 145800000, "norad_cat_id": 2},
  {"description": "upside down", "alive": true, "downlink_low": 435900000,
   "downlink_high": 435800000, "norad_cat_id": 3},
  {"description": "too high", "alive": true, "downlink_low": 4.0e11, "norad_cat_id": 4},
  {"description": "negative", "alive": true, "downlink_low": -5, "norad_cat_id": 5},
  "not an object"
])";

TEST(TransmitterImport, ReadsUsableEntriesAndNamesTheOthers) {
  const TransmitterImport imported = ImportTransmitterJson(kList);
  ASSERT_TRUE(imported.readable) << imported.error;
  // Three of the nine entries survive: the linear transponder, the FM repeater and the beacon,
  // kept in the order of the list.
  ASSERT_EQ(imported.transponders.size(), 3u);
  const Transponder& linear = imported.transponders[0];
  EXPECT_EQ(linear.catalogNumber, 24278);
  EXPECT_EQ(linear.uplinkLow, 145900000);
  EXPECT_EQ(linear.downlinkHigh, 435900000);
  EXPECT_TRUE(linear.inverting);
  EXPECT_EQ(linear.mode, "USB");
  EXPECT_EQ(linear.description, "Mode V/U (J) Linear");
  const Transponder& fm = imported.transponders[1];
  // The repeater has no high edges, so its single frequencies become both edges of each link.
  EXPECT_EQ(fm.uplinkHigh, 145990000);
  EXPECT_EQ(fm.downlinkHigh, 437800000);
  // The escaped non-ASCII character in the description comes out as a question mark.
  EXPECT_EQ(fm.description, "FM voice ? repeater");
  EXPECT_FALSE(imported.transponders[2].HasUplink());

  std::vector<int> skippedEntries;
  for (const ImportNote& note : imported.skipped) skippedEntries.push_back(note.entry);
  // Entry numbers count from one over the whole list, so the dead entry is the fourth. The
  // trailing string, the ninth, is only skipped; it does not make the list unreadable.
  EXPECT_EQ(skippedEntries, (std::vector<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(imported.skipped[0].message, "not alive");
  EXPECT_EQ(imported.skipped[1].message, "no downlink");
}

TEST(TransmitterImport, RefusesWhatIsNotAList) {
  // Each of these texts must make the whole import unreadable rather than yield a partial list:
  // empty text, an object where a list belongs, an unclosed list, a misspelt literal and very deep
  // bracket nesting.
  for (const char* text : {"", "{\"norad_cat_id\": 1}", "[1, 2", "[{\"a\": tru}]",
                           "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                           "[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                           "]]]]]]]]]]]]]]"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ImportTransmitterJson(text).readable);
  }
}

TEST(TransmitterImport, WrittenFileReadsBackAndKeepsCalibration) {
  // This text holds a comment, a calibrated 24278 line matching the imported linear transponder,
  // an older 24278 beacon line that the import does not contain, and a line for 99999, which the
  // import does not cover at all.
  const std::string existing =
      "# my own notes\n"
      "24278 145900000 146000000 435800000 435900000 USB yes 40 -90  Mode V/U (J) Linear\n"
      "24278 - - 435795000 435795000 CW no 0 0  old beacon line\n"
      "99999 - - 145000000 145000000 CW no 5 0  kept, not in the import\n";
  const TransmitterImport imported = ImportTransmitterJson(kList);
  const std::string merged = MergeImported(existing, imported.transponders);
  EXPECT_EQ(merged.rfind("# my own notes\n", 0), 0u);
  const TransponderFile file = ReadTransponderText(merged);
  EXPECT_TRUE(file.problems.empty());
  // The 99999 line stays and comes first, and the three imported transponders follow. The old
  // 24278 beacon line is gone, since the import now supplies that satellite's transponders.
  ASSERT_EQ(file.transponders.size(), 4u);
  EXPECT_EQ(file.transponders[0].catalogNumber, 99999);
  EXPECT_EQ(file.transponders[1].downlinkOffset, 40);  // calibration carried over
  EXPECT_EQ(file.transponders[1].uplinkOffset, -90);
  // Apart from the offsets, each read-back transponder equals the imported one at the same
  // position.
  for (std::size_t i = 1; i < 4; ++i) {
    Transponder expected = imported.transponders[i - 1];
    expected.downlinkOffset = file.transponders[i].downlinkOffset;
    expected.uplinkOffset = file.transponders[i].uplinkOffset;
    EXPECT_EQ(file.transponders[i], expected);
  }
  // Into an empty directory: a new file with its explaining header.
  const std::string fresh = MergeImported("", imported.transponders);
  // With no existing text the result starts with the explaining header, and all three transponders
  // still read back.
  EXPECT_EQ(fresh.rfind("# TRANSPONDERS.DAT", 0), 0u);
  EXPECT_EQ(ReadTransponderText(fresh).transponders.size(), 3u);
}

TEST(JsonValue, StringsNumbersAndEscapes) {
  const JsonParse parsed =
      ParseJson(R"({"a": [1, -2.5e3, true, null], "b": "x\"\n\u0041\ud83d\ude00"})");
  ASSERT_TRUE(parsed.value) << parsed.error;
  const JsonArray* a = parsed.value->Member("a")->Array();
  ASSERT_TRUE(a && a->size() == 4);
  EXPECT_EQ(*(*a)[1].Number(), -2500.0);
  EXPECT_TRUE(*(*a)[2].Bool());
  EXPECT_TRUE((*a)[3].IsNull());
  EXPECT_EQ(*parsed.value->Member("b")->String(), "x\"\nA\xF0\x9F\x98\x80");
  // Text after the value and an unterminated string both leave value empty.
  EXPECT_FALSE(ParseJson("[1] x").value);
  EXPECT_FALSE(ParseJson("\"open").value);
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

TEST(TransmitterImport, ModesAndToneForTheRadio) {
  const TransmitterImport imported = ImportTransmitterJson(R"([
    {"norad_cat_id": 43017, "description": "FM voice", "alive": true, "uplink_low": 145850000,
     "downlink_low": 435350000, "mode": "FM", "ctcss": 67.0},
    {"norad_cat_id": 24278, "description": "linear", "alive": true, "uplink_low": 145900000,
     "uplink_high": 146000000, "downlink_low": 435800000, "downlink_high": 435900000,
     "mode": "USB", "uplink_mode": "LSB", "invert": true},
    {"norad_cat_id": 24278, "description": "beacon", "alive": true, "downlink_low": 435795000,
     "mode": "CW"}])");
  ASSERT_EQ(imported.transponders.size(), 3u);
  EXPECT_EQ(imported.transponders[0].downlinkMode, "FM");
  // The entry has no uplink_mode, so its mode also serves the uplink.
  EXPECT_EQ(imported.transponders[0].uplinkMode, "FM");
  // The ctcss value of 67.0 Hz is kept in tenths of a hertz, as 670.
  EXPECT_EQ(imported.transponders[0].toneTenthsHz, 670);
  EXPECT_EQ(imported.transponders[1].downlinkMode, "USB");
  EXPECT_EQ(imported.transponders[1].uplinkMode, "LSB");
  EXPECT_EQ(imported.transponders[1].toneTenthsHz, 0);
  EXPECT_EQ(imported.transponders[2].downlinkMode, "CW");
  EXPECT_TRUE(imported.transponders[2].uplinkMode.empty()) << "a beacon has no uplink";
}

}  // namespace
}  // namespace satwatch
