#pragma once
// The setup dialog: the settings changed while the program runs (own
// locator, call sign and height, map point count, time shift and the
// switches), written back to SATELLIT.INI when the user chooses to save.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/form_field.h"

namespace satwatch {

// The record the setup form edits, in field order.
struct SetupValues {
  std::string locatorText;
  std::int16_t pointCount = 0;
  Real timeShiftHours = 0;
  bool aosEnabled = false;
  bool trackEnabled = false;
  bool footprintEnabled = false;
  bool soundEnabled = false;
  bool useMiles = false;
  bool rotorEnabled = false;
  bool english = false;
  bool sgp4Model = false;
  bool precisePasses = false;
  std::string callSign;
  Real heightMetres = 0;
  bool save = false;  // write the settings to SATELLIT.INI
};

// Whether the edited locator names a square (AA00AA..RR99XX, any case).
bool SetupLocatorValid(std::string_view text);

SetupValues SetupValuesFromSettings(const Settings& settings);
FormValues BindSetupValues(SetupValues& values);

// Takes the edited values over: a changed valid locator (in capitals) moves
// the own site, and with the edited AOS switch on every next pass is
// searched anew; the point count is held to 25..255; the time shift keeps its
// fraction; switching the rotor off ends the rotator's following; the form
// language follows the language; a changed orbit model or pass refinement
// forgets every next pass, searched anew with the AOS switch on.
void ApplySetupValues(ProgramState& state, Platform& platform, const SetupValues& values);

// The whole dialog on a window from (10, 7) to (70, 22). Enter on the last
// field and Esc both end it, and in both cases the edited values are applied;
// with "save" chosen they are written to SATELLIT.INI (the status line tells
// how that went).
// The caller redraws its screen (in the possibly new language). On a first
// start "save" stands chosen when the dialog opens.
enum class SetupSave { kAsked, kChosen };
void RunSetupDialog(ProgramState& state, Platform& platform, SetupSave save = SetupSave::kAsked);

}  // namespace satwatch
