/*
 * Exercises the element-file reader: each fixture test passes text through ReadElementText into
 * the fixture's ProgramState and headless heap, then checks the satellite table, the reporter's
 * progress and rejection calls, and the problem report. Entry 0 of the table holds the Sun, so
 * satellites are indexed from 1 and entries.size() is count plus one. Inputs mix two-line sets,
 * verbose "key: value" blocks and END. The cases cover line-numbered refusals, dropped sets, heap
 * thresholds, and the selectionNames and orderNames settings that mark or reorder entries after
 * loading; the LoadElementFile tests read from a files directory instead of a string.
 */
#include "elements/element_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/read_reporter.h"
#include "config/settings_file.h"
#include "core/time_base.h"
#include "platform/headless.h"
#include "state/program_files.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// Root under which ReadSample and the demo test find their data files.
const std::filesystem::path kSourceDir = SATWATCH_SOURCE_DIR;

// Reads a sample whole and in binary mode, so its line ends reach the reader exactly as stored.
std::string ReadSample(const std::string& relative) {
  std::ifstream in(kSourceDir / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Excerpts of data/elements/amateur.tle (January 2018).
constexpr const char* kAo7 =
    "OSCAR 7 (AO-7)\n"
    "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990\n"
    "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916\n";
// Its epoch-rev field has a blank in it, and its name is longer than the eleven characters a table
// name keeps.
constexpr const char* kFo29 =
    "JAS-2 (FO-29)\n"
    "1 24278U 96046B   18020.85842795 -.00000002  00000-0  31335-4 0  9999\n"
    "2 24278  98.5306 239.7962 0351150 133.0233 230.0898 13.53080693 58061\n";
// Also the base of kIssBadDigit and of the sets built in UnsolvableTwoLineOrbitsAreDropped.
constexpr const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n";
// Its catalog number does not fit in 16 bits, and "AO" falls beyond the eleventh character of its
// name.
constexpr const char* kFuncube =
    "FUNCUBE-1 (AO-73)\n"
    "1 39444U 13066AE  18020.54856505  .00000261  00000-0  38947-4 0  9993\n"
    "2 39444  97.6059  58.2764 0056877 274.6819  84.7900 14.81625290223209\n";
// The ISS set with its last check digit wrong.
constexpr const char* kIssBadDigit =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95615\n";
// An excerpt of data/elements/verbose.txt.
constexpr const char* kVerboseAo7 =
    "Satellite: AO-07\n"
    "Catalog number: 07530\n"
    "Epoch time:      18020.92882759\n"
    "Element set:     999\n"
    "Inclination:     101.6660 deg\n"
    "RA of node:      350.5859 deg\n"
    "Eccentricity:    0.0011799\n"
    "Arg of perigee:  260.7489 deg\n"
    "Mean anomaly:    115.8236 deg\n"
    "Mean motion:     12.53630761 rev/day\n"
    "Decay rate:      -3.1e-07 rev/day^2\n"
    "Epoch rev:       97591\n"
    "Checksum:        335\n";

// Keeps what the reader tells.
class RecordingReporter : public ReadReporter {
 public:
  // Records the name as the reader passed it, together with the running number of satellites taken
  // so far.
  void SatelliteRead(std::string_view name, int count) override {
    progress.emplace_back(std::string(name), count);
  }
  // Records only the name of a refused set; result.rejected carries the count.
  void SetRejected(std::string_view name) override { rejected.emplace_back(name); }
  std::vector<std::pair<std::string, int>> progress;
  std::vector<std::string> rejected;
};

// Calling Read a second time rebuilds the table instead of appending: the second read in
// TwoLineSetsAndMixedNotations ends with count 2, not 5.
class ElementFile : public ::testing::Test {
 protected:
  // Reads the text; returns the problem's line, or "" when the file was read.
  std::string Read(const std::string& text) {
    // A fresh reporter makes progress and rejected describe this read only.
    reporter = RecordingReporter{};
    // The result is kept so tests can check result.rejected after Read returns.
    result = ReadElementText(state, headless.heap, text, reporter);
    return result.problem ? result.problem->report : "";
  }
  // Index 0 is the Sun; table names are padded or cut to eleven characters.
  std::string Name(int index) { return state.satellites[index].name; }

  HeadlessPlatform headless;
  ProgramState state;
  RecordingReporter reporter;
  ElementFileResult result;
};

// Without END, the second line would begin a two-line set; END stops reading and leaves only the
// Sun, which count does not include.
TEST_F(ElementFile, OnlyEndGivesTheSunAlone) {
  ASSERT_EQ(Read("END\n1 this is never read\n"), "");
  EXPECT_EQ(state.satellites.count, 0);
  ASSERT_EQ(state.satellites.entries.size(), 1u);
  const ElementSet& sun = state.satellites[0];
  EXPECT_EQ(sun.name, "SUN        ");
  EXPECT_EQ(sun.epochYear, 89);
  // Day 79.638194444 of 1989: 0.638194444 days × 24 = 15.3167 h, which is 15:19, the time checked
  // below.
  EXPECT_EQ(sun.epoch, EpochDayNumber(89, 79.638194444L));
  // 20 March 1989 15:19 UTC.
  const CalendarTime t = CalendarOfDayNumber(sun.epoch);
  EXPECT_EQ(t.year, 1989);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 20);
  EXPECT_EQ(t.hours, 15);
  EXPECT_EQ(t.minutes, 19);
  EXPECT_EQ(sun.inclination, 23.4406L);
  EXPECT_EQ(sun.meanMotion, 0.002737909256L);
  EXPECT_EQ(sun.epochRev, 1989);
  EXPECT_EQ(sun.catalogNumber, 0);
  // Every new entry gets "*****" as its pass text until a pass is computed.
  EXPECT_EQ(sun.pass.aosText, "*****");
}

// Two verbose entries: the full AO-07 block, then a sparse one that tests decimal commas, trailing
// units and a four-digit epoch.
TEST_F(ElementFile, VerboseEntry) {
  ASSERT_EQ(Read(std::string(kVerboseAo7) + "\nSatellite: OSCAR 10\nInclination: 57,5 DEG\n" +
                 "Catalog number: 40000\nEpoch time: 9221.5\nMean motion: 2.05\nEND\n"),
            "");
  ASSERT_EQ(state.satellites.count, 2);
  const ElementSet& ao7 = state.satellites[1];
  EXPECT_EQ(ao7.name, "AO-07      ");
  EXPECT_EQ(ao7.catalogNumber, 7530);
  EXPECT_EQ(ao7.epochYear, 18);
  // Day 20.92882759 lies 19.92882759 days after 1 January 2018, which is day 14611; year 18 is
  // read as 2018.
  EXPECT_NEAR(static_cast<double>(ao7.epoch), 14611 + 19.92882759, 1e-9);  // 2018, not 1918
  EXPECT_NEAR(static_cast<double>(ao7.inclination), 101.666, 1e-12);
  EXPECT_NEAR(static_cast<double>(ao7.raan), 350.5859, 1e-12);
  EXPECT_NEAR(static_cast<double>(ao7.eccentricity), 0.0011799, 1e-15);
  EXPECT_NEAR(static_cast<double>(ao7.argPerigee), 260.7489, 1e-12);
  EXPECT_NEAR(static_cast<double>(ao7.meanAnomaly), 115.8236, 1e-12);
  EXPECT_NEAR(static_cast<double>(ao7.meanMotion), 12.53630761, 1e-12);
  EXPECT_NEAR(static_cast<double>(ao7.decayRate), -3.1e-7, 1e-18);
  EXPECT_EQ(ao7.epochRev, 97591);

  const ElementSet& oscar = state.satellites[2];
  EXPECT_EQ(oscar.name, "OSCAR      ");  // the name ends at the first blank
  EXPECT_EQ(oscar.inclination, 57.5L);   // decimal comma, unit behind ignored
  EXPECT_EQ(oscar.catalogNumber, 40000);
  EXPECT_EQ(oscar.epochYear, 92);
  // "9221.5" splits into year 92 and day 21.5.
  EXPECT_EQ(oscar.epoch, EpochDayNumber(92, 21.5L));
}

// Every case is read on its own, and the reader stops at the first bad value. The English report
// pads the line number to two places ("line  2"), while the German one does not ("Zeile 2").
TEST_F(ElementFile, BadVerboseValuesStopWithLineNumber) {
  struct Case {
    const char* text;
    const char* stop;
  };
  // Blank lines count toward the line number, as the "line  3" case shows. Values can fail by not
  // converting, by falling out of range, or by overflowing long double.
  const Case cases[] = {
      {"SATELLITE: A\nCATALOG NUMBER: 340000", "elemente.dat : line  2 : Katalognummer falsch!!!"},
      {"SATELLITE: A\nCATALOG NUMBER: -1", "elemente.dat : line  2 : Katalognummer falsch!!!"},
      {"SATELLITE: A\n\nCATALOG NUMBER: X1", "elemente.dat : line  3 : Katalognummer falsch!!!"},
      {"SATELLITE: A\nINCLINATION: A", "elemente.dat : line  2 : Inclination falsch!!!"},
      {"SATELLITE: A\nRA OF NODE:", "elemente.dat : line  2 : RAAN falsch!!!"},
      {"SATELLITE: A\nECCENTRICITY: 0.1.", "elemente.dat : line  2 : Eccentricity falsch!!!"},
      {"SATELLITE: A\nECCENTRICITY: 1", "elemente.dat : line  2 : Eccentricity falsch!!!"},
      {"SATELLITE: A\nECCENTRICITY: -0.01", "elemente.dat : line  2 : Eccentricity falsch!!!"},
      {"SATELLITE: A\nARG OF PERIGEE: x", "elemente.dat : line  2 : Arg of perigee falsch!!!"},
      {"SATELLITE: A\nMEAN ANOMALY: x", "elemente.dat : line  2 : Mean anomaly falsch!!!"},
      {"SATELLITE: A\nMEAN MOTION: x", "elemente.dat : line  2 : Mean motion falsch!!!"},
      {"SATELLITE: A\nMEAN MOTION: 0", "elemente.dat : line  2 : Mean motion falsch!!!"},
      {"SATELLITE: A\nMEAN MOTION: -14.2", "elemente.dat : line  2 : Mean motion falsch!!!"},
      {"SATELLITE: A\nMEAN MOTION: 1E9999", "elemente.dat : line  2 : Mean motion falsch!!!"},
      // Numbers that convert but do not fit the field.
      {"SATELLITE: A\nMEAN MOTION: 1E4000", "elemente.dat : line  2 : Mean motion falsch!!!"},
      {"SATELLITE: A\nMEAN MOTION: 100", "elemente.dat : line  2 : Mean motion falsch!!!"},
      // Below any orbit about the Earth: a denormal would give an orbit of no size.
      {"SATELLITE: A\nMEAN MOTION: 1e-320", "elemente.dat : line  2 : Mean motion falsch!!!"},
      {"SATELLITE: A\nMEAN MOTION: 0.0001", "elemente.dat : line  2 : Mean motion falsch!!!"},
      {"SATELLITE: A\nINCLINATION: 1E4000", "elemente.dat : line  2 : Inclination falsch!!!"},
      {"SATELLITE: A\nRA OF NODE: -1000", "elemente.dat : line  2 : RAAN falsch!!!"},
      {"SATELLITE: A\nARG OF PERIGEE: 3E9", "elemente.dat : line  2 : Arg of perigee falsch!!!"},
      {"SATELLITE: A\nMEAN ANOMALY: 1E300", "elemente.dat : line  2 : Mean anomaly falsch!!!"},
      {"SATELLITE: A\nDECAY RATE: 1E4931", "elemente.dat : line  2 : Decay rate falsch!!!"},
      {"SATELLITE: A\nEPOCH REV: 1E4000", "elemente.dat : line  2 : Epoch rev falsch!!!"},
      {"SATELLITE: A\nDECAY RATE: 1e", "elemente.dat : line  2 : Decay rate falsch!!!"},
      {"SATELLITE: A\nEPOCH REV: ?", "elemente.dat : line  2 : Epoch rev falsch!!!"},
      {"SATELLITE:\n", "elemente.dat : line  1 : Wrong satellite name!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read(c.text), c.stop);
  }
  // Only the fixed texts follow the language; the field names inside the reports stay the same.
  state.settings.english = false;
  EXPECT_EQ(Read("\nSATELLITE:   \n"), "elemente.dat : Zeile 2 : Satellitenname falsch!!!");
  EXPECT_EQ(Read("SATELLITE: A\nMEAN MOTION: 0"), "elemente.dat : Zeile 2 : Mean motion falsch!!!");
}

// None of these oddities stops the read, so Read returns "".
TEST_F(ElementFile, VerboseOddities) {
  // Keys before any entry have nowhere to go (the Sun is never touched); an
  // unreadable epoch is not reported; a blank before the ':' is no key.
  ASSERT_EQ(Read("INCLINATION: 99\nSATELLITE: X\nEPOCH TIME: ??\nINCLINATION : 12\n"
                 "CHECKSUM: 12\nELEMENT SET: 1\nMEAN MOTION: 1\n"),
            "");
  // The leading "INCLINATION: 99" came before any entry, so the Sun keeps its own value.
  EXPECT_EQ(state.satellites[0].inclination, 23.4406L);
  ASSERT_EQ(state.satellites.count, 1);
  EXPECT_EQ(state.satellites[1].epochYear, 0);
  // "INCLINATION : 12" is not taken as a key, so the inclination stays 0.
  EXPECT_EQ(state.satellites[1].inclination, 0);
}

TEST_F(ElementFile, TwoLineSetsAndMixedNotations) {
  ASSERT_EQ(Read(std::string(kIss) + kVerboseAo7 + kFuncube), "");
  ASSERT_EQ(state.satellites.count, 3);
  EXPECT_EQ(Name(1), "ISS (ZARYA)");
  EXPECT_EQ(state.satellites[1].catalogNumber, 25544);
  EXPECT_EQ(Name(2), "AO-07      ");
  // "FUNCUBE-1 (AO-73)" cut to eleven characters.
  EXPECT_EQ(Name(3), "FUNCUBE-1 (");
  EXPECT_EQ(state.satellites[3].catalogNumber, 39444);  // above 16 bits
  EXPECT_EQ(state.satellites[3].epochYear, 18);

  // "1 " in column 1 starts a two-line set even inside a verbose block, and a
  // verbose key after a two-line set fills that set.
  ASSERT_EQ(Read("Satellite: AO-07\nInclination: 10\nMean motion: 12.5\n" + std::string(kIss) +
                 "Inclination: 20\nEND\n"),
            "");
  // AO-07 gets inclination 10. The trailing "Inclination: 20" lands on ISS, the last set opened.
  ASSERT_EQ(state.satellites.count, 2);
  EXPECT_EQ(state.satellites[1].inclination, 10);
  EXPECT_EQ(Name(2), "ISS (ZARYA)");
  EXPECT_EQ(state.satellites[2].inclination, 20);
}

// Counts run over accepted satellites only, starting at 1.
TEST_F(ElementFile, ProgressTellsEverySatelliteTaken) {
  ASSERT_EQ(Read(std::string(kAo7) + "Satellite: SO-50\nMean motion: 14.7\n"), "");
  // A two-line set tells its whole name line, a verbose set the name as read.
  EXPECT_EQ(reporter.progress,
            (std::vector<std::pair<std::string, int>>{{"OSCAR 7 (AO-7)", 1}, {"SO-50", 2}}));
}

TEST_F(ElementFile, RejectedSetsAreToldAndCounted) {
  // The heap's largest free block before reading, to measure what the kept entries cost.
  const std::size_t freeBefore = headless.heap.LargestFreeBlock();
  ASSERT_EQ(Read(std::string(kAo7) + kIssBadDigit + kFo29), "");
  ASSERT_EQ(state.satellites.count, 2);
  EXPECT_EQ(Name(1), "OSCAR 7 (AO");
  EXPECT_EQ(Name(2), "JAS-2 (FO-2");
  EXPECT_EQ(state.satellites.entries.size(), 3u);
  EXPECT_EQ(reporter.rejected, std::vector<std::string>{"ISS (ZARYA)"});
  EXPECT_EQ(result.rejected, 1);
  // Three sets were allocated but only two kept: the block of the refused ISS set goes back to the
  // heap.
  EXPECT_EQ(headless.heap.LargestFreeBlock(), freeBefore - 2 * sizeof(ElementSet))
      << "the dropped entry is given back";

  // CHECKSUM = 0 lets the set in.
  state.settings.checksumEnabled = false;
  // With checksum checking off, the bad check digit is ignored and all three sets are taken.
  ASSERT_EQ(Read(std::string(kAo7) + kIssBadDigit + kFo29), "");
  EXPECT_EQ(state.satellites.count, 3);
  EXPECT_TRUE(reporter.rejected.empty());
  EXPECT_EQ(result.rejected, 0);
}

TEST_F(ElementFile, EveryRejectedSetIsTold) {
  std::string text;
  for (int i = 1; i <= 12; ++i) {
    std::string set = kIssBadDigit;
    // Replacing "ISS" with S11 … S22 gives names such as "S11 (ZARYA)"; each set still carries the
    // wrong check digit.
    set.replace(0, 3, "S" + std::to_string(i + 10));  // S11 .. S22
    text += set;
  }
  ASSERT_EQ(Read(text), "");
  EXPECT_EQ(state.satellites.count, 0);
  ASSERT_EQ(reporter.rejected.size(), 12u);
  // The reporter is called once for every refused set and keeps the full names, not cut to eleven
  // characters.
  EXPECT_EQ(reporter.rejected[9], "S20 (ZARYA)");
  EXPECT_EQ(reporter.rejected[11], "S22 (ZARYA)");
  EXPECT_EQ(result.rejected, 12);
}

TEST_F(ElementFile, UnsolvableTwoLineOrbitsAreDropped) {
  // Mean motion 0 and a negative eccentricity field, each with a correct check digit.
  const std::string standing =
      "STANDING\n"
      "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
      "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 00.00000000 95611\n";
  const std::string negative =
      "NEGATIVE\n"
      "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
      "2 25544  51.6424  32.9776 -003646  28.7227  39.5332 15.54190080 95615\n";
  // A mean motion far beyond the field's two digits before the point.
  const std::string overflowing =
      "OVERFLOWING\n"
      "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
      "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 01.000E4000 95616\n";
  // Each of the first three sets passes the check digit but is refused because its orbit cannot be
  // solved; only FO-29 remains.
  ASSERT_EQ(Read(standing + negative + overflowing + kFo29), "");
  ASSERT_EQ(state.satellites.count, 1);
  EXPECT_EQ(Name(1), "JAS-2 (FO-2");
  EXPECT_EQ(reporter.rejected, (std::vector<std::string>{"STANDING", "NEGATIVE", "OVERFLOWING"}));
}

// A verbose set without a mean motion is refused whenever it ends, however it ends.
TEST_F(ElementFile, VerboseSetsTheModelCannotMoveAreDropped) {
  // Ended by the next verbose set, by a two-line set, by END and by the end
  // of the text; a set whose motion comes last is whole.
  ASSERT_EQ(Read("Satellite: NOMOTION1\nInclination: 10\nSatellite: MOVES\nInclination: 10\n"
                 "Mean motion: 14.2\nSatellite: NOMOTION2\n" +
                 std::string(kFo29) + "Satellite: NOMOTION3\nEND\n"),
            "");
  ASSERT_EQ(state.satellites.count, 2);
  EXPECT_EQ(Name(1), "MOVES      ");
  EXPECT_EQ(Name(2), "JAS-2 (FO-2");
  EXPECT_EQ(reporter.rejected, (std::vector<std::string>{"NOMOTION1", "NOMOTION2", "NOMOTION3"}));
  EXPECT_EQ(result.rejected, 3);
  // This set is ended only by the end of the text.
  ASSERT_EQ(Read("Satellite: NOMOTION4\nEccentricity: 0.1\n"), "");
  EXPECT_EQ(state.satellites.count, 0);
  EXPECT_EQ(reporter.rejected, std::vector<std::string>{"NOMOTION4"});
  // An epoch is not reported when it does not convert, but one far outside
  // the calendar leaves nothing to move.
  ASSERT_EQ(Read("Satellite: FAREPOCH\nEpoch time: 181E4000\nMean motion: 14.2\n"), "");
  EXPECT_EQ(state.satellites.count, 0);
  EXPECT_EQ(reporter.rejected, std::vector<std::string>{"FAREPOCH"});
}

// Each case loads the same four sets with its own lists and checks the table order and the
// selected marks.
TEST_F(ElementFile, SequenceMarksAndOrderMoves) {
  const std::string four = std::string(kAo7) + kFo29 + kIss + kFuncube;
  struct Case {
    std::vector<std::string> sequence, order;
    std::vector<std::string> names;  // table order after loading
    std::vector<bool> selected;
  };
  // For orderNames, position i in the list names the slot the matching satellite moves to, and the
  // entry already there takes its old place. With {"39444", "24278"}: FUNCUBE swaps with OSCAR
  // into slot 1, then JAS-2 is already in slot 2.
  const Case cases[] = {
      {{"AO"},
       {},
       {"OSCAR 7 (AO", "JAS-2 (FO-2", "ISS (ZARYA)", "FUNCUBE-1 ("},
       {true, false, false, false}},  // FUNCUBE-1 (AO-73) is cut to "FUNCUBE-1 (" first
      {{"44"}, {}, {}, {false, false, true, true}},  // 25544 and 39444 by number
      {{"", "ZZZ"}, {}, {}, {false, false, false, false}},
      // The third satellite first: it goes to position 1, the first to position 3.
      {{}, {"ISS"}, {"ISS (ZARYA)", "JAS-2 (FO-2", "OSCAR 7 (AO", "FUNCUBE-1 ("}, {}},
      {{}, {"39444", "24278"}, {"FUNCUBE-1 (", "JAS-2 (FO-2", "ISS (ZARYA)", "OSCAR 7 (AO"}, {}},
      // A list longer than the table leaves its later names without a slot.
      {{},
       {"X1", "X2", "X3", "X4", "X5", "X6", "ISS"},
       {"OSCAR 7 (AO", "JAS-2 (FO-2", "ISS (ZARYA)", "FUNCUBE-1 ("},
       {}},
      {{"ISS"},
       {"FO-2"},
       {"JAS-2 (FO-2", "OSCAR 7 (AO", "ISS (ZARYA)", "FUNCUBE-1 ("},
       {false, false, true, false}},  // the mark travels with its satellite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.sequence) + ::testing::PrintToString(c.order));
    // The lists live in settings, so a fresh ProgramState per case keeps one case's marks and
    // order out of the next.
    state = ProgramState{};
    state.settings.selectionNames = c.sequence;
    state.settings.orderNames = c.order;
    ASSERT_EQ(Read(four), "");
    ASSERT_EQ(state.satellites.count, 4);
    // An empty names or selected vector skips that check for the case.
    for (std::size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(Name(static_cast<int>(i) + 1), c.names[i]);
    for (std::size_t i = 0; i < c.selected.size(); ++i)
      EXPECT_EQ(state.satellites[static_cast<int>(i) + 1].selected, c.selected[i]) << i;
  }
}

TEST_F(ElementFile, SevenHundredSatellitesAtMost) {
  ASSERT_EQ(Read(ReadSample("data/elements/all.tle")), "");
  EXPECT_EQ(state.satellites.count, 700);
  // 700 satellites plus the Sun; sets beyond the 700th in all.tle are not taken.
  EXPECT_EQ(state.satellites.entries.size(), 701u);
  EXPECT_EQ(Name(699), "COSMO-SKYME");
  EXPECT_EQ(Name(700), "GSAT0213 (P");
  // The progress count of the last satellite taken is 700.
  EXPECT_EQ(reporter.progress.back(), (std::pair<std::string, int>{"GSAT0213 (PRN E04)", 700}));
  // Every name is exactly eleven characters, whether padded or cut.
  for (int i = 1; i <= 700; ++i) ASSERT_EQ(Name(i).size(), 11u) << i;
}

// Both lists are applied across all 700 entries, not just the first few.
TEST_F(ElementFile, SelectionAndOrderReachTheWholeTable) {
  state.settings.selectionNames = {"FLOCK"};
  state.settings.orderNames = {"GSAT0213"};
  ASSERT_EQ(Read(ReadSample("data/elements/all.tle")), "");
  EXPECT_EQ(Name(1), "GSAT0213 (P");
  int flocks = 0, marked = 0;
  for (int i = 1; i <= 700; ++i) {
    flocks += Name(i).find("FLOCK") != std::string::npos;
    marked += state.satellites[i].selected;
  }
  EXPECT_GT(flocks, 50);
  // Every satellite named FLOCK is marked, and nothing else.
  EXPECT_EQ(marked, flocks);
}

TEST_F(ElementFile, MemoryThresholds) {
  // Room for two entries above the reserve: the third set is skipped, lines and all.
  headless.heap.SetLargestFreeBlock(kElementEntryReserve + 2 * sizeof(ElementSet) - 1);
  ASSERT_EQ(Read(std::string(kAo7) + kFo29 + kIss + "Satellite: X\nInclination: 5\n" + kFuncube),
            "");
  ASSERT_EQ(state.satellites.count, 2);
  EXPECT_EQ(Name(2), "JAS-2 (FO-2");
  // JAS-2 keeps its own inclination; the skipped verbose set's "Inclination: 5" does not fall onto
  // it.
  EXPECT_NEAR(static_cast<double>(state.satellites[2].inclination), 98.5306, 1e-12);

  // Short of the lower reserve the observer list is given up first.
  state = ProgramState{};
  state.observers.state = ObserverListState::kLoaded;
  state.observers.entries.resize(3);
  headless.heap.SetLargestFreeBlock(kObserverReleaseReserve - 1);
  // Below kObserverReleaseReserve, no entry is made and the loaded observer list is freed.
  EXPECT_FALSE(NewElementEntry(state, headless.heap, 1));
  EXPECT_EQ(state.observers.state, ObserverListState::kNotLoaded);
  EXPECT_TRUE(state.observers.entries.empty());

  state.observers.state = ObserverListState::kLoaded;
  headless.heap.SetLargestFreeBlock(kElementEntryReserve);
  // At exactly the reserve an entry is made, and the observer list is kept.
  EXPECT_TRUE(NewElementEntry(state, headless.heap, 1));
  EXPECT_EQ(state.observers.state, ObserverListState::kLoaded);
  EXPECT_EQ(state.satellites[1].pass.aosText, "*****");
  // The new entry took exactly one ElementSet from the free block.
  EXPECT_EQ(headless.heap.LargestFreeBlock(), kElementEntryReserve - sizeof(ElementSet));
}

// Built without a data directory, so no element file can be found.
TEST(LoadElementFile, MissingFileStops) {
  HeadlessPlatform headless;
  ProgramState state;
  RecordingReporter reporter;
  ElementFileResult result;
  for (bool english : {true, false}) {
    state.settings.english = english;
    const auto problem =
        LoadElementFile(state, headless.platform().files, headless.heap, SilentReporter()).problem;
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->report, english ? "elemente.dat : line  0 : elemente.dat not found!!!"
                                       : "elemente.dat : Zeile 0 : elemente.dat nicht gefunden!!!");
    EXPECT_EQ(problem->lead, "");
  }
}

// Settings are loaded first, because the ORDER and SEQUENCE lists come from the settings file.
TEST(LoadElementFile, DemoDirectoryLoads) {
  HeadlessPlatform headless(kSourceDir / "data" / "demo");
  ProgramState state;
  ASSERT_EQ(LoadSettings(state, headless.platform().files), std::nullopt);
  RecordingReporter reporter;
  const ElementFileResult result =
      LoadElementFile(state, headless.platform().files, headless.heap, reporter);
  ASSERT_EQ(result.problem, std::nullopt);
  EXPECT_EQ(state.satellites.count, 114);
  // ORDER ZARYA, SAUDISAT, JAS-2, FUNCUBE-1; all four are also in SEQUENCE.
  EXPECT_EQ(state.satellites[1].name, "ISS (ZARYA)");
  // Only the first eight characters are compared.
  EXPECT_EQ(state.satellites[2].name.substr(0, 8), "SAUDISAT");
  EXPECT_EQ(state.satellites[3].name, "JAS-2 (FO-2");
  EXPECT_EQ(state.satellites[4].name, "FUNCUBE-1 (");
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(state.satellites[i].selected) << i;
  EXPECT_TRUE(reporter.rejected.empty());
}

TEST(LoadElementFile, AmateurAndVerboseSamplesLoadWhole) {
  // Each sample gets its own Heap and ProgramState, outside the fixture.
  for (const char* sample : {"data/elements/amateur.tle", "data/elements/verbose.txt"}) {
    SCOPED_TRACE(sample);
    Heap heap;
    ProgramState state;
    RecordingReporter reporter;
    ASSERT_EQ(ReadElementText(state, heap, ReadSample(sample), reporter).problem, std::nullopt);
    // The two-line sample holds 114 sets; the verbose sample holds 8.
    EXPECT_EQ(state.satellites.count, std::string(sample).ends_with(".tle") ? 114 : 8);
    EXPECT_TRUE(reporter.rejected.empty());
    for (int i = 1; i <= state.satellites.count; ++i) {
      EXPECT_EQ(state.satellites[i].epochYear, 18);
      EXPECT_GT(state.satellites[i].meanMotion, 0);
    }
  }
}

}  // namespace
}  // namespace satwatch
