// satwatch: the command line, the real platform, the program state, and the
// exit code (0 after the quit question, 1 when a data file or the terminal
// stops the program, 2 for a command-line error).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "config/fatal_error.h"
#include "platform/cp437.h"
#include "platform/real_platform.h"
#include "shell/batch/batch_listing.h"
#include "shell/batch/batch_map.h"
#include "shell/batch/batch_passes.h"
#include "shell/batch/batch_radio.h"
#include "shell/batch/batch_satellites.h"
#include "shell/batch/batch_state.h"
#include "shell/batch/batch_update.h"
#include "shell/startup/command_line.h"
#include "shell/startup/run_program.h"
#include "shell/startup/start_reading.h"
#include "shell/startup/station_home.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The station's home, made from the installed template on the first start
// there. False with the reason on standard error when it cannot be made.
bool PrepareStationHome(const std::filesystem::path& home, const std::filesystem::path& executable,
                        bool& firstStart) {
  const auto templateFolder = FindStationTemplate(executable);
  if (HoldsSettingsFile(home)) {
    // Until the setup has saved, the settings are the template's: a first
    // start that never reached the dialog (no terminal) asks again.
    firstStart = templateFolder && SettingsAsInTemplate(home, *templateFolder);
    return true;
  }
  if (!templateFolder) {
    std::cerr << "satwatch: no SATELLIT.INI here and no station home at " << home.string()
              << ", and the template to make one from is not installed: start satwatch in a "
                 "working directory with its data files (SATELLIT.INI, ELEMENTE.DAT, ...), or "
                 "pass --dir DIR\n";
    return false;
  }
  if (const std::string error = MakeStationHome(home, *templateFolder); !error.empty()) {
    std::cerr << "satwatch: " << error << "\n";
    return false;
  }
  firstStart = true;
  return true;
}

int RunInteractive(const CommandLine& line, const WorkingDirectory& where,
                   const std::filesystem::path& executable) {
  StartOptions start;
  if (where.reason == WorkingDirectory::Reason::kStationHome &&
      !PrepareStationHome(where.directory, executable, start.firstStart))
    return 1;
  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::absolute(where.directory, ec);
  if (ec || !std::filesystem::is_directory(directory, ec)) {
    std::cerr << "satwatch: " << where.directory.string() << " is not a directory\n";
    return 2;
  }
  // Files the program names without a directory (listings, the editor's block
  // files) belong to the working directory too.
  std::filesystem::current_path(directory, ec);
  if (ec) {
    std::cerr << "satwatch: cannot change to " << directory.string() << ": " << ec.message()
              << "\n";
    return 1;
  }

  auto state = std::make_unique<ProgramState>();
  const bool colour = UseColour(line.colour, Environment("NO_COLOR"), Environment("TERM"));
  RealPlatform real({directory, line.startEpochSeconds, line.mouse, line.graphics, colour});
  try {
    real.Start();
    InitialiseProgram(*state, real.platform());
    RunProgram(*state, real.platform(), start);
    real.Stop();
    return 0;
  } catch (const FatalFileError& error) {
    // The report line was on the screen, which goes with the terminal's
    // alternate screen: repeat it where the user sees it.
    real.Stop();
    std::cerr << Cp437ToUtf8(error.what()) << "\n";
    if (const std::string hint = WorkingDirectoryHint(error.what()); !hint.empty())
      std::cerr << hint << "\n";
    return 1;
  } catch (const std::exception& error) {
    real.Stop();
    std::cerr << "satwatch: " << Cp437ToUtf8(error.what()) << "\n";
    return 1;
  }
}

int Main(const std::filesystem::path& executable, const std::vector<std::string>& arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::kError:
      std::cerr << "satwatch: " << line.error << "\nTry 'satwatch --help' for more information.\n";
      return 2;
    case CommandLine::Action::kHelp:
      std::cout << UsageText(line.helpCommand);
      return 0;
    case CommandLine::Action::kVersion:
      std::cout << VersionText() << "\n";
      return 0;
    default:
      break;
  }
  // The interactive program and the commands look in the same places.
  const WorkingDirectory where = ChooseWorkingDirectory(HostWorkingDirectoryInputs(
      line.directoryGiven ? std::optional(line.directory) : std::nullopt));
  const std::filesystem::path& dir = where.directory;
  switch (line.action) {
    case CommandLine::Action::kWhere:
      std::cout << WhereText(where, HoldsSettingsFile(dir));
      return 0;
    case CommandLine::Action::kState:
      return RunStateCommand(line.commandArguments, dir);
    case CommandLine::Action::kPasses:
      return RunPassesCommand(line.commandArguments, dir);
    case CommandLine::Action::kMap:
      return RunMapCommand(line.commandArguments, dir);
    case CommandLine::Action::kListing:
      return RunListingCommand(line.commandArguments, dir);
    case CommandLine::Action::kUpdate:
      return RunUpdateCommand(line.commandArguments, dir);
    case CommandLine::Action::kDoppler:
      return RunDopplerCommand(line.commandArguments, dir);
    case CommandLine::Action::kTransponders:
      return RunTranspondersCommand(line.commandArguments, dir);
    case CommandLine::Action::kSatellites:
      return RunSatellitesCommand(line.commandArguments, dir);
    default:
      break;
  }
  return RunInteractive(line, where, executable);
}

}  // namespace
}  // namespace satwatch

int main(int argc, char** argv) {
  // The binary's own path finds the installed template beside it.
  std::error_code ec;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) executable = argv[0];
  return satwatch::Main(executable, std::vector<std::string>(argv + 1, argv + argc));
}
