/*
 * Connects the file readers to the start screen. Each Load...AtStart call passes its reader's
 * FileProblem to StopOn, which writes it and throws FatalFileError through ReportLineError. While
 * the element file is read, a StartScreenReporter receives each taken, rejected and refused set.
 * The refused texts are kept in the run state, with a notice for the main screen. RefusedSetText
 * puts the reader's English reasons into German when asked, and WorkingDirectoryHint adds advice
 * when the settings file is missing.
 */
#include "shell/startup/start_reading.h"

#include <string>

#include "config/fatal_error.h"
#include "config/mode_schedule.h"
#include "config/settings_file.h"
#include "elements/element_file.h"
#include "elements/element_set.h"
#include "elements/element_validation.h"
#include "platform/number_text.h"
#include "rotator/rotor_settings.h"
#include "shell/main_screen/element_watch.h"
#include "state/program_files.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/signals.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// Column 12 of row 8 is where RunProgram's "Satellite:" label leaves off; the ten error rows run
// from row 10 to row 19.
constexpr int kProgressColumn = 12;
constexpr int kProgressRow = 8;
constexpr int kCountWidth = 5;
constexpr int kErrorColumn = 2;
constexpr int kFirstErrorRow = 10;
constexpr int kErrorRows = 10;
constexpr int kRejectedPauseMs = 1000;
constexpr int kRotorKeyWaitMs = 500;

// Does nothing without a problem; with one, ReportLineError never returns.
void StopOn(Platform& platform, const std::optional<FileProblem>& problem) {
  if (problem) ReportLineError(platform, *problem);
}

// One decimal, right-aligned in 5 characters, and the degree sign.
std::string Degrees(Real value) { return Fixed(value, 5, 1) + "\xF8"; }

std::string_view Say(const ProgramState& state, std::string_view english, std::string_view german) {
  return state.settings.english ? english : german;
}

}  // namespace

void ReportLineError(Platform& platform, const FileProblem& problem) {
  platform.screen.Write(problem.lead);
  platform.screen.WriteLine(problem.report);
  throw FatalFileError(problem.report);
}

// A name line too long for the row is cut so that the count stays on it.
void StartScreenReporter::SatelliteRead(std::string_view name, int count) {
  TextScreen& screen = platform_.screen;
  // Room is the window width less the 11 columns before the progress column and the 5-column
  // count: in an 80-column window, 80 - 11 - 5 = 64 characters of name fit. With room 0 or less
  // the name is kept whole.
  const int room = screen.Window().Width() - (kProgressColumn - 1) - kCountWidth;
  if (room > 0 && static_cast<int>(name.size()) > room)
    name = name.substr(0, static_cast<std::size_t>(room));
  std::string number = std::to_string(count);
  if (static_cast<int>(number.size()) < kCountWidth)
    number.insert(0, static_cast<std::size_t>(kCountWidth) - number.size(), ' ');
  screen.GotoXY(kProgressColumn, kProgressRow);
  screen.Write(name);
  screen.Write(number);
  screen.ClearToEndOfRow();
}

void StartScreenReporter::SetRejected(std::string_view name) {
  // Cycles through 1..10: from 0, the first rejected set goes to row 10, the tenth to row 19, and
  // the eleventh back to row 10 over the first.
  errorRow_ = errorRow_ % kErrorRows + 1;
  platform_.screen.GotoXY(kErrorColumn, kFirstErrorRow - 1 + errorRow_);
  platform_.screen.Write(std::string(name) + " checksum error");
  Tone(platform_, 1000, 100);
}

void StartScreenReporter::SetRefused(std::string_view nameLine, std::string_view reason, int line) {
  // Refused sets are only collected here; unlike rejected ones they are not written on the start
  // screen.
  refused_.push_back(RefusedSetText(nameLine, reason, line, english_));
}

namespace {

// The element reader's reasons for refusing a set that it tells in English
// alone, as German says them (the two-line check speaks both).
struct ReasonWords {
  std::string_view english, german;
};
constexpr ReasonWords kReasons[] = {
    {kBadCatalogNumber, "Katalognummer nicht 1..99999 oder A0000..Z9999"},
    {kBadEpoch, "Epoche nicht Tag 1..365 eines Jahres 1957..2056 (366 im Schaltjahr)"},
    {"eccentricity not 0 or more and below 1", "Exzentrizit\x84t nicht 0 oder mehr und unter 1"},
    {"mean motion not 0.001..100 revolutions a day",
     "mittlere Bewegung nicht 0,001..100 Uml\x84ufe am Tag"},
    {"elements the model cannot move", "Elemente, die das Modell nicht bewegen kann"},
};

}  // namespace

std::string RefusedSetText(std::string_view nameLine, std::string_view reason, int firstLine,
                           bool english) {
  // Only reasons that exactly match an English entry in kReasons are translated; any other reason
  // stays in English.
  if (!english)
    for (const ReasonWords& words : kReasons)
      if (reason == words.english) reason = words.german;
  return std::string(nameLine) + ": " + std::string(reason) +
         (english ? " (set from line " : " (Satz ab Zeile ") + std::to_string(firstLine) + ")";
}

