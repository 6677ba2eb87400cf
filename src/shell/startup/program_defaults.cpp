/*
 * Resets the program state for a given date, without screen or clock. SetStateDefaults replaces
 * the settings, run state, clock override, observers and prediction parameters. SetStartModel then
 * picks the software math functions and the rotator defaults. InitialiseModel runs the two in that
 * order.
 */
#include "shell/startup/program_defaults.h"

#include <cstdio>
#include <string>

namespace satwatch {

namespace {

// Two characters, a leading blank below 10.
std::string BlankPaddedTwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", value);
  return text;
}

}  // namespace

void SetStateDefaults(ProgramState& state, const CalendarDate& today) {
  state.settings = Settings{};
  state.ui.formsEnglish = state.settings.english;
  state.run = RunState{};
  state.clock.override = ClockOverride{};

  state.observers = ObserverList{};
  for (int n = 0; n < 16; ++n)
    state.ui.colourTable[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
  state.ui.graphicsActive = false;

  state.prediction = PredictionParameters{};
  state.prediction.dayText = BlankPaddedTwoDigits(today.day);
  state.prediction.monthText = BlankPaddedTwoDigits(today.month);
  // Two-digit year: 2018 gives "18", 1999 gives "99".
  state.prediction.yearText =
      BlankPaddedTwoDigits(today.year >= 2000 ? today.year - 2000 : today.year - 1900);
}

void SetStartModel(ProgramState& state) {
  state.settings.coprocessorMath = false;
  state.math = &kSoftwareMathFunctions;
  state.rotator = RotatorConfig{};
  state.run.rotorTarget = 1;
}

void InitialiseModel(ProgramState& state, const CalendarDate& today) {
  SetStateDefaults(state, today);
  SetStartModel(state);
}

}  // namespace satwatch
