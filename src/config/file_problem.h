#pragma once
// A problem a data-file reader found, returned as data: the file, the line (0
// for the file as a whole), the message, and the one line that reports it.
// The start screen writes that line and stops; a screen that reads a file on
// demand can show the same problem in a box and go on.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace satwatch {

struct FileProblem {
  std::string file;
  int line = 0;
  std::string message;
  // The whole report: "satellit.ini : line  7 : HEIGHT to small!!!".
  std::string report;
  // Text the start screen writes just before the report: a missing required
  // file names itself once more ("rotor.ini rotor.ini : line  0 : not found!").
  std::string lead;
};

// <file> : line  <n> : <message>   (German "Zeile " instead of "line  ").
std::string LineErrorText(bool english, std::string_view file, int line, std::string_view message);

// A problem on a line, reported as LineErrorText gives it.
FileProblem LineProblem(bool english, std::string_view file, int line, std::string_view message);

// A required file that could not be read: line 0, "not found!" / "nicht
// gefunden!", led by the file name and a blank.
FileProblem MissingFileProblem(bool english, std::string_view file);

// A required file that is there but cannot be read: line 0, "cannot be read:"
// / "nicht lesbar:" and the system's reason, led like a missing file.
FileProblem UnreadableFileProblem(bool english, std::string_view file, std::string_view reason);

// The problem of a failed read: missing or unreadable as the read tells.
FileProblem ReadFailureProblem(bool english, std::string_view file, const Files::Text& read);

}  // namespace satwatch
