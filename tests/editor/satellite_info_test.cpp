#include "editor/satellite_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>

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
  Show(std::string("Mode B ") + Esc);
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

TEST_F(SatelliteInfoTest, WithoutASectionTheBoxAndThenTheEditorAtTheEnd) {
  Put("SATINFO.ENG", "Notes\r\nFO-20\r\n");
  Show(std::string(" ") + "AO-10" + Esc);  // a key closes the box
  EXPECT_TRUE(Saw(" Error!!! "));
  EXPECT_TRUE(Saw("   No information available!!!"));
  EXPECT_TRUE(Saw("(  see file \"SATINFO.ENG\")"));
  EXPECT_EQ(host.speaker.Tones().front(), (RecordedTone{1000, 200}));
  EXPECT_EQ(Read("SATINFO.ENG"), "Notes\r\nFO-20\r\nAO-10");
}

TEST_F(SatelliteInfoTest, AMissingFileIsCreatedAndTheLanguageChoosesIt) {
  state.settings.english = false;
  Show(std::string(" ") + Esc);
  EXPECT_TRUE(Saw(" Achtung!!! "));
  EXPECT_TRUE(Saw("keine Informationen verf\x81gbar!!!"));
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
    Show(std::string("x") + Esc + " ");  // the last key closes the message
  }
  EXPECT_EQ(Read("SATINFO.ENG"), old);
  EXPECT_TRUE(Saw("SATINFO.ENG not saved!"));
}

TEST_F(SatelliteInfoTest, ShortOfMemoryTheTextIsNotSaved) {
  Put("SATINFO.ENG", "AO-10\r\n");
  host.heap.SetLargestFreeBlock(kEditorMemoryReserve - 1);
  Show(std::string("x") + Esc);
  EXPECT_TRUE(state.editor.memoryShort);
  EXPECT_EQ(Read("SATINFO.ENG"), "AO-10\r\n");
}

}  // namespace
}  // namespace satwatch
