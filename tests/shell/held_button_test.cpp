// A key typed while a mouse button is held: on every screen that waits for
// the release, the key is read (so that the release behind it arrives) and
// Esc ends the wait at once. Before, the wait spun on the unread key and the
// release never came.

#include <stdexcept>

#include "platform/key_words.h"
#include "shell/map_screen/map_screen.h"
#include "shell_fixture.h"
#include "ui/mouse.h"

namespace satwatch {
namespace {

// A wait that spins on an unread key polls without end; far more polls than
// any of these runs needs is taken for that.
constexpr long kSpinningPolls = 200000;

class HeldButtonTest : public ShellTest {
 protected:
  // The idle guard of the fixture, and a guard against a wait that spins.
  void GuardAgainstSpinning(std::function<void()> watch = {}) {
    headless.input.SetPollHook([this, watch] {
      if (watch) watch();
      if (++polls > kSpinningPolls) throw std::runtime_error("a wait spins on an unread key");
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }
  // A press at a text cell, keys typed while it is held, then the release.
  void PushHeldPress(int column, int row, std::string_view keys) {
    headless.input.PushMouseMove((column - 1) * 8, (row - 1) * 8);
    headless.input.PushMouseButtons(kMouseLeft);
    headless.input.PushKeys(keys);
    headless.input.PushMouseButtons(0);
  }
  long polls = 0;
};

// The wait itself, in the mouse layer every screen uses.
TEST_F(HeldButtonTest, TheReleaseWaitReadsKeysAndAnswersEsc) {
  struct Case {
    const char* name;
    const char* typed;  // while the button is held
    KeyWord returned;
    std::size_t left;  // script events left behind
  };
  const Case cases[] = {
      {"nothing typed", "", 0, 0},
      {"a letter", "a", 0, 0},
      {"several keys", "+a\r", 0, 0},
      {"Esc ends the wait at once", "a\x1b", KeyWordForChar('\x1b'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless.input.PushMouseButtons(kMouseLeft);
    headless.input.WaitForEvent(0);  // the press arrives
    ASSERT_NE(headless.input.Mouse().buttons, 0);
    headless.input.PushKeys(c.typed);
    headless.input.PushMouseButtons(0);
    polls = 0;
    GuardAgainstSpinning();
    EXPECT_EQ(WaitForButtonsUp(headless.input), c.returned);
    EXPECT_EQ(headless.input.ScriptSize(), c.left);
    headless.input.WaitForEvent(0);  // a release still waiting
    EXPECT_EQ(headless.input.Mouse().buttons, 0);
  }
}

// Main screen: a click on a list row opens the sky chart once the button is
// let go; a key typed meanwhile does not hold it up, Esc calls it off.
TEST_F(HeldButtonTest, MainScreenListRow) {
  for (const bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc while held" : "a letter while held");
    LoadSatellites(16);
    polls = 0;
    idlePolls = 0;
    bool chartOpened = false;
    GuardAgainstSpinning([&] { chartOpened = chartOpened || state.ui.graphicsActive; });
    PushHeldPress(23, 11, esc ? "a\x1b" : "a");
    headless.input.PushPause(500);
    if (!esc) headless.input.PushKeys("Q");  // leaves the chart
    headless.input.PushPause(300);
    RunScreen();
    EXPECT_EQ(chartOpened, !esc);
    EXPECT_FALSE(state.ui.graphicsActive);
  }
}

// Map screen: + presses its button while the mouse button is held; the map
// goes on once it is let go, and the step doubled once.
TEST_F(HeldButtonTest, MapScreenButton) {
  std::filesystem::copy_file(kDemoDir / "WELT.MAP", headless.Directory() / "WELT.MAP");
  LoadSatellites(1);
  state.run.timeStep = 1.0L / 8640;
  GuardAgainstSpinning();
  headless.input.PushPause(300);
  headless.input.PushMouseMove(300, 200);
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushKeys("+a");
  headless.input.PushMouseButtons(0);
  headless.input.PushPause(300);
  headless.input.PushKeys("Q");
  state.run.mapView = true;
  RunMapScreen(state, platform(), 1, 1, MapWindow{});
  EXPECT_EQ(state.run.timeStep, 2.0L / 8640);
  EXPECT_TRUE(headless.input.ScriptEmpty());
}

// The map's step doubles up to a day a pass and no further.
TEST_F(HeldButtonTest, MapStepDoublesUpToADay) {
  std::filesystem::copy_file(kDemoDir / "WELT.MAP", headless.Directory() / "WELT.MAP");
  LoadSatellites(1);
  state.run.timeStep = 1.0L / 8640;
  GuardAgainstSpinning();
  headless.input.PushPause(300);
  for (int k = 0; k < 40; ++k) {
    headless.input.PushKeys("+");
    headless.input.PushPause(100);
  }
  headless.input.PushKeys("Q");
  state.run.mapView = true;
  RunMapScreen(state, platform(), 1, 1, MapWindow{});
  EXPECT_EQ(state.run.timeStep, 1.0L);
}

}  // namespace
}  // namespace satwatch
