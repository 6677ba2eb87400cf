/*
 * Keeps one table of commands and options, built on the first call and reused after. SyntaxOf,
 * HasOption and TakesValue answer the batch parsers from it, and SynopsisOf and Synopsis print it
 * as usage lines. Value and Switch build the entries, and Shown renders one option. Every
 * string_view in the table points at a string literal, so the entries outlive any caller.
 */
#include "shell/startup/command_syntax.h"

#include <algorithm>
#include <stdexcept>

namespace satwatch {

namespace {

// The fold width: an option that would carry a synopsis line past 80 characters starts a new line.
constexpr std::size_t kWidth = 80;

// An option with a value, required or not, and a switch with its other form.
CommandOption Value(std::string_view name, std::string_view value, bool required = false) {
  return CommandOption{name, value, required, {}};
}
CommandOption Switch(std::string_view name, std::string_view alternative = {}) {
  return CommandOption{name, {}, false, alternative};
}

const CommandOption kSgp4 = Switch("--sgp4", "--no-sgp4");
const CommandOption kPrecise = Switch("--precise", "--no-precise");
const CommandOption kSite = Value("--site", "SITE");

// Example: kSgp4 shows as "[--sgp4|--no-sgp4]", and Value("--png", "FILE", true) as "--png FILE",
// without brackets because it is required.
std::string Shown(const CommandOption& option) {
  std::string text(option.name);
  if (!option.alternative.empty()) text += "|" + std::string(option.alternative);
  if (!option.value.empty()) text += " " + std::string(option.value);
  return option.required ? text : "[" + text + "]";
}

}  // namespace

const std::vector<CommandSyntax>& CommandSyntaxes() {
  // A function-local static, so the vector is built once on the first call and the same reference
  // is returned after; the empty command must stay first, as the header says.
  static const std::vector<CommandSyntax> syntaxes = {
      {"",
       "",
       {Value("--dir", "DIR"), Value("--time", "T"), Switch("--no-mouse"),
        Value("--graphics", "auto|terminal|window|symbols"), Value("--color", "auto|always|never"),
        Switch("--where"), Switch("--help"), Switch("--version")}},
      {"state",
       "SAT",
       {Value("--at", "TIME"), kSite, Value("--transponder", "N"), kSgp4, Switch("--json")}},
      {"passes",
       "SAT",
       {Value("--from", "TIME"), Value("--count", "N"), kSite, kSgp4, kPrecise, Switch("--json")}},
      {"listing",
       "SAT",
       {Value("--from", "TIME", true), Value("--days", "D", true), Value("--hours", "H"),
        Value("--minutes", "M"), Value("--step", "MINUTES"), Value("--min-elevation", "E"),
        Value("--max-elevation", "E"), Switch("--short", "--pass-list"), kSite,
        Value("--second-site", "SITE"), kSgp4, kPrecise, Value("--out", "FILE", true)}},
      {"map",
       "SAT",
       {Value("--at", "TIME"), Switch("--sky"), kSite, kSgp4, Value("--png", "FILE", true)}},
      {"update",
       "FILE...",
       {Switch("--dry-run"), Switch("--add"), Switch("--json"), Value("--at", "TIME")}},
      {"doppler",
       "SAT",
       {Value("--from", "TIME", true), Value("--minutes", "M", true),
        Value("--step", "SECONDS", true), Value("--transponder", "N"), Value("--frequency", "HZ"),
        kSite, kSgp4, Switch("--json")}},
      {"transponders", "import FILE | list [SAT]", {}},
      {"satellites", "", {}},
  };
  return syntaxes;
}

const CommandSyntax& SyntaxOf(std::string_view command) {
  for (const CommandSyntax& syntax : CommandSyntaxes())
    if (syntax.command == command) return syntax;
  // An unknown command here is a programming mistake, not bad user input, so it throws logic_error
  // rather than returning an empty entry.
  throw std::logic_error("no syntax for the command " + std::string(command));
}

bool HasOption(const CommandSyntax& syntax, std::string_view arg) {
  return std::any_of(syntax.options.begin(), syntax.options.end(), [arg](const CommandOption& o) {
    // The emptiness check keeps an empty arg from matching an option that has no alternative.
    return o.name == arg || (!o.alternative.empty() && o.alternative == arg);
  });
}

bool TakesValue(const CommandSyntax& syntax, std::string_view arg) {
  // Only the main name is compared, and a switch has an empty value, so either form of a switch
  // gives false.
  return std::any_of(syntax.options.begin(), syntax.options.end(),
                     [arg](const CommandOption& o) { return o.name == arg && !o.value.empty(); });
}

std::string SynopsisOf(const CommandSyntax& syntax) {
  std::string line = "satwatch";
  if (!syntax.command.empty()) line += " " + std::string(syntax.command);
  if (!syntax.operand.empty()) line += " " + std::string(syntax.operand);
  // For "state" the indent is 6 + 9 = 15. A continuation line gets 14 blanks, then the blank
  // before the word, so its options start at the 16th column, where SAT begins on the first line.
  // For the interactive program they start at the 10th column.
  const std::size_t indent = (syntax.command.empty() ? 0 : syntax.command.size() + 1) + 9;
  std::string text;
  for (const CommandOption& option : syntax.options) {
    const std::string word = Shown(option);
    // The test counts the blank before the word, so a line of words that each fit ends at 80
    // characters at most.
    if (line.size() + 1 + word.size() > kWidth) {
      text += line + "\n";
      line = std::string(indent - 1, ' ');
    }
    line += " " + word;
  }
  // The unfinished last line is always added, so an entry without options still gives a line:
  // "satwatch satellites\n".
  return text + line + "\n";
}

std::string Synopsis() {
  std::string text;
  for (const CommandSyntax& syntax : CommandSyntaxes()) text += SynopsisOf(syntax);
  return text;
}

}  // namespace satwatch
