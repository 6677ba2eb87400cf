#pragma once
// A name from outside (a file name on the command line, a hook's path) made
// safe to echo on a terminal: control characters and DEL are written as \xNN,
// so an escape sequence hidden in a name cannot act on the terminal.

#include <string>
#include <string_view>

namespace satwatch {

std::string PrintableText(std::string_view text);

}  // namespace satwatch
