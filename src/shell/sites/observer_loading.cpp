/*
 * Loads the observer file into state.observers behind a status line and, when the file exists,
 * inside a small loading window. ReadObserverText parses the text with a reporter that prints the
 * running count in that window and lets Esc end the read. A missing file marks the list missing
 * and returns without opening the window. A parse problem drops what was read, shows the report
 * and waits for a key or a click. Every path that opens the window restores the window, the
 * colours and the status line afterwards.
 */
#include "shell/sites/observer_loading.h"

#include <string>

#include "config/observer_list_file.h"
#include "config/read_reporter.h"
#include "shell/startup/start_reading.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/signals.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// "Observer: " is written at column 2 and is ten characters long, so the count starts right behind
// it at column 12 on the same row.
constexpr int kCountColumn = 12;
constexpr int kCountRow = 2;

// The count in the loading window; Esc typed meanwhile cancels.
class ObserverWindowReporter : public ReadReporter {
 public:
  explicit ObserverWindowReporter(Platform& platform) : platform_(platform) {}

  void ObserversRead(std::size_t count) override {
    platform_.screen.GotoXY(kCountColumn, kCountRow);
    platform_.screen.Write(std::to_string(count));
  }

  bool CancelRequested() override {
    // A key is read only when one is waiting, so this check never holds up the read; any key but
    // Esc (27) is used up and ignored.
    if (!platform_.input.KeyPressed()) return false;
    return KeyChar(platform_.input.ReadKey()) == 27;
  }

 private:
  Platform& platform_;
};

}  // namespace

bool LoadObserverList(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  DropObserverList(state.observers, platform.heap);
  ShowStatus(state, platform, english ? "reading observers" : "Observer lesen");
  const auto text = platform.files.ReadAll(kObserverFileName);
  if (!text) {
    state.observers.state = ObserverListState::kMissing;
    return true;
  }

  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kWhite), Colour(state, mono ? kBlack : kBlue));
  TextWindow window;
  OpenTextWindow(platform, window, english ? " Loading Observer " : " Observer laden ", 20, 7, 60,
                 11);
  platform.screen.GotoXY(2, 2);
  platform.screen.Write("Observer: ");

  ObserverWindowReporter reporter(platform);
  const auto problem = ReadObserverText(*text, state.observers, platform.heap, reporter, english);
  if (problem) {
    // The tracker is running: the problem is shown until a key or a click,
    // and the program goes on without the list (T reads it again).
    DropObserverList(state.observers, platform.heap);
    state.observers.state = ObserverListState::kNotLoaded;
    const int width = platform.screen.Window().Width() - 2;
    platform.screen.GotoXY(2, 3);
    platform.screen.Write(
        std::string_view(problem->report).substr(0, static_cast<std::size_t>(width)));
    Tone(platform, 1000, 200);
    FlushKeyboard(platform);
    char key = 0;
    int buttons = 0, x = 0, y = 0;
    WaitKeyOrMouse(state, platform, key, buttons, x, y);
  }

  CloseTextWindow(platform, window);
  SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  platform.screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  ClearStatusLine(state, platform);
  return !problem;
}

}  // namespace satwatch
