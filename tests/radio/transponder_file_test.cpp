/*
 * Checks the plain-text transponder file. Each line holds a catalogue number, uplink and downlink
 * edges ('-' for none), a mode, yes or no for inverting, the downlink and uplink offsets, optional
 * DOWN=, UP= and TONE= fields, and a free description. ReadTransponderText returns the
 * transponders with the one-based line of each and a problem for each refused line.
 * FormatTransponderFile and FormatTransponderLine write text that reads back equal, and
 * WithTransponderSaved rewrites a single calibrated line in existing text.
 */
#include "radio/transponder_file.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

constexpr std::string_view kFile =
    "# demo transponders\n"
    "24278  145900000 146000000 435800000 435900000 SSB/CW yes 0 -30  FO-29 linear\n"
    "\n"
    "   # an indented comment\n"
    "25544  145990000 145990000 437800000 437800000 FM no 0 0  ISS repeater\n"
    "7530   - - 145975000 145975000 CW no 20 0  AO-7 beacon\n";

TEST(TransponderFile, ReadsFieldsAndKeepsLineNumbers) {
  const TransponderFile file = ReadTransponderText(kFile);
  ASSERT_TRUE(file.problems.empty());
  ASSERT_EQ(file.transponders.size(), 3u);
  EXPECT_EQ(file.lines, (std::vector<int>{2, 5, 6}));
  const Transponder& fo29 = file.transponders[0];
  EXPECT_EQ(fo29.catalogNumber, 24278);
  EXPECT_EQ(fo29.uplinkLow, 145900000);
  EXPECT_EQ(fo29.uplinkHigh, 146000000);
  EXPECT_EQ(fo29.downlinkLow, 435800000);
  EXPECT_EQ(fo29.downlinkHigh, 435900000);
  EXPECT_EQ(fo29.mode, "SSB/CW");
  EXPECT_TRUE(fo29.inverting);
  // The two numbers after yes/no are the downlink offset, then the uplink offset: 0 and -30 on
  // this line, 20 and 0 on the beacon line.
  EXPECT_EQ(fo29.uplinkOffset, -30);
  EXPECT_EQ(fo29.description, "FO-29 linear");
  EXPECT_TRUE(file.transponders[1].IsFm());
  EXPECT_FALSE(fo29.IsFm());
  const Transponder& beacon = file.transponders[2];
  // A '-' for both uplink edges gives a transponder without an uplink.
  EXPECT_FALSE(beacon.HasUplink());
  EXPECT_EQ(beacon.downlinkOffset, 20);
}

TEST(TransponderFile, NamesEveryBrokenLineAndKeepsTheRest) {
  struct Case {
    const char* line;
    const char* reason;  // a part of the message
  };
  // Each case is one bad line whose problem message must contain the reason text, while the good
  // lines around the cases still load.
  const Case cases[] = {
      {"24278 145900000 146000000 435800000", "too few fields"},
      {"FO29 145900000 146000000 435800000 435900000 SSB yes 0 0", "catalogue number"},
      {"1 -145900000 146000000 435800000 435900000 SSB no 0 0", "impossible frequency"},
      {"1 145900000 146000000 435800000 300000000001 SSB no 0 0", "impossible frequency"},
      {"1 146000000 145900000 435800000 435900000 SSB no 0 0", "uplink: low edge above high"},
      {"1 145900000 146000000 435900000 435800000 SSB no 0 0", "downlink: low edge above high"},
      {"1 145900000 - 435800000 435900000 SSB no 0 0", "uplink: both edges or none"},
      {"1 145900000 146000000 - - SSB no 0 0", "no downlink"},
      {"1 145900000 146000000 435800000 435900000 SSB maybe 0 0", "yes or no"},
      {"1 145900000 146000000 435800000 435900000 SSB no 0 2000000", "calibration"},
      {"1 145.9e6 146000000 435800000 435900000 SSB no 0 0", "not a frequency"},
  };
  std::string text = "1 - - 435800000 435800000 CW no 0 0 good first\n";
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  text += "2 - - 435900000 435900000 CW no 0 0 good last\n";
  const TransponderFile file = ReadTransponderText(text);
  ASSERT_EQ(file.problems.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(file.problems[i].line, static_cast<int>(i) + 2);
    EXPECT_NE(file.problems[i].message.find(cases[i].reason), std::string::npos)
        << file.problems[i].message;
  }
  ASSERT_EQ(file.transponders.size(), 2u);
  EXPECT_EQ(file.transponders[1].description, "good last");
  EXPECT_EQ(file.lines[1], static_cast<int>(std::size(cases)) + 2);
}

TEST(TransponderFile, FormattedFileReadsBackTheSame) {
  const TransponderFile original = ReadTransponderText(kFile);
  // Formatting and reading again must give equal transponders, offsets included, with no problems.
  const TransponderFile again = ReadTransponderText(FormatTransponderFile(original.transponders));
  EXPECT_TRUE(again.problems.empty());
  EXPECT_EQ(again.transponders, original.transponders);
}

