#include "config/file_problem.h"

#include "config/line_scanner.h"

namespace satwatch {

std::string LineErrorText(bool english, std::string_view fileName, int lineNumber,
                          std::string_view message) {
  std::string line(fileName);
  line += " : ";
  line += english ? "line  " : "Zeile ";
  line += std::to_string(lineNumber);
  line += " : ";
  line += message;
  return line;
}

FileProblem LineProblem(bool english, std::string_view file, int line, std::string_view message) {
  return {std::string(file),
          line,
          std::string(message),
          LineErrorText(english, file, line, message),
          {}};
}

FileProblem MissingFileProblem(bool english, std::string_view file) {
  FileProblem problem =
      LineProblem(english, file, 0, Say(english, "not found!", "nicht gefunden!"));
  problem.lead = std::string(file) + " ";
  return problem;
}

}  // namespace satwatch
