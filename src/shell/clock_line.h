#pragma once
// The date and time in the top row of the text screens.

#include <string>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Writes the date and time of now (the override time while a prediction runs)
// at the right end of the terminal's top row (also behind a centred dialog),
// column 57 of the classic screen, and leaves the window, cursor and colours as
// they were.
// While a prediction runs the time is drawn in its own colours with
// PredictionMark before it; the mark is blanked once the prediction ends.
void ShowClockLine(ProgramState& state, Platform& platform);

// " PREDICTION " (" VORHERSAGE "): the mark left of the simulated time.
inline constexpr int kPredictionMarkWidth = 12;
std::string PredictionMark(bool english);

// The status line of a running prediction: how fast its time runs with one
// step every passMilliseconds, the step and how to stop it.
std::string PredictionSpeedText(const ProgramState& state, int passMilliseconds);

}  // namespace satwatch