TEST(TransponderFile, CalibrationSaveChangesOnlyItsLine) {
  TransponderFile file = ReadTransponderText(kFile);
  Transponder changed = file.transponders[1];
  changed.downlinkOffset = 110;
  changed.uplinkOffset = -40;
  const std::string saved = WithTransponderSaved(kFile, changed);
  const TransponderFile back = ReadTransponderText(saved);
  ASSERT_EQ(back.transponders.size(), 3u);
  EXPECT_EQ(back.transponders[1], changed);
  EXPECT_EQ(back.transponders[0], file.transponders[0]);
  EXPECT_EQ(back.transponders[2], file.transponders[2]);
  // Comments, blank lines and untouched lines stay byte for byte.
  const auto lines = [](std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      out.emplace_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  };
  const auto before = lines(kFile);
  const auto after = lines(saved);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i == 4) continue;  // the saved line
    EXPECT_EQ(before[i], after[i]) << "line " << i + 1;
  }

  // A transponder the file no longer holds is appended.
  Transponder other = changed;
  // No line carries this catalogue number, so saving appends a line, and the file reads as four
  // transponders.
  other.catalogNumber = 99999;
  const TransponderFile appended = ReadTransponderText(WithTransponderSaved(kFile, other));
  ASSERT_EQ(appended.transponders.size(), 4u);
  EXPECT_EQ(appended.transponders[3], other);
}

TEST(TransponderFile, TranspondersOfOneSatellite) {
  const TransponderFile file = ReadTransponderText(kFile);
  EXPECT_EQ(TranspondersOf(file.transponders, 25544).size(), 1u);
  // A catalogue number with no lines gives an empty list.
  EXPECT_TRUE(TranspondersOf(file.transponders, 1).empty());
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// The radio's modes and the uplink's tone stand before the description, and
// a file without them reads as before; they survive a calibration save.
TEST(TransponderFile, ModesAndToneBeforeTheDescription) {
  const TransponderFile file = ReadTransponderText(
      "43017 145850000 145850000 435350000 435350000 FM no 0 0 DOWN=fm UP=FM TONE=67.0 FM voice\n"
      "24278 145900000 146000000 435800000 435900000 SSB/CW yes 0 0 Mode V/U (J) linear\n"
      "43017 145850000 145850000 435350000 435350000 FM no 0 0 TONE=12 too low\n"
      "43017 145850000 145850000 435350000 435350000 FM no 0 0 DOWN=U;SB bad mode\n");
  ASSERT_EQ(file.transponders.size(), 2u);
  const Transponder& fm = file.transponders[0];
  EXPECT_EQ(fm.downlinkMode, "FM");
  EXPECT_EQ(fm.uplinkMode, "FM");
  EXPECT_EQ(fm.toneTenthsHz, 670);
  EXPECT_EQ(fm.description, "FM voice");
  const Transponder& linear = file.transponders[1];
  // A line without these fields leaves the modes empty and the tone at zero.
  EXPECT_TRUE(linear.downlinkMode.empty());
  EXPECT_EQ(linear.toneTenthsHz, 0);
  EXPECT_EQ(linear.description, "Mode V/U (J) linear");
  ASSERT_EQ(file.problems.size(), 2u);
  EXPECT_EQ(file.problems[0].line, 3);
  EXPECT_EQ(file.problems[1].line, 4);

  // FormatTransponderLine writes the modes and the tone back so that the same transponder reads
  // again.
  const TransponderFile again = ReadTransponderText(FormatTransponderLine(fm) + "\n");
  ASSERT_EQ(again.transponders.size(), 1u);
  EXPECT_EQ(again.transponders[0], fm);
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// A calibration saved after the user renamed the line in the file takes the
// line as it now reads instead of appending the old one again.
TEST(TransponderFile, CalibrationOfALineRenamedSinceLoadIsNotAppendedAgain) {
  const std::string loaded =
      "24278 145900000 146000000 435800000 435900000 SSB/CW yes 0 0 Mode V/U (J) linear\n";
  Transponder changed = ReadTransponderText(loaded).transponders.front();
  changed.downlinkOffset = 120;
  const std::string renamed =
      "24278 145900000 146000000 435800000 435900000 SSB/CW yes 0 0 FO-29 linear\n";
  // The loaded description differs from the line now in the file, yet the save still finds that
  // line. It keeps the new description, takes offset 120 and adds no second line.
  const TransponderFile saved = ReadTransponderText(WithTransponderSaved(renamed, changed));
  ASSERT_EQ(saved.transponders.size(), 1u);
  EXPECT_EQ(saved.transponders[0].description, "FO-29 linear");
  EXPECT_EQ(saved.transponders[0].downlinkOffset, 120);
}

}  // namespace
}  // namespace satwatch