std::string WorkingDirectoryHint(std::string_view report) {
  const bool missing = report.find("not found") != std::string_view::npos ||
                       report.find("nicht gefunden") != std::string_view::npos;
  // The hint comes only when the report starts with the settings file name and says "not found" in
  // either language; any other stop line gets an empty string.
  if (!report.starts_with(kSettingsFileName) || !missing) return "";
  return "satwatch: no SATELLIT.INI here: start satwatch in a working directory with its data "
         "files (SATELLIT.INI, ELEMENTE.DAT, ...), or pass --dir DIR; the demo directory is "
         "data/demo";
}

void LoadSettingsAtStart(ProgramState& state, Platform& platform) {
  StopOn(platform, LoadSettings(state, platform.files));
}

void LoadElementFileAtStart(ProgramState& state, Platform& platform) {
  StartScreenReporter reporter(platform, state.settings.english);
  const ElementFileResult result = LoadElementFile(state, platform.files, platform.heap, reporter);
  StopOn(platform, result.problem);
  RememberElementFile(state, platform.files);
  // The texts are copied into the run state so the main screen can list them after this reporter
  // is gone.
  state.run.refusedSets = reporter.Refused();
  if (!reporter.Refused().empty()) {
    // Told again on the main screen, where it stays until a key.
    const std::string count = std::to_string(reporter.Refused().size());
    state.run.notice = state.settings.english
                           ? count + " element sets refused (F2 lists them)"
                           : count + " Elements\x84tze abgewiesen (F2 zeigt sie)";
  }
  if (result.unread > 0) {
    // Said where the names ran, and held as long as dropped sets are.
    const std::string unread = std::to_string(result.unread);
    const std::string limit = std::to_string(kMaxSatellites);
    TextScreen& screen = platform.screen;
    screen.GotoXY(kProgressColumn, kProgressRow);
    screen.Write(state.settings.english
                     ? unread + " more sets left unread: the table holds " + limit
                     : unread + " weitere S\x84tze nicht gelesen: die Tabelle fa\xE1t " + limit);
    screen.ClearToEndOfRow();
  }
  // The pause also follows unread sets, so the line about the table's limit stays readable.
  if (result.rejected > 0 || result.unread > 0) platform.clock.Sleep(kRejectedPauseMs);
}

void LoadModeSchedulesAtStart(ProgramState& state, Platform& platform) {
  StopOn(platform, LoadModeSchedules(state, platform.files));
}

void LoadRotorSettingsAtStart(ProgramState& state, Platform& platform) {
  StopOn(platform, LoadRotorSettings(platform.files, state.rotator, state.settings.english));
  platform.clock.Sleep(kRotorKeyWaitMs);
  if (platform.input.KeyPressed()) ShowAntennaData(state, platform);
}

void ShowAntennaData(ProgramState& state, Platform& platform) {
  const RotatorConfig& config = state.rotator;
  TextScreen& screen = platform.screen;
  SetColours(state, platform, Colour(state, kWhite), Colour(state, kBlue));
  DrawFramedWindow(platform, " Rotor ", 20, 7, 60, 18);

  const std::string antenna(Say(state, "antenna system", "Antennendaten"));
  std::string mode;
  // Any mode other than 0 and 1 shows both texts, e.g. mode 2 gives "TIMER + antenna system".
  switch (config.updateMode) {
    case 0:
      mode = "TIMER";
      break;
    case 1:
      mode = antenna;
      break;
    default:
      mode = "TIMER + " + antenna;
      break;
  }
  screen.WriteLine("");
  screen.WriteLine(" Port              : " + config.portName);
  screen.WriteLine(" MODE              : " + mode);
  screen.WriteLine(" HORIZONTAL        : " + Degrees(config.horizontal));
  screen.WriteLine(" VERTICAL          : " + Degrees(config.vertical));
  screen.WriteLine(" OFFSET_HORIZONTAL : " + Degrees(config.azimuthOffset));
  screen.WriteLine(" OFFSET_VERTICAL   : " + Degrees(config.elevationOffset));
  screen.WriteLine(" TIMER             : " + std::to_string(config.updateInterval) + "sec");
  // The last line has no line end: with the long mode text of mode 2 the window
  // is full, and a line end would scroll the first line away.
  screen.Write(std::string(" SOUTH             : ") +
               std::string(config.south ? Say(state, "Yes", "Ja") : Say(state, "No", "Nein")));

  // Flushing before the wait drops the key that was pressed during the 500 ms pause, so ReadKey
  // waits for a new one; flushing after drops any keys pressed meanwhile.
  FlushKeyboard(platform);
  platform.input.ReadKey();
  FlushKeyboard(platform);
  // The window is set back to run from row 2 to the bottom, not from row 1.
  screen.SetWindow(1, 2, kScreenColumns, kScreenRows);
  RestoreColours(state, platform);
}

}  // namespace satwatch
