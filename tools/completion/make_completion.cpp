// Writes the shell completions of satwatch from its option table, so that
// the shells offer exactly what the parsers take:
//   make_completion TEMPLATE   the template with its @NAME@ fields filled in
//   make_completion options    every option of the table, one a line
// The templates (satwatch.bash.in, _satwatch.zsh.in, satwatch.fish.in) hold
// each shell's logic; the fields bring the commands, their options, what
// each value and operand is completed with. A SAT operand is completed with
// the names `satwatch satellites` lists from the working directory the
// command line would use.

#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/startup/command_syntax.h"

namespace satwatch {
namespace {

// What a value or an operand is completed with.
enum class Kind { kNothing, kSatellites, kFiles, kDirectories, kWords };

struct Completion {
  Kind kind = Kind::kNothing;
  std::string words;  // with kWords, blank-separated
};

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : text) {
    if (c == separator) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// A placeholder of the table: "SAT", "[SAT]", "FILE", "FILE...", "DIR",
// "auto|always|never".
Completion CompletionOf(std::string_view placeholder) {
  std::string word(placeholder);
  if (word.starts_with("[") && word.ends_with("]")) word = word.substr(1, word.size() - 2);
  if (word.ends_with("...")) word.resize(word.size() - 3);
  if (word == "SAT") return {Kind::kSatellites, {}};
  if (word == "FILE") return {Kind::kFiles, {}};
  if (word == "DIR") return {Kind::kDirectories, {}};
  if (word.find('|') != std::string::npos) return {Kind::kWords, Join(Split(word, '|'))};
  return {};
}

bool Repeats(std::string_view placeholder) { return placeholder.ends_with("..."); }

// One position of a command's operands: the count of operands before it, the
// keyword the first operand must be (empty for any), what it takes, and
// whether it repeats to the end.
struct OperandSlot {
  int position = 0;
  std::string keyword;
  Completion completion;
  bool repeats = false;
};

// "SAT", "FILE...", "import FILE | list [SAT]": alternatives parted by " | ";
// an alternative led by a word in small letters is a keyword and its operands.
std::vector<OperandSlot> OperandSlots(std::string_view operand) {
  std::vector<OperandSlot> slots;
  std::vector<std::string> keywords;
  std::string text(operand);
  std::vector<std::string> alternatives;
  for (std::size_t at = 0;;) {
    const std::size_t bar = text.find(" | ", at);
    alternatives.push_back(text.substr(at, bar == std::string::npos ? bar : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 3;
  }
  for (const std::string& alternative : alternatives) {
    const std::vector<std::string> tokens = Split(alternative, ' ');
    if (tokens.empty()) continue;
    const bool keyworded = std::islower(static_cast<unsigned char>(tokens[0][0])) != 0;
    const std::string keyword = keyworded ? tokens[0] : "";
    if (keyworded) keywords.push_back(keyword);
    for (std::size_t i = keyworded ? 1 : 0; i < tokens.size(); ++i)
      slots.push_back({static_cast<int>(i), keyword, CompletionOf(tokens[i]), Repeats(tokens[i])});
  }
  if (!keywords.empty())
    slots.insert(slots.begin(), {0, "", {Kind::kWords, Join(keywords)}, false});
  return slots;
}

std::vector<std::string> OptionNames(const CommandSyntax& syntax) {
  std::vector<std::string> names;
  for (const CommandOption& option : syntax.options) {
    names.emplace_back(option.name);
    if (!option.alternative.empty()) names.emplace_back(option.alternative);
  }
  return names;
}

std::vector<std::string> ValuedOptions(const CommandSyntax& syntax) {
  std::vector<std::string> names;
  for (const CommandOption& option : syntax.options)
    if (!option.value.empty()) names.emplace_back(option.name);
  return names;
}

std::vector<std::string> Commands() {
  std::vector<std::string> commands;
  for (const CommandSyntax& syntax : CommandSyntaxes())
    if (!syntax.command.empty()) commands.emplace_back(syntax.command);
  return commands;
}

// What a helper is asked for: "satellites", "files", "dirs", "words a b";
// empty for nothing.
std::string Request(const Completion& completion) {
  switch (completion.kind) {
    case Kind::kSatellites:
      return "satellites";
    case Kind::kFiles:
      return "files";
    case Kind::kDirectories:
      return "dirs";
    case Kind::kWords:
      return "words " + completion.words;
    case Kind::kNothing:
      break;
  }
  return "";
}

// bash and zsh: "'state') options='--at ...'; valued=' --at --site ' ;;"
std::string OptionCases() {
  std::ostringstream out;
  for (const CommandSyntax& syntax : CommandSyntaxes())
    out << "    '" << syntax.command << "') options='" << Join(OptionNames(syntax))
        << "'; valued=' " << Join(ValuedOptions(syntax)) << " ' ;;\n";
  return out.str();
}

// bash and zsh: "state:--at) return ;;", ":--dir) _satwatch_complete dirs; return ;;"
std::string ValueCases() {
  std::ostringstream out;
  for (const CommandSyntax& syntax : CommandSyntaxes()) {
    for (const CommandOption& option : syntax.options) {
      if (option.value.empty()) continue;
      const std::string request = Request(CompletionOf(option.value));
      out << "    '" << syntax.command << ":" << option.name << "') "
          << (request.empty() ? "" : "_satwatch_complete " + request + "; ") << "return ;;\n";
    }
  }
  return out.str();
}

// bash and zsh, matched on "<command>:<operands before>:<first operand>".
std::string OperandCases() {
  std::ostringstream out;
  for (const CommandSyntax& syntax : CommandSyntaxes()) {
    if (syntax.command.empty()) continue;
    for (const OperandSlot& slot : OperandSlots(syntax.operand)) {
      const std::string request = Request(slot.completion);
      if (request.empty()) continue;
      const std::string key = slot.keyword.empty() ? "*" : slot.keyword;
      out << "    " << syntax.command << ":" << slot.position << ":" << key;
      if (slot.repeats) out << " | " << syntax.command << ":*:" << key;
      out << ") _satwatch_complete " << request << " ;;\n";
    }
  }
  return out.str();
}

// fish: one `complete` line for each option and operand.
std::string FishLines() {
  std::ostringstream out;
  for (const CommandSyntax& syntax : CommandSyntaxes()) {
    const std::string condition =
        syntax.command.empty() ? "'__satwatch_command_is \"\"'"
                               : "'__satwatch_command_is " + std::string(syntax.command) + "'";
    for (const CommandOption& option : syntax.options) {
      for (std::string_view name : {option.name, option.alternative}) {
        if (name.empty()) continue;
        out << "complete -c satwatch -n " << condition << " -l " << name.substr(2);
        if (!option.value.empty()) {
          const Completion completion = CompletionOf(option.value);
          out << (completion.kind == Kind::kFiles || completion.kind == Kind::kDirectories
                      ? " -r -F"
                      : " -x");
          if (completion.kind == Kind::kWords) out << " -a '" << completion.words << "'";
          if (completion.kind == Kind::kDirectories) out << " -a '(__fish_complete_directories)'";
        }
        out << "\n";
      }
    }
    if (syntax.command.empty()) continue;
    for (const OperandSlot& slot : OperandSlots(syntax.operand)) {
      const std::string request = Request(slot.completion);
      if (request.empty()) continue;
      out << "complete -c satwatch -n '__satwatch_operand_is " << syntax.command << " "
          << (slot.repeats ? "any" : std::to_string(slot.position)) << " "
          << (slot.keyword.empty() ? "any" : slot.keyword) << "'";
      switch (slot.completion.kind) {
        case Kind::kSatellites:
          out << " -x -a '(__satwatch_satellites)'";
          break;
        case Kind::kFiles:
          out << " -F";
          break;
        case Kind::kDirectories:
          out << " -x -a '(__fish_complete_directories)'";
          break;
        case Kind::kWords:
          out << " -x -a '" << slot.completion.words << "'";
          break;
        case Kind::kNothing:
          break;
      }
      out << "\n";
    }
  }
  return out.str();
}

std::string Fill(std::string text) {
  std::string valued;
  for (const CommandSyntax& syntax : CommandSyntaxes())
    for (const std::string& name : ValuedOptions(syntax))
      if (valued.find(" " + name + " ") == std::string::npos) valued += " " + name + " ";
  const std::pair<std::string, std::string> fields[] = {
      {"@COMMANDS@", Join(Commands())},
      {"@COMMAND_PATTERN@",
       [] {
         std::string pattern;
         for (const std::string& command : Commands())
           pattern += (pattern.empty() ? "" : "|") + command;
         return pattern;
       }()},
      {"@OPTION_CASES@", OptionCases()},
      {"@VALUE_CASES@", ValueCases()},
      {"@OPERAND_CASES@", OperandCases()},
      {"@FISH_LINES@", FishLines()},
      {"@VALUED_OPTIONS@", Join(Split(valued, ' '))},
  };
  for (const auto& [field, value] : fields)
    for (std::size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size()))
      text.replace(at, field.size(), value);
  return text;
}

}  // namespace
}  // namespace satwatch

int main(int argc, char** argv) {
  using namespace satwatch;
  if (argc != 2) {
    std::cerr << "usage: make_completion TEMPLATE | options\n";
    return 2;
  }
  const std::string_view what = argv[1];
  if (what == "options") {
    std::set<std::string> seen;
    for (const CommandSyntax& syntax : CommandSyntaxes())
      for (const std::string& name : OptionNames(syntax))
        if (seen.insert(name).second) std::cout << name << "\n";
    return 0;
  }
  std::ifstream in{std::string(what)};
  if (!in) {
    std::cerr << "make_completion: cannot read " << what << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::cout << Fill(text.str());
  return std::cout.good() ? 0 : 1;
}
