#include "editor/satellite_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "common/file_size_limit.h"
#include "editor_fixture.h"

namespace satwatch {
namespace {

using namespace ctrl;

TEST(FindNoteSection, NamePrefixCaseBlindWithBlanksMatchingAnything) {
  struct Case {
    const char* name;
    const char* notes;
    int line;
  };
  const Case cases[] = {
      {"AO-10      ", "intro\r\nAO-101 first\r\nAO-10\r\n", 2},  // the first line that begins so
      {"AO-10      ", "intro\r\nao-10 lower case\r\n", 2},
      {"AO-10      ", "AO-1\r\nAO-10", 2},  // a short line ends in blanks
      {"AO 10      ", "AO-10", 1},          // a blank in the name matches anything
      {"AO-10      ", "A0-10\r\nAO_10\r\n", 0},
      {"FO-20      ", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notes);
    TextBuffer notes;
    ParseTextBuffer(c.notes, notes);
    EXPECT_EQ(FindNoteSection(notes, c.name), c.line);
  }
}

class SatelliteInfoTest : public EditorTest {
 protected:
  SatelliteInfoTest() {
    host.screen.SetWindow(1, 1, 80, 25);
    host.screen.ClearWindow();
    auto& table = state.satellites;
    table.entries.push_back(std::make_unique<ElementSet>());
    table.entries.push_back(std::make_unique<ElementSet>());
    table.count = 1;
    table[1].name = "AO-10      ";
    // The screen as the user saw it when the first key was read.
    host.input.SetPollHook([this] {
      if (seen.empty()) seen = host.screen.Text();
    });
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(host.Directory() / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(host.Directory() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  ino_t Inode(const std::string& name) const {
    struct stat info {};
    stat((host.Directory() / name).c_str(), &info);
    return info.st_ino;
  }
  void Show(std::string_view keys) {
    Type(keys);
    ShowSatelliteInfo(state, host.platform(), 1);
  }
  bool Saw(std::string_view text) const { return seen.find(text) != std::string::npos; }

  std::string seen;
};

TEST_F(SatelliteInfoTest, OpensTheNotesAtTheSatellitesSectionAndSavesAChange) {
  Put("SATINFO.ENG", "Notes\r\nAO-10\r\n  145.9 MHz\r\nFO-20\r\n");
  const std::string before = host.screen.Text();
  Show(std::string("Mode B ") + Esc + "Y");  // the change kept
  EXPECT_TRUE(Saw(" Info "));
  EXPECT_TRUE(Saw("AO-10"));
  EXPECT_EQ(Read("SATINFO.ENG"), "Notes\r\nMode B AO-10\r\n  145.9 MHz\r\nFO-20\r\n");
  EXPECT_EQ(host.screen.Text(), before);  // the window is closed again
  EXPECT_EQ(host.screen.Window(), (ScreenRect{4, 6, 57, 19}));
}

TEST_F(SatelliteInfoTest, LeavingWithoutAChangeDoesNotRewriteTheFile) {
  Put("SATINFO.ENG", "AO-10\r\n");
  const ino_t before = Inode("SATINFO.ENG");
  Show(std::string(X) + Esc);
  EXPECT_EQ(Inode("SATINFO.ENG"), before);
  EXPECT_EQ(Read("SATINFO.ENG"), "AO-10\r\n");
}

TEST_F(SatelliteInfoTest, WithoutASectionTheQuestionAtOnceAndThenTheEditorAtTheEnd) {
  Put("SATINFO.ENG", "Notes\r\nFO-20\r\n");
  // No new section; the name typed at the end and kept.
  Show(std::string("N") + "AO-10" + Esc + "Y");
  EXPECT_TRUE(Saw("Add a section? (Y/N)"));
  EXPECT_FALSE(Saw("No information available"));
  EXPECT_FALSE(Saw(" Error!!! "));
  EXPECT_EQ(Read("SATINFO.ENG"), "Notes\r\nFO-20\r\nAO-10");
}

TEST_F(SatelliteInfoTest, AMissingFileIsCreatedAndTheLanguageChoosesIt) {
  state.settings.english = false;
  Show(std::string("N") + Esc);
  EXPECT_TRUE(Saw("Abschnitt anlegen? (J/N)"));
  EXPECT_TRUE(host.files().Find("SATINFO.TXT").has_value());
  EXPECT_EQ(Read("SATINFO.TXT"), "");
  EXPECT_FALSE(host.files().Find("SATINFO.ENG").has_value());
}

TEST_F(SatelliteInfoTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  const std::string old = "AO-10\r\n" + std::string(100, 'n') + "\r\n";
  Put("SATINFO.ENG", old);
  {
    const FileSizeLimit limit(16);
    host.input.SetPollHook([this] {
      if (host.input.ScriptSize() == 1) seen = host.screen.Text();
    });
    Show(std::string("x") + Esc + "Y" + " ");  // the last key closes the message
  }
  EXPECT_EQ(Read("SATINFO.ENG"), old);
  EXPECT_TRUE(Saw("SATINFO.ENG not saved!"));
}

TEST_F(SatelliteInfoTest, ShortOfMemoryTheTextIsNotSaved) {
  Put("SATINFO.ENG", "AO-10\r\n");
  host.heap.SetLargestFreeBlock(kEditorMemoryReserve - 1);
  Show(std::string("x") + Esc + "Y");
  EXPECT_TRUE(state.editor.memoryShort);
  EXPECT_EQ(Read("SATINFO.ENG"), "AO-10\r\n");
}

TEST_F(SatelliteInfoTest, EscWithAChangeAsksAndDiscardLeavesTheFileUntouched) {
  const std::string old = "AO-10\r\n  145.9 MHz\r\n";
  Put("SATINFO.ENG", old);
  const ino_t before = Inode("SATINFO.ENG");
  host.input.SetPollHook([this] {
    if (host.input.ScriptSize() == 1 && seen.empty()) seen = host.screen.Text();
  });
  // A stray key, Esc: the question; N throws the change away.
  Show(std::string("q") + Esc + "N");
  EXPECT_TRUE(Saw("Save changes? Y: save  N: discard  Esc: keep editing"));
  EXPECT_EQ(Inode("SATINFO.ENG"), before);
  EXPECT_EQ(Read("SATINFO.ENG"), old);
  EXPECT_FALSE(state.editor.textChanged);
}

TEST_F(SatelliteInfoTest, EscInTheQuestionGoesOnEditing) {
  Put("SATINFO.ENG", "AO-10\r\n");
  // Esc, Esc: back in the text; more typed; then kept.
  Show(std::string("a") + Esc + Esc + "b" + Esc + "y");
  EXPECT_EQ(Read("SATINFO.ENG"), "abAO-10\r\n");
}

TEST_F(SatelliteInfoTest, UnchangedInTheEndNothingIsAsked) {
  Put("SATINFO.ENG", "AO-10\r\n");
  const ino_t before = Inode("SATINFO.ENG");
  // A character typed and taken back: the text is as it was.
  Show(std::string("x") + Backspace + Esc);
  EXPECT_EQ(Inode("SATINFO.ENG"), before);
}

TEST_F(SatelliteInfoTest, GermanPromptsInGermanAndEnglishInEnglish) {
  Put("SATINFO.ENG", "AO-10\r\n");
  Show(std::string(Esc));
  EXPECT_TRUE(Saw("    Line 1    Column 1"));
  EXPECT_TRUE(Saw("Insert"));
  EXPECT_TRUE(Saw("F1: help"));
  seen.clear();
  state.settings.english = false;
  Put("SATINFO.TXT", "AO-10\r\n");
  Show(std::string(Esc));
  EXPECT_TRUE(Saw("   Zeile 1    Spalte 1"));
  EXPECT_TRUE(Saw("Einf\x81gen"));
}

TEST_F(SatelliteInfoTest, F1ShowsTheKeysAndTypesNothing) {
  Put("SATINFO.ENG", "AO-10\r\n");
  const ino_t before = Inode("SATINFO.ENG");
  host.input.SetPollHook([this] {
    if (host.input.ScriptSize() == 2 && seen.empty()) seen = host.screen.Text();
  });
  host.input.PushKey(keys::kF1);
  Show(std::string(" ") + Esc);
  EXPECT_TRUE(Saw(" Editor keys "));
  EXPECT_TRUE(Saw("leave (asks about changes)"));
  EXPECT_EQ(Inode("SATINFO.ENG"), before);  // nothing typed, nothing asked
}

// The satellites AO-10, FO-20 and AO-40 in the table; a section for the one
// without goes before the next satellite's.
TEST(AddNoteSection, AtItsPlaceInTableOrder) {
  SatelliteTable table;
  table.entries.push_back(std::make_unique<ElementSet>());
  for (const char* name : {"AO-10", "FO-20", "AO-40"}) {
    table.entries.push_back(std::make_unique<ElementSet>());
    table[++table.count].name = name;
  }
  table[2].nameLine = "JAS-1B (FO-20)";
  struct Case {
    int satellite;
    const char* notes;
    const char* after;
    int noteLine;
  } cases[] = {
      {2, "Intro\r\n\r\nAO-10\r\n  a\r\nAO-40\r\n  c\r\n",
       "Intro\r\n\r\nAO-10\r\n  a\r\n\r\nJAS-1B (FO-20)\r\n  \r\n\r\nAO-40\r\n  c\r\n", 7},
      // The file's final line end stays, and its absence too.
      {2, "AO-10\r\n  a\r\n", "AO-10\r\n  a\r\n\r\nJAS-1B (FO-20)\r\n  \r\n", 5},
      {2, "AO-10\r\n  a", "AO-10\r\n  a\r\n\r\nJAS-1B (FO-20)\r\n  ", 5},
      {3, "", "AO-40\r\n  ", 2},
      {1, "FO-20\r\n", "AO-10\r\n  \r\n\r\nFO-20\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notes);
    TextBuffer notes;
    ParseTextBuffer(c.notes, notes);
    EXPECT_EQ(AddNoteSection(notes, table, c.satellite), c.noteLine);
    EXPECT_EQ(notes.Joined(), c.after);
  }
}

// The new section opens with its name on the window's first row and the
// cursor on its note; the file's final line end is kept.
TEST_F(SatelliteInfoTest, ANewSectionOnRequestIsSavedWhenKept) {
  Put("SATINFO.ENG", "Notes\r\n");
  host.input.SetPollHook([this] {
    if (host.input.ScriptSize() == 4 && seen.empty()) seen = host.screen.Text();
  });
  Show(std::string("Y") + "FM" + Esc + "Y");
  EXPECT_EQ(Read("SATINFO.ENG"), "Notes\r\n\r\nAO-10\r\nFM\r\n");
  std::istringstream rows(seen);
  std::string row;
  for (int i = 0; i < 5; ++i) std::getline(rows, row);  // the row under the editor's status
  EXPECT_EQ(row.substr(15, 5), "AO-10") << seen;
  EXPECT_NE(seen.find("Line 4    Column 1"), std::string::npos) << "the cursor on the note";
}

}  // namespace
}  // namespace satwatch
