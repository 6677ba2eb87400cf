/*
 * Checks how the mode schedule text is read into the satellite table and which mode is in force at
 * a given phase. A header line picks satellites by name prefix or catalogue number, lines of a
 * start phase and a mode follow, and END closes the block. The fixture fills the table and reads
 * text straight into it; the last test loads the file through the platform's files.
 */
#include "config/mode_schedule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "elements/table_modes.h"
#include "platform/headless.h"
#include "state/program_files.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

class ModeSchedules : public ::testing::Test {
 protected:
  // Index 0 holds an empty entry, so the first satellite added gets index 1, the value of count
  // after its increment.
  ModeSchedules() { state.satellites.entries.push_back(std::make_unique<ElementSet>()); }

  int AddSatellite(std::string name, int catalogNumber) {
    auto entry = std::make_unique<ElementSet>();
    name.resize(11, ' ');
    entry->name = name;
    entry->catalogNumber = catalogNumber;
    state.satellites.entries.push_back(std::move(entry));
    return ++state.satellites.count;
  }

  // Reads the text; returns the problem's line, or "" when the file was read.
  std::string Read(const std::string& text) {
    const auto problem = ReadModeScheduleText(text, state.satellites, state.settings.english);
    return problem ? problem->report : "";
  }

  std::string ModeAt(int index, Real phase) {
    return CurrentMode(state.satellites[index].modes, phase);
  }

  HeadlessPlatform headless;
  ProgramState state;
};

