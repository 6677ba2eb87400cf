/*
 * Builds the problems that data-file readers return. Every one passes through LineProblem, which
 * formats its report with LineErrorText. The file-level problems then set the lead, so the file's
 * name is written twice.
 */
#include "config/file_problem.h"

#include "config/line_scanner.h"

namespace satwatch {

std::string LineErrorText(bool english, std::string_view fileName, int lineNumber,
                          std::string_view message) {
  std::string line(fileName);
  line += " : ";
  // Both words take six characters, so the line number starts in the same column in either
  // language.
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

FileProblem UnreadableFileProblem(bool english, std::string_view file, std::string_view reason) {
  FileProblem problem = LineProblem(
      english, file, 0,
      std::string(Say(english, "cannot be read: ", "nicht lesbar: ")) + std::string(reason));
  problem.lead = std::string(file) + " ";
  return problem;
}

FileProblem ReadFailureProblem(bool english, std::string_view file, const Files::Text& read) {
  // A read flagged missing names the file as not found; any other failure carries the system's
  // reason.
  return read.missing ? MissingFileProblem(english, file)
                      : UnreadableFileProblem(english, file, read.reason);
}

}  // namespace satwatch
