// Main screen command 2: the element screen of the highlighted satellite, and
// through it the satellite's notes, edited, saved and found again.

#include <fstream>
#include <iterator>

#include "shell/main_screen/main_layout.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

// The editor's window has its status line on screen row 4; the text starts
// on row 5, from column 16.
constexpr int kFirstTextRow = 5;
constexpr int kTextColumn = 16;

class InformationCommandTest : public ShellTest {
 protected:
  InformationCommandTest() {
    LoadSatellites(3);
    std::ofstream(headless.Directory() / "SATINFO.ENG", std::ios::binary)
        << ReadDemoFile("SATINFO.ENG");
  }
  std::string Notes() const {
    std::ifstream in(headless.Directory() / "SATINFO.ENG", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string TextRow(const std::string& screenText, int row) const {
    return screenText.substr(static_cast<std::size_t>((row - 1) * 81 + kTextColumn - 1), 40);
  }
};

// I on the main screen opens the element screen, I there the notes at the
// satellite's section; a line added there is saved, and the next time the
// notes open at the same section with the line in it.
TEST_F(InformationCommandTest, ANoteEditedThroughTheElementScreenIsSavedAndFoundAgain) {
  const std::string before = Notes();
  ASSERT_NE(before.find("\nOSCAR 7 (AO-7)\n  AMSAT-OSCAR 7"), std::string::npos);

  headless.input.PushPause(400);
  headless.input.PushKeys("II");
  headless.input.PushKey(keys::kDown);
  headless.input.PushKeys("Mode B!\r");
  headless.input.PushKey(keys::kEsc);  // leaves the editor, which asks
  headless.input.PushKeys("Y");        // and saves
  headless.input.PushKey(keys::kEsc);  // leaves the element screen
  headless.input.PushPause(400);
  headless.input.PushKeys("II");
  headless.input.PushKey(keys::kEsc);
  headless.input.PushKey(keys::kEsc);
  // Each editor waits for its first key with this many events left (the
  // quit question's three included).
  std::string firstEditor, secondEditor;
  headless.input.SetPollHook([&] {
    const std::size_t left = headless.input.ScriptSize();
    if (left == 20 && firstEditor.empty()) firstEditor = screen().Text();
    if (left == 5 && secondEditor.empty()) secondEditor = screen().Text();
    if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
      throw std::runtime_error("the program kept waiting after the script ended");
  });
  RunScreen();

  // Line ends aside, the file is the old one with the new line in the section.
  std::string expected = before;
  expected.insert(before.find("  AMSAT-OSCAR 7"), "Mode B!\n");
  std::string saved = Notes();
  std::erase(saved, '\r');
  EXPECT_EQ(saved, expected);
  ASSERT_FALSE(firstEditor.empty());
  ASSERT_FALSE(secondEditor.empty());
  EXPECT_EQ(TextRow(firstEditor, kFirstTextRow).substr(0, 14), "OSCAR 7 (AO-7)");
  EXPECT_EQ(TextRow(secondEditor, kFirstTextRow).substr(0, 14), "OSCAR 7 (AO-7)");
  EXPECT_EQ(TextRow(secondEditor, kFirstTextRow + 1).substr(0, 7), "Mode B!");
  EXPECT_EQ(state.run.menuItem, 2);
}

// A click on the menu's Information entry opens the element screen of the
// highlighted satellite, as the other entries open theirs; the button still
// held as it opens does not act there.
TEST_F(InformationCommandTest, AClickOnTheMenuEntryOpensTheElementScreen) {
  bool opened = false;
  headless.input.SetPollHook([&] {
    if (Row(6).find("Kepler elements") != std::string::npos) opened = true;
    if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
      throw std::runtime_error("the program kept waiting after the script ended");
  });
  headless.input.PushPause(400);
  headless.input.PushMouseMove(19 * 8, (kMenuRow - 1) * 8);  // column 20
  headless.input.PushPause(400);
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushPause(100);
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(400);
  headless.input.PushKey(keys::kEsc);
  headless.input.PushPause(400);
  RunScreen();
  EXPECT_TRUE(opened);
  EXPECT_EQ(state.run.menuItem, 2);
  EXPECT_EQ(Row(6).find("Kepler elements"), std::string::npos);
  EXPECT_EQ(Cells(kMenuRow, 16, 28), " Information ");
}

}  // namespace
}  // namespace satwatch