TEST_F(ModeSchedules, ModeIsTheLastEntryInFileOrderNotAboveThePhase) {
  const int rising = AddSatellite("RISING", 1001);
  const int falling = AddSatellite("FALLING", 1002);
  const int late = AddSatellite("LATE", 1003);
  ASSERT_EQ(Read("RISING\n"
                 "  000 B  \n"
                 "  128 L\n"
                 "  200 S  \n"
                 "END\n"
                 "FALLING\n"
                 "200 S\n"
                 "100 jl\n"
                 "end\n"
                 "LATE\n"
                 "050 K  \n"
                 "END\n"),
            "");
  // Modes come back capitalised and padded to three characters, and END is matched case-blind. For
  // FALLING both 200 S and 100 jl lie at or below 210, and the later line in the file wins. Below
  // 100 neither does, so the result is "---".
  struct Case {
    int satellite;
    Real phase;
    const char* mode;
  } cases[] = {
      {rising, 0, "B  "},   {rising, 127, "B  "},  {rising, 127.9L, "B  "}, {rising, 128, "L  "},
      {rising, 255, "S  "}, {falling, 210, "JL "}, {falling, 150, "JL "},   {falling, 100, "JL "},
      {falling, 99, "---"}, {late, 49, "---"},     {late, 50, "K  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModeAt(c.satellite, c.phase), c.mode)
        << state.satellites[c.satellite].name << " at " << static_cast<double>(c.phase);
  }
}

TEST_F(ModeSchedules, HeadersMatchByNamePrefixWithBlanksAsWildcardsOrByNumber) {
  const int ao10 = AddSatellite("AO-10", 14129);
  const int spaced = AddSatellite("FO 29", 24278);
  const int byNumber = AddSatellite("NO MATCH", 27607);
  const int twice = AddSatellite("TWICE", 901);
  const int absent = AddSatellite("ABSENT", 902);
  const int unended = AddSatellite("UNENDED", 903);
  // Lines starting with '#' and blank lines may stand between blocks. A block cut off by the end
  // of the text without END makes no failure for the read as a whole.
  ASSERT_EQ(Read("# comments and blank lines between blocks\n"
                 "\n"
                 "AO-101 header of another satellite\n"
                 "000 A\n"
                 "END\n"
                 "FOX29\n"
                 "000 F\n"
                 "END\n"
                 "27607 (SO-50)\n"
                 "000 N\n"
                 "END\n"
                 "TWICE\n"
                 "000 1\n"
                 "END\n"
                 "TWICE\n"
                 "000 2\n"
                 "END\n"
                 "UNENDED\n"
                 "000 U\n"),
            "");
  EXPECT_EQ(ModeAt(ao10, 10), "A  ") << "AO-10 matches the header AO-101";
  EXPECT_EQ(ModeAt(spaced, 10), "F  ") << "the blank in FO 29 matches the X";
  EXPECT_EQ(ModeAt(byNumber, 10), "N  ");
  EXPECT_EQ(ModeAt(twice, 10), "1  ") << "the first block only";
  EXPECT_EQ(ModeAt(absent, 10), "---");
  EXPECT_FALSE(state.satellites[absent].modes.modesLoaded);
  EXPECT_EQ(ModeAt(unended, 10), "---") << "a block without END gives no schedule";
  EXPECT_FALSE(state.satellites[unended].modes.modesLoaded);
}

TEST_F(ModeSchedules, BlankNameMatchesNoHeaderAndSharedBlocksServeAll) {
  const int blank = AddSatellite("", 77777);
  const int first = AddSatellite("SAT", 501);
  const int second = AddSatellite("S T", 502);
  // One SAT block serves both SAT and S T; at 120 the entry 100 L is the last one not above the
  // phase.
  ASSERT_EQ(Read("OTHER\n000 O\nEND\nSAT\n000 B\n100 L\nEND\n"), "");
  EXPECT_FALSE(state.satellites[blank].modes.modesLoaded) << "a blank name is no wildcard";
  EXPECT_EQ(ModeAt(first, 120), "L  ");
  EXPECT_EQ(ModeAt(second, 50), "B  ") << "the blank in S T matches the A";

  // A bad block is told whichever satellite's header leads to it.
  EXPECT_EQ(Read("SXT\nx B\nEND\nSAT\n000 B\nEND\n"), "satmode.dat: line  2 : wrong mode!!!");
}

TEST_F(ModeSchedules, TenEntriesAreKept) {
  const int index = AddSatellite("MANY", 5);
  std::string text = "MANY\n";
  // Starts run 100, 110 and so on up to 200 for M0 to M10; the tenth start kept is 190.
  for (int i = 0; i < 11; ++i)
    text += std::to_string(100 + 10 * i) + " M" + std::to_string(i) + "\n";
  text += "END\n";
  ASSERT_EQ(Read(text), "");
  const ModeSchedule& modes = state.satellites[index].modes;
  EXPECT_TRUE(modes.modesLoaded);
  EXPECT_EQ(modes.modeCount, 10);
  EXPECT_EQ(modes.modeStart[9], 190);
  EXPECT_EQ(ModeAt(index, 255), "M9 ") << "the eleventh entry (200 M10) is not stored";
}

TEST_F(ModeSchedules, StartPhaseMustBeThreeCharactersOfAWholeNumber) {
  AddSatellite("SAT", 7);
  struct Case {
    const char* entry;
    const char* stop;  // "" when read
  } cases[] = {
      {"050 B", ""},
      {"  +50 B", ""},
      {"300 B", ""},  // the low 8 bits: 44
      {"50 B", "satmode.dat: line  3 : wrong mode!!!"},
      {"5O0 B", "satmode.dat: line  3 : wrong mode!!!"},
      {"", "satmode.dat: line  3 : wrong mode!!!"},
      {"B 050", "satmode.dat: line  3 : wrong mode!!!"},
  };
  for (const Case& c : cases) {
    // Clears the schedule, so that an earlier successful read does not carry over into this case.
    state.satellites[1].modes = ModeSchedule{};
    EXPECT_EQ(Read(std::string("# modes\nSAT\n") + c.entry + "\nEND\n"), c.stop) << c.entry;
  }
  const auto problem = ReadModeScheduleText("SAT\n000 B\n 50 L\nEND\n", state.satellites, true);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->file, "satmode.dat");
  EXPECT_EQ(problem->line, 3);
  EXPECT_EQ(problem->message, "wrong mode!!!");
  state.settings.english = false;
  EXPECT_EQ(Read("SAT\n  12 B\nEND\n"), "satmode.dat: Zeile 2 : Mode falsch!!!");
  ASSERT_EQ(Read("SAT\n300 B\nEND\n"), "");
  EXPECT_EQ(state.satellites[1].modes.modeStart[0], 44);
}

TEST_F(ModeSchedules, WithoutTheFileNoSatelliteHasASchedule) {
  const int index = AddSatellite("SAT", 7);
  EXPECT_EQ(LoadModeSchedules(state, headless.platform().files), std::nullopt);
  EXPECT_EQ(ModeAt(index, 100), "---");

  std::ofstream(headless.Directory() / "SATMODE.DAT") << "SAT\n000 B\nEND\n";
  EXPECT_EQ(LoadModeSchedules(state, headless.platform().files), std::nullopt);
  EXPECT_EQ(ModeAt(index, 100), "B  ") << "found case-blind in the working directory";

  std::filesystem::remove(headless.Directory() / "SATMODE.DAT");
  std::filesystem::create_directory(headless.Directory() / "satmode.dat");
  const auto problem = LoadModeSchedules(state, headless.platform().files);
  ASSERT_TRUE(problem.has_value()) << "a schedule that is there must be readable";
  EXPECT_EQ(problem->report, "satmode.dat : line  0 : cannot be read: Is a directory");
}

}  // namespace
}  // namespace satwatch
