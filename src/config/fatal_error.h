#pragma once
// A data file that cannot be read stops the program: the start screen (or a
// screen that reads a file on demand) writes the reader's problem line and
// throws this; main restores the terminal, repeats the line on standard error
// and ends with exit code 1.

#include <stdexcept>
#include <string>

namespace satwatch {

class FatalFileError : public std::runtime_error {
 public:
  explicit FatalFileError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace satwatch
