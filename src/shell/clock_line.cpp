#include "shell/clock_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/time_base.h"
#include "shell/main_screen/main_layout.h"
#include "state/program_clock.h"
#include "ui/colours.h"

namespace satwatch {

std::string PredictionMark(bool english) { return english ? " PREDICTION " : " VORHERSAGE "; }

std::string PredictionSpeedText(const ProgramState& state, int passMilliseconds) {
  const bool english = state.settings.english;
  const auto minutesOrSeconds = [&](Real seconds) {
    char text[32];
    if (seconds >= 60)
      std::snprintf(text, sizeof text, "%.0f min", static_cast<double>(seconds / 60));
    else
      std::snprintf(text, sizeof text, "%.0f s", static_cast<double>(seconds));
    return std::string(text);
  };
  const Real step = state.run.timeStep * 86400;
  const Real perSecond = step * 1000 / std::max(passMilliseconds, 1);
  return english ? "PREDICTION: " + minutesOrSeconds(perSecond) + " per second (steps of " +
                       minutesOrSeconds(step) + "), Esc stops"
                 : "VORHERSAGE: " + minutesOrSeconds(perSecond) + " pro Sekunde (Schritte zu " +
                       minutesOrSeconds(step) + "), Esc beendet";
}

void ShowClockLine(ProgramState& state, Platform& platform) {
  TextScreen& screen = platform.screen;
  // On the terminal's top row, also behind a dialog centred in a larger one.
  const TerminalRows terminalRows(screen);
  const ScreenRect window = screen.Window();
  const int column = screen.WhereX();
  const int row = screen.WhereY();
  // The clock may be drawn between a caller's SetColours and RestoreColours;
  // the one saved colour slot is kept for that caller.
  const std::uint8_t callerSlot = state.ui.savedAttribute;

  screen.SetFullWindow();
  // A prediction says so left of its simulated time, both in colours of their
  // own, so that nobody takes its positions for live ones.
  const bool predicting = state.run.predictionRunning;
  if (predicting || state.ui.predictionMarkShown) {
    screen.GotoXY(screen.Columns() - 23 - kPredictionMarkWidth, 1);
    if (predicting) {
      if (state.settings.monochrome)
        SetColours(state, platform, Colour(state, kLightGrey), Colour(state, kBlack));
      else
        SetColours(state, platform, Colour(state, kYellow), Colour(state, kRed));
      screen.Write(PredictionMark(state.settings.english));
      RestoreColours(state, platform);
    } else {
      const std::uint8_t kept = screen.Attribute();
      screen.SetAttribute(NormalAttribute(state));
      screen.Write(std::string(kPredictionMarkWidth, ' '));
      screen.SetAttribute(kept);
    }
    state.ui.predictionMarkShown = predicting;
  }
  // Against the right edge: column 57 of the classic screen.
  screen.GotoXY(screen.Columns() - 23, 1);
  if (predicting && !state.settings.monochrome) {
    SetColours(state, platform, Colour(state, kYellow), Colour(state, kRed));
  } else if (state.settings.monochrome) {
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  } else {
    SetColours(state, platform, Colour(state, kLightGrey), Colour(state, kBlue));
  }
  screen.Write(FormatDateTime(state, CurrentDayNumber(state, platform)));
  RestoreColours(state, platform);
  state.ui.savedAttribute = callerSlot;

  screen.SetWindow(window.left, window.top, window.right, window.bottom);
  screen.GotoXY(column, row);
}

}  // namespace satwatch
