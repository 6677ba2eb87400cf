/*
 * Drives the interactive start. InitialiseProgram sets the mouse, the key queue, the date-based
 * defaults and the model. RunProgram then draws the start screen and reads the four data files in
 * a fixed order, each name shown at row 5. It prepares both sites, runs the setup dialog on a
 * first start, and keeps a station engine running for the whole main screen, quitting it
 * afterwards. The first colours are set before the settings are read; after that, TextColour
 * leaves a monochrome screen black on light grey.
 */
#include "shell/startup/run_program.h"

#include <string>
#include <string_view>

#include "core/observer.h"
#include "core/time_base.h"
#include "dialogs/setup_dialog.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_screen.h"
#include "shell/startup/program_defaults.h"
#include "shell/startup/start_reading.h"
#include "shell/station_pass.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "station/station_engine.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// Start-screen layout: the label sits at column 2 and the file name at column 12 of row 5; row 8
// carries the satellite progress and is cleared between files.
constexpr int kLabelColumn = 2;
constexpr int kFileColumn = 12;
constexpr int kFileRow = 5;
constexpr int kProgressRow = 8;

void DrawTitle(const ProgramState& state, Platform& platform) {
  TextScreen& screen = platform.screen;
  screen.GotoXY(25, 1);
  screen.Write(state.settings.english ? "satwatch - satellite tracker"
                                      : "satwatch - Satellitenverfolgung");
  screen.ClearToEndOfRow();
  screen.GotoXY(23, 2);
  screen.Write(std::string(33, '-'));
}

// After the settings are read a monochrome screen stays black on light grey.
void TextColour(const ProgramState& state, Platform& platform, int colour) {
  if (!state.settings.monochrome) platform.screen.SetForeground(Colour(state, colour));
}

void ShowFileName(Platform& platform, std::string_view name) {
  platform.screen.GotoXY(kFileColumn, kFileRow);
  platform.screen.Write(name);
  platform.screen.ClearToEndOfRow();
}

void ClearProgressRow(Platform& platform) {
  platform.screen.GotoXY(1, kProgressRow);
  platform.screen.ClearToEndOfRow();
}

}  // namespace

void InitialiseProgram(ProgramState& state, Platform& platform) {
  DetectMouse(state, platform);
  ResetKeyQueue(state);
  SetGlobalDefaults(state, platform);
  SetStartModel(state);
}

void SetGlobalDefaults(ProgramState& state, Platform& platform) {
  DetectMouse(state, platform);
  if (!state.ui.mousePresent) {
    platform.screen.WriteLine("kein Maustreiber installiert!!!");
    platform.screen.WriteLine(
        "Bedienung erfolgt \x81"
        "ber Tastatur...");
  }
  // The cached date must be read first, because SetStateDefaults takes today's day, month and year
  // from it for the prediction fields.
  ReadCachedDate(state, platform);
  const CalendarDate today = state.clock.cachedDate;
  SetStateDefaults(state, today);
}

void RunProgram(ProgramState& state, Platform& platform, const StartOptions& options) {
  TextScreen& screen = platform.screen;
  // The screen takes the terminal's size from the start (80 x 24 shows the
  // start screen too); the main screen follows later resizes.
  FitScreenToTerminal(platform);

  SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  DrawFramedWindow(platform, "", 1, 1, kScreenColumns, kScreenRows);
  DrawTitle(state, platform);
  screen.GotoXY(kLabelColumn, kFileRow);
  screen.SetForeground(Colour(state, kBlack));
  screen.Write(state.settings.english ? "Reading :" : "Einlesen:");

  screen.SetForeground(Colour(state, kBlue));
  ShowFileName(platform, "SATELLIT.INI");
  LoadSettingsAtStart(state, platform);

  screen.SetForeground(Colour(state, kBlack));
  // The title is redrawn once the settings are read, so it appears in the language they chose.
  DrawTitle(state, platform);

  TextColour(state, platform, kBlue);
  ShowFileName(platform, "ELEMENTE.DAT");
  screen.GotoXY(kLabelColumn, kProgressRow);
  TextColour(state, platform, kBlack);
  screen.Write(state.settings.english ? "Satellite:" : "Satellit: ");
  TextColour(state, platform, kBlue);
  LoadElementFileAtStart(state, platform);

  ClearProgressRow(platform);
  ShowFileName(platform, "SATMODE.DAT");
  LoadModeSchedulesAtStart(state, platform);
  ClearProgressRow(platform);

  ShowFileName(platform, "ROTOR.INI");
  LoadRotorSettingsAtStart(state, platform);

  TextColour(state, platform, kBlack);
  screen.GotoXY(kLabelColumn, kFileRow);
  screen.Write(state.settings.english ? "Initializing...         " : "Initialisierung l\x84uft...");
  TextColour(state, platform, kBlue);

  platform.clock.Sleep(1000);
  SetCursorShape(platform, CursorShape::kHidden);

  // Both sites are prepared only after the settings, element, mode and rotor files are in.
  PrepareSite(state, 1);
  PrepareSite(state, 2);

  screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  screen.SetBackground(Colour(state, kBlack));
  screen.ClearWindow();
  platform.clock.Sleep(500);

  if (options.firstStart) RunSetupDialog(state, platform, SetupSave::kChosen);

  // The radio, the rotator and the event programs follow the satellite on
  // their own thread from here to the quit, whatever screen is shown.
  StationEngine station({platform.rigctld, platform.rigctldUp, platform.rotctld,
                         platform.rotatorPort, platform.launcher, &platform.files});
  // The lambda captures platform by reference; the station is quit before RunProgram returns.
  IntervalTicker ticker([&platform] { return ClockInstant(platform.clock); });
  // The engine is a local of this function, so the pointer is cleared right after Quit and does
  // not outlive it.
  state.station.engine = &station;
  station.Start(ticker);

  // Returns once the user has confirmed quitting.
  RunMainScreen(state, platform);

  // SyncStation runs while state.station.engine still points at the running station, before it is
  // quit at the current instant.
  SyncStation(state, platform);
  station.Quit(ClockInstant(platform.clock));
  state.station.engine = nullptr;

  screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  SetColours(state, platform, Colour(state, kLightGrey), Colour(state, kBlack));
  screen.ClearWindow();
}

}  // namespace satwatch
