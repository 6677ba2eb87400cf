// The setup dialog opened from the main screen.

#include <string>

#include "common/form_keys.h"
#include "dialogs/dialog_fields.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

TEST_F(ShellTest, SetupSwitchesTheMainScreenToGerman) {
  LoadSatellites(3);
  std::string menuInDialog;
  headless.input.SetPollHook([&] {
    if (menuInDialog.empty() && Row(7).find(" Setup ") != std::string::npos) menuInDialog = Row(22);
    if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
      throw std::runtime_error("the program kept waiting after the script ended");
  });
  headless.input.PushPause(400);
  headless.input.PushKeys("C");                                   // change Setup
  for (int i = 0; i < 4; ++i) headless.input.PushKey(keys::kUp);  // call sign to "English on?"
  // Off; Enter on the fields after it, and on the last ("Save?") ends the dialog.
  headless.input.PushKeys("N\r\r\r\r");
  headless.input.PushPause(400);
  headless.input.PushKey(keys::kEsc);  // the quit question, now in German
  headless.input.PushKeys("J");
  RunMainScreen(state, platform());

  EXPECT_FALSE(menuInDialog.empty());
  EXPECT_FALSE(state.settings.english);
  EXPECT_EQ(Cells(22, 3, 14), " Vorhersage ");
  EXPECT_EQ(Cells(22, 68, 80), " Einstellung ");
  EXPECT_NE(Row(24).find("Anwahl: "), std::string::npos);
  EXPECT_NE(Row(10).find("Programm beenden?"), std::string::npos);
}

// An Enter typed again right after the last field's (while the passes are
// searched anew) opens no second setup: the table is back and the keys typed
// meanwhile are dropped.
TEST_F(ShellTest, AStrayEnterAfterSetupOpensItNoMore) {
  LoadSatellites(3);
  int openings = 0;
  bool open = false;
  std::string tableRow;
  headless.input.SetPollHook([&] {
    const bool shown = Row(7).find(" Setup ") != std::string::npos;
    openings += shown && !open;
    open = shown;
    if (!shown) tableRow = Row(9);
    if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
      throw std::runtime_error("the program kept waiting after the script ended");
  });
  headless.input.PushPause(400);
  headless.input.PushKeys("C");
  headless.input.PushKey(keys::kUp);  // from the call sign to "Save?"
  headless.input.PushKeys("\r\r");    // the last field's Enter, and one more
  headless.input.PushPause(400);
  RunScreen();
  EXPECT_EQ(openings, 1);
  EXPECT_EQ(tableRow.find('\xBA'), std::string::npos) << "no frame of the box left: " << tableRow;
}

TEST_F(ShellTest, SetupWithAosSwitchedOnSearchesTheShownPasses) {
  state.settings.aosEnabled = false;
  LoadSatellites(3);
  headless.input.PushPause(400);
  headless.input.PushKeys("C");
  PushDownTo(headless.input, BuildDialogFields(true).setup, "AOS on?      : ");
  headless.input.PushKeys("Y\x1b");
  headless.input.PushPause(200);
  RunScreen();
  EXPECT_TRUE(state.settings.aosEnabled);
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(state.satellites[i].pass.aosText != "*****" ||
                state.satellites[i].pass.losText != "*****")
        << Name(i);
}

}  // namespace
}  // namespace satwatch
