/*
 * Parses the program's arguments into a CommandLine and builds the usage texts. Each argument is
 * tried against the options in a fixed order. --help and --version end parsing at once, and value
 * options take either "--name=value" or "--name value". The first word that names a batch command
 * hands every later argument to that command. ParseIsoTime turns an ISO 8601 date or instant into
 * UTC seconds built on DaysFromCivil's day count. UsageText assembles the program's usage or one
 * command's usage from kPurposes and the syntax table.
 */
#include "shell/startup/command_line.h"

#include <cctype>

#include "platform/civil_date.h"
#include "shell/batch/batch_common.h"
#include "shell/startup/command_syntax.h"

namespace satwatch {
namespace {

// Reads exactly `digits` digits at pos.
std::optional<int> Number(std::string_view text, std::size_t& pos, int digits) {
  // Exactly the given count of digits must be there, so "2018-1-21" fails at the month because
  // "1-" is not two digits; pos moves only when all of them were read.
  if (pos + static_cast<std::size_t>(digits) > text.size()) return std::nullopt;
  int value = 0;
  for (int i = 0; i < digits; ++i) {
    const char ch = text[pos + static_cast<std::size_t>(i)];
    if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  pos += static_cast<std::size_t>(digits);
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char ch) {
  if (pos >= text.size() || text[pos] != ch) return false;
  ++pos;
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024 and 2000 are leap years, 1900 is not. The month must already be 1 to 12,
  // which ParseIsoTime checks before it calls this.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "--name=value" or "--name value"; false when the value is missing.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
                 std::string& value, bool& matched) {
  // matched tells the caller whether the argument is this option at all; false is returned only
  // when the bare name is the last argument.
  const std::string& argument = arguments[i];
  matched = false;
  if (argument == name) {
    matched = true;
    if (i + 1 >= arguments.size()) return false;
    // The next argument is taken whatever it is, so "--dir --where" gives the directory "--where".
    value = arguments[++i];
    return true;
  }
  // Requiring '=' right after the name keeps "--dirx" from matching "--dir"; "--dir=" matches with
  // an empty value, which the caller checks.
  if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 &&
      argument[name.size()] == '=') {
    matched = true;
    value = argument.substr(name.size() + 1);
    return true;
  }
  // Not this option: matched stays false, and true lets the caller try the next option.
  return true;
}

CommandLine Error(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::kError;
  line.error = std::move(message);
  return line;
}

}  // namespace

std::optional<std::int64_t> ParseIsoTime(std::string_view text) {
  std::size_t pos = 0;
  const auto year = Number(text, pos, 4);
  if (!year || !Expect(text, pos, '-')) return std::nullopt;
  const auto month = Number(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  const auto day = Number(text, pos, 2);
  if (!day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
    return std::nullopt;
  // A date alone means midnight UTC: "2018-01-21" gives the day count times 86400.
  std::int64_t seconds = DaysFromCivil(*year, *month, *day) * 86400;
  if (pos == text.size()) return seconds;

  // The date and the time may be separated by T, t or a blank.
  if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
  ++pos;
  const auto hour = Number(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const auto minute = Number(text, pos, 2);
  if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
  int second = 0;
  // Seconds are optional, so "18:00" is read as 18:00:00.
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    const auto s = Number(text, pos, 2);
    if (!s || *s > 59) return std::nullopt;
    second = *s;
    // A fraction needs at least one digit after '.' or ',' and is skipped, so only whole seconds
    // count: "18:00:00.75Z" adds 64800.
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
      ++pos;
      const std::size_t start = pos;
      while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
      if (pos == start) return std::nullopt;
    }
  }
  seconds += *hour * 3600 + *minute * 60 + second;
  if (pos == text.size()) return seconds;
  // Z is accepted only as the last character.
  if ((text[pos] == 'Z' || text[pos] == 'z') && pos + 1 == text.size()) return seconds;
  if (text[pos] == '+' || text[pos] == '-') {
    const int sign = text[pos] == '+' ? 1 : -1;
    ++pos;
    const auto offsetHours = Number(text, pos, 2);
    if (!offsetHours) return std::nullopt;
    int offsetMinutes = 0;
    // Both the colon and the minutes of the offset are optional: "+01", "+0100" and "+01:00" are
    // read alike.
    if (pos < text.size()) {
      Expect(text, pos, ':');
      const auto m = Number(text, pos, 2);
      if (!m) return std::nullopt;
      offsetMinutes = *m;
    }
    if (pos != text.size() || *offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
    // The offset is taken off the local time to reach UTC: "2018-01-21T18:00:00+01:00" gives the
    // day's seconds plus 64800 minus 3600, which is 17:00 UTC.
    return seconds - sign * (*offsetHours * 3600 + offsetMinutes * 60);
  }
  // Any other trailing character rejects the whole text.
  return std::nullopt;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool timeGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string value;
    bool matched = false;

    // Help and version win at once, and later arguments are never read.
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    // --where only sets the action, so options may still follow it, but a command after it is an
    // error.
    if (argument == "--where") {
      line.action = CommandLine::Action::kWhere;
      continue;
    }
    if (argument == "--no-mouse") {
      line.mouse = false;
      continue;
    }
    // Each value option is tried in turn; OptionValue moves i past a separate value, so the loop's
    // ++i then reaches the argument after it.
    if (!OptionValue(arguments, i, "--dir", value, matched))
      return Error("--dir needs a directory");
    if (matched) {
      if (value.empty()) return Error("--dir needs a directory");
      line.directory = value;
      line.directoryGiven = true;
      continue;
    }
    if (!OptionValue(arguments, i, "--graphics", value, matched))
      return Error("--graphics needs one of auto, terminal, window, symbols");
    if (matched) {
      const auto mode = ParseGraphicsMode(value);
      if (!mode)
        return Error("--graphics: \"" + value + "\" is not one of auto, terminal, window, symbols");
      line.graphics = *mode;
      continue;
    }
    if (!OptionValue(arguments, i, "--color", value, matched))
      return Error("--color needs one of auto, always, never");
    if (matched) {
      const auto colour = ParseColourChoice(value);
      if (!colour) return Error("--color: \"" + value + "\" is not one of auto, always, never");
      line.colour = *colour;
      continue;
    }
    if (!OptionValue(arguments, i, "--time", value, matched))
      return Error("--time needs an instant such as 2018-01-21T18:00:00Z");
    if (matched) {
      line.startEpochSeconds = ParseIsoTime(value);
      if (!line.startEpochSeconds)
        return Error("--time: \"" + value +
                     "\" is not an ISO 8601 instant such as 2018-01-21T18:00:00Z");
      timeGiven = true;
      continue;
    }
    if (argument == "state" || argument == "passes" || argument == "map" || argument == "listing" ||
        argument == "update" || argument == "doppler" || argument == "transponders" ||
        argument == "satellites") {
      if (line.action == CommandLine::Action::kWhere) return Error("--where takes no command");
      if (timeGiven)
        return Error("--time sets the clock of the interactive tracker; the " + argument +
                     " command takes its own time option");
      // Each word in the condition above maps to its own action; "listing" is the one left for the
      // last branch.
      line.action = argument == "state"          ? CommandLine::Action::kState
                    : argument == "passes"       ? CommandLine::Action::kPasses
                    : argument == "map"          ? CommandLine::Action::kMap
                    : argument == "update"       ? CommandLine::Action::kUpdate
                    : argument == "doppler"      ? CommandLine::Action::kDoppler
                    : argument == "transponders" ? CommandLine::Action::kTransponders
                    : argument == "satellites"   ? CommandLine::Action::kSatellites
                                                 : CommandLine::Action::kListing;
      // Every argument after the command, options included, goes to the command unparsed, and
      // parsing ends here.
      line.commandArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   arguments.end());
      // "--help" anywhere after a command asks for that command's usage.
      for (const std::string& word : line.commandArguments)
        if (word == "--help" || word == "-h") {
          line.action = CommandLine::Action::kHelp;
          line.helpCommand = argument;
          break;
        }
      return line;
    }
    // Anything else ends parsing with an error: a leading '-' marks an unknown option, and any
    // other word an unknown command.
    if (!argument.empty() && argument[0] == '-') return Error("unknown option " + argument);
    return Error("unknown command " + argument);
  }
  // With no arguments, the line keeps its defaults.
  return line;
}

namespace {

// What each batch command does, for the program's usage and the command's own.
struct CommandPurpose {
  std::string_view command, text;
};
// The commands appear in the program's usage in the order of this table.
constexpr CommandPurpose kPurposes[] = {
    {"state", "one satellite's position and look angles"},
    {"passes", "the next passes of a satellite over the own site"},
    {"map", "the live map's opening picture (or the sky chart) as PNG"},
    {"listing", "the prediction listing the tracker writes, into FILE"},
    {"update",
     "newer element sets (two-line, verbose, OMM JSON or CSV)\n"
     "for ELEMENTE.DAT by catalogue number; --add appends the\n"
     "satellites it lacks, --dry-run only reports"},
    {"doppler", "Doppler-corrected frequencies of a transponder over a pass"},
    {"transponders", "take a JSON transmitter list into TRANSPONDERS.DAT, or list it"},
    {"satellites", "the names of the element file's satellites, one a line"},
};

// The purpose's lines, each after `indent` blanks but the first.
std::string Indented(std::string_view text, std::size_t indent) {
  // Each newline in a purpose is followed by indent blanks, so its later lines line up under the
  // first in the usage's column.
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

std::string CommandUsageText(std::string_view command) {
  std::string text = UsageOf(command) + "\n\n";
  for (const CommandPurpose& purpose : kPurposes) {
    // For an unknown command, the text holds only UsageOf's line and the closing notes.
    if (purpose.command != command) continue;
    std::string sentence(purpose.text);
    // Capitalises the purpose and ends it with a full stop: "one satellite's position and look
    // angles" becomes "One satellite's position and look angles.".
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    text += sentence + ".\n";
  }
  return text +
         "\n--dir DIR goes before the command. SITE is a locator (JO50SE) or\n"
         "LAT,LON[,HEIGHT_M]; SAT a catalogue number, a name or a word of it.\n";
}

}  // namespace

std::string UsageText(std::string_view command) {
  // A command name gives that command's usage; an empty one gives the whole program's usage.
  if (!command.empty()) return CommandUsageText(command);
  std::string commands = "Commands:\n";
  for (const CommandPurpose& purpose : kPurposes) {
    std::string head = "  " + std::string(purpose.command);
    // The operand from the syntax table follows the name, except for transponders.
    if (const std::string_view operand = SyntaxOf(purpose.command).operand;
        !operand.empty() && purpose.command != "transponders")
      head += " " + std::string(operand);
    // A name too long for its column puts the text two blanks behind it.
    head += head.size() < 16 ? std::string(16 - head.size(), ' ') : "  ";
    commands += head + Indented(purpose.text, 16) + "\n";
  }
  // The synopsis comes from the table the batch commands parse with.
  return "Usage:\n" + Synopsis() +
         "\n"
         "--dir DIR goes before a command too. SITE is a locator (JO50SE) or\n"
         "LAT,LON[,HEIGHT_M]; SAT a catalogue number, a name or a word of it.\n"
         "\n"
         "Real-time satellite tracker for radio amateurs in a terminal of 80 x 24 or more.\n"
         "Without a command it runs the interactive tracker on the data files\n"
         "(SATELLIT.INI, ELEMENTE.DAT, ROTOR.INI, ...) of the working directory: the\n"
         "folder of --dir, else the current folder when it holds SATELLIT.INI, else\n"
         "the station's home $XDG_CONFIG_HOME/satwatch (~/.config/satwatch), made\n"
         "from the installed template on the first start.\n"
         "\n"
         "Options:\n"
         "  --dir DIR     working directory with the data files\n"
         "  --time T      start the clock at instant T (ISO 8601 UTC, e.g.\n"
         "                2018-01-21T18:00:00Z or 2018-01-21) and run on from there\n"
         "  --no-mouse    ignore the mouse even where the terminal reports it\n"
         "  --graphics MODE  where the map is shown: terminal (pixels through the\n"
         "                terminal's kitty, iTerm2 or sixel pictures), window (a\n"
         "                window of its own), symbols (Unicode block cells, any\n"
         "                terminal) or auto (default: terminal pixels where the\n"
         "                terminal has them, else a window where a display is\n"
         "                available, else symbols)\n"
         "  --color WHEN  auto (default: colour unless NO_COLOR is set or TERM=dumb),\n"
         "                always or never\n"
         "  --where       show the working directory in use and why\n"
         "  --help        show this text\n"
         "  --version     show the version and the commit it was built from\n"
         "\n" +
         commands +
         "\n"
         "--sgp4 / --no-sgp4 and --precise / --no-precise switch the SGP4/SDP4 model\n"
         "and the pass refinement on or off whatever SATELLIT.INI says.\n";
}

}  // namespace satwatch
