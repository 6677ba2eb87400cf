#pragma once
// The options of the program and of each batch command, in one table: the
// batch parsers take their options from it, and the usage texts (--help, the
// commands' usage lines, the README's synopsis) are written from it.

#include <string>
#include <string_view>
#include <vector>

namespace satwatch {

struct CommandOption {
  std::string_view name;         // "--at"
  std::string_view value;        // "TIME"; empty for a switch
  bool required = false;         // shown without brackets
  std::string_view alternative;  // "--no-sgp4": the other form of a switch
};

struct CommandSyntax {
  std::string_view command;  // "state"; empty for the interactive program
  std::string_view operand;  // "SAT"
  std::vector<CommandOption> options;
};

// The interactive program first, then state, passes, listing, map, update,
// doppler, transponders and satellites.
const std::vector<CommandSyntax>& CommandSyntaxes();
// The entry of a batch command (state, passes, listing, map).
const CommandSyntax& SyntaxOf(std::string_view command);

// Whether arg is one of the command's options (either form of a switch),
// and whether it takes a value.
bool HasOption(const CommandSyntax& syntax, std::string_view arg);
bool TakesValue(const CommandSyntax& syntax, std::string_view arg);

// "satwatch state SAT [--at TIME] ..." folded before 80 columns, the
// continuation lines indented under the first option.
std::string SynopsisOf(const CommandSyntax& syntax);
// Every command's synopsis, one after the other: the README's block.
std::string Synopsis();

}  // namespace satwatch
