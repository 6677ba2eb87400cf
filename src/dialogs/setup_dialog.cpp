/*
 * Edits the settings that can change while the program runs, through a SetupValues record that the
 * setup form fills. RunSetupDialog copies the settings into the record, runs the form with checks
 * on the locator and call sign, and repairs values left invalid by Esc. ApplySetupValues then
 * writes them back in a fixed order: the site first, then the orbit model and pass refinement,
 * then the height, and last the plain switches. Each step that changes how passes are found
 * searches them again. The settings are saved only after the window is closed, with the result put
 * on the status line.
 */
#include "dialogs/setup_dialog.h"

#include <algorithm>

#include "config/settings_file.h"
#include "config/settings_save.h"
#include "core/locator.h"
#include "core/observer.h"
#include "core/observer_site.h"
#include "core/pass_search.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/dialog_window.h"
#include "dialogs/field_error.h"
#include "platform/cp437.h"
#include "state/program_model.h"
#include "ui/form.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// The range the map point count is held to.
constexpr int kMinPoints = 25;
constexpr int kMaxPoints = 255;
// Form fields counted from 1 in the order of BindSetupValues: the call sign first, the locator
// second.
constexpr int kCallSignField = 1;
constexpr int kLocatorField = 2;

// Every next pass searched anew (with the edited AOS switch on).
void SearchPassesAgain(ProgramState& state, Platform& platform, bool aosEnabled) {
  // With AOS off no pass is forgotten or searched.
  if (!aosEnabled) return;
  for (int i = 1; i <= state.satellites.count; ++i) {
    // Forgetting first makes UpdateNextPass search from scratch instead of keeping the pass it
    // has.
    state.satellites[i].pass.Forget();
    UpdateNextPass(state, platform, i, StatusLineReporter(state, platform));
  }
}

void MoveOwnSite(ProgramState& state, Platform& platform, const SetupValues& values) {
  Settings& settings = state.settings;
  // The locator is stored in capitals, and the position is worked out from that stored form.
  settings.locator = Capitals(values.locatorText);
  const GeoPosition position = LocatorToPosition(settings.locator);
  settings.ownSite.longitude = position.longitude;
  settings.ownSite.latitude = position.latitude;
  // Site 1 is prepared from the new longitude and latitude before any pass is searched with them.
  PrepareSite(state, 1);
  SearchPassesAgain(state, platform, values.aosEnabled);
}

// The status line says whether the settings were written.
void TellSaved(ProgramState& state, SettingsSaveResult result) {
  const bool english = state.settings.english;
  switch (result) {
    case SettingsSaveResult::kSaved:
      state.run.notice =
          (english ? "Settings saved in SATELLIT.INI (the old file is SATELLIT.BAK)"
                   : "Einstellungen in SATELLIT.INI gesichert (alte Datei: SATELLIT.BAK)");
      break;
    case SettingsSaveResult::kBackupFailed:
      state.run.notice = (english ? "SATELLIT.BAK cannot be written: SATELLIT.INI left as it was"
                                  : "SATELLIT.BAK nicht schreibbar: SATELLIT.INI unver\x84ndert");
      break;
    case SettingsSaveResult::kWriteFailed:
      state.run.notice = (english ? "SATELLIT.INI not saved!" : "SATELLIT.INI nicht gespeichert!");
      break;
  }
}

}  // namespace

// Capitals first, so a locator in any case is accepted.
bool SetupLocatorValid(std::string_view text) { return LocatorValid(Capitals(std::string(text))); }

SetupValues SetupValuesFromSettings(const Settings& settings) {
  SetupValues values;
  values.locatorText = settings.locator;
  // Clamped to the 16-bit range before narrowing: 40000 becomes 32767, which ApplySetupValues then
  // holds to 255.
  values.pointCount = static_cast<std::int16_t>(std::clamp(settings.mapPoints, -32768, 32767));
  // The settings keep the shift in days and the form shows hours: 0.5 day appears as 12 h.
  values.timeShiftHours = settings.timeShift * 24;
  values.aosEnabled = settings.aosEnabled;
  values.trackEnabled = settings.trackEnabled;
  values.footprintEnabled = settings.footprintEnabled;
  values.soundEnabled = settings.soundEnabled;
  values.useMiles = settings.useMiles;
  values.rotorEnabled = settings.rotorEnabled;
  values.english = settings.english;
  values.sgp4Model = settings.sgp4Model;
  values.precisePasses = settings.precisePasses;
  values.callSign = settings.callSign;
  values.heightMetres = settings.ownSite.height;
  return values;
}

