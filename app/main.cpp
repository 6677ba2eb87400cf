// satwatch: the command line, the real platform, the program state, and the
// exit code (0 after the quit question, 1 when a data file or the terminal
// stops the program, 2 for a command-line error).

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
#include "shell/batch/batch_state.h"
#include "shell/batch/batch_update.h"
#include "shell/startup/command_line.h"
#include "shell/startup/run_program.h"
#include "shell/startup/start_reading.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

int RunInteractive(const CommandLine& line) {
  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::absolute(line.directory, ec);
  if (ec || !std::filesystem::is_directory(directory, ec)) {
    std::cerr << "satwatch: " << line.directory.string() << " is not a directory\n";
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
  RealPlatform real({directory, line.startEpochSeconds, line.mouse, line.graphics});
  try {
    real.Start();
    InitialiseProgram(*state, real.platform());
    RunProgram(*state, real.platform());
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

int Main(const std::vector<std::string>& arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::kError:
      std::cerr << "satwatch: " << line.error << "\nTry 'satwatch --help' for more information.\n";
      return 2;
    case CommandLine::Action::kHelp:
      std::cout << UsageText(line.helpCommand);
      return 0;
    case CommandLine::Action::kVersion:
      std::cout << kVersionText << "\n";
      return 0;
    case CommandLine::Action::kState:
      return RunStateCommand(line.commandArguments, line.directory);
    case CommandLine::Action::kPasses:
      return RunPassesCommand(line.commandArguments, line.directory);
    case CommandLine::Action::kMap:
      return RunMapCommand(line.commandArguments, line.directory);
    case CommandLine::Action::kListing:
      return RunListingCommand(line.commandArguments, line.directory);
    case CommandLine::Action::kUpdate:
      return RunUpdateCommand(line.commandArguments, line.directory);
    case CommandLine::Action::kDoppler:
      return RunDopplerCommand(line.commandArguments, line.directory);
    case CommandLine::Action::kTransponders:
      return RunTranspondersCommand(line.commandArguments, line.directory);
    case CommandLine::Action::kRun:
      break;
  }
  return RunInteractive(line);
}

}  // namespace
}  // namespace satwatch

int main(int argc, char** argv) {
  return satwatch::Main(std::vector<std::string>(argv + 1, argv + argc));
}
