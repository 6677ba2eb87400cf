// The quit question: Esc or Ctrl+C asks it, and it names the keys that
// answer it.

#include <gtest/gtest.h>

#include "platform/control_keys.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

class QuitQuestion : public ShellTest {
 protected:
  // Keeps the first screen on which the question stands.
  void WatchFor(std::string question) {
    headless.input.SetPollHook([this, question] {
      if (asked.empty() && screen().Text().find(question) != std::string::npos)
        asked = screen().Text();
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }
  std::string asked;
};

TEST_F(QuitQuestion, CtrlCAsksAndYesQuits) {
  LoadSatellites(3);
  WatchFor("Quit Program? (Y/N)");
  headless.input.PushKeys(std::string(1, kCtrlC));
  headless.input.PushPause(300);
  headless.input.PushKeys("Y");
  RunMainScreen(state, platform());  // returns: Ctrl+C asked, Y answered
  EXPECT_FALSE(asked.empty());
}

TEST_F(QuitQuestion, NoGoesOn) {
  LoadSatellites(3);
  headless.input.PushKeys(std::string(1, kCtrlC));
  headless.input.PushPause(300);
  headless.input.PushKeys("N");
  headless.input.PushPause(300);
  RunScreen();  // Esc and Y end it
  EXPECT_EQ(Cells(22, 3, 14), " Prediction ");
}

TEST_F(QuitQuestion, TheGermanQuestionNamesItsKeys) {
  LoadSatellites(3);
  state.settings.english = false;
  WatchFor("Programm beenden? (J/N)");
  RunScreen();
  EXPECT_FALSE(asked.empty());
}

}  // namespace
}  // namespace satwatch