// The order of the pointers must match the setup form's fields, since the form binds them by
// position.
FormValues BindSetupValues(SetupValues& values) {
  return {&values.callSign,       &values.locatorText,      &values.heightMetres,
          &values.timeShiftHours, &values.pointCount,       &values.aosEnabled,
          &values.trackEnabled,   &values.footprintEnabled, &values.soundEnabled,
          &values.useMiles,       &values.rotorEnabled,     &values.english,
          &values.sgp4Model,      &values.precisePasses,    &values.save};
}

void ApplySetupValues(ProgramState& state, Platform& platform, const SetupValues& values) {
  Settings& settings = state.settings;
  // An invalid locator never moves the site (the form refuses it already).
  if (values.locatorText != settings.locator && SetupLocatorValid(values.locatorText))
    MoveOwnSite(state, platform, values);
  // A change of the orbit model or of pass refinement makes every pass search again.
  if (values.sgp4Model != settings.sgp4Model || values.precisePasses != settings.precisePasses) {
    settings.precisePasses = values.precisePasses;
    if (values.sgp4Model != settings.sgp4Model) {
      settings.sgp4Model = values.sgp4Model;
      // Only a real model change switches the model the table uses.
      state.satellites.SelectSgp4(settings.sgp4Model);
    }
    // The AOS switch is taken over before the search as well as at the end.
    settings.aosEnabled = values.aosEnabled;
    // When locator, model and height all change, passes are searched three times, once for each
    // step.
    SearchPassesAgain(state, platform, values.aosEnabled);
  }

  // The height is held to 0..kMaxSiteHeight, so a negative entry becomes 0.
  const Real height = std::clamp(values.heightMetres, Real{0}, kMaxSiteHeight);
  if (height != settings.ownSite.height) {
    settings.ownSite.height = height;
    PrepareSite(state, 1);
    SearchPassesAgain(state, platform, values.aosEnabled);
  }
  settings.callSign = Capitals(values.callSign);
  settings.mapPoints = std::clamp<int>(values.pointCount, kMinPoints, kMaxPoints);
  // The fraction survives the conversion: 1.5 h becomes 0.0625 day.
  settings.timeShift = values.timeShiftHours / 24;
  settings.aosEnabled = values.aosEnabled;
  settings.trackEnabled = values.trackEnabled;
  settings.footprintEnabled = values.footprintEnabled;
  settings.soundEnabled = values.soundEnabled;
  settings.rotorEnabled = values.rotorEnabled;
  // Switching the rotor off also stops the rotator from following.
  if (!settings.rotorEnabled) state.run.rotorTracking = false;
  settings.useMiles = values.useMiles;
  settings.english = values.english;
  state.ui.formsEnglish = settings.english;
}

void RunSetupDialog(ProgramState& state, Platform& platform, SetupSave save) {
  TextWindow window;
  OpenDialogWindow(state, platform, window,
                   state.settings.english ? " Setup " : " Programmeinstellungen ");

  SetupValues values = SetupValuesFromSettings(state.settings);
  // A first start comes here with save already chosen.
  values.save = save == SetupSave::kChosen;
  state.ui.formsEnglish = state.settings.english;
  const DialogFields fields = BuildDialogFields(state.settings.english);
  const FormValues bound = BindSetupValues(values);

  // The locator is checked as the settings reader checks it: the cursor stays
  // on an invalid one, and Esc leaves with the old one.
  // So is the call sign, which the file could not hold with a ';' or '#'.
  const auto check = [&](int field) {
    if (field == kLocatorField && !SetupLocatorValid(values.locatorText)) {
      ShowFieldMessage(state, platform, BadLocatorMessage(state.settings.english));
      return false;
    }
    if (field == kCallSignField && !CallSignStorable(values.callSign)) {
      ShowFieldMessage(state, platform, BadCallMessage(state.settings.english));
      return false;
    }
    return true;
  };
  SetCursorShape(platform, CursorShape::kNormal);
  const bool accepted =
      RunForm(state, platform, bound, fields.setup, platform.screen.Window().Width(), check);
  SetCursorShape(platform, CursorShape::kHidden);
  // F10 cancels: nothing edited counts and nothing is saved.
  if (!accepted) {
    CloseDialogWindow(state, platform, window);
    return;
  }
  // Esc may leave the form with a field still invalid, so such a value is replaced by the setting
  // it would have changed.
  if (!SetupLocatorValid(values.locatorText)) values.locatorText = state.settings.locator;
  if (!CallSignStorable(values.callSign)) values.callSign = state.settings.callSign;

  ApplySetupValues(state, platform, values);

  CloseDialogWindow(state, platform, window);
  // Saved after the dialog is closed, from the settings just applied; the outcome goes to the
  // status line.
  if (values.save) TellSaved(state, SaveSettings(state.settings, platform.files));
}

}  // namespace satwatch
