#pragma once
// TRANSPONDERS.DAT of the working directory, read for the screens and the
// batch commands: the lines that read, and each refused line named as
// "TRANSPONDERS.DAT : line N : reason".

#include <string>
#include <vector>

#include "platform/files.h"
#include "radio/transponder_file.h"

namespace satwatch {

struct LoadedTransponders {
  bool present = false;    // false: no file (no transponders, no problem)
  std::string unreadable;  // the system's reason when the file is there but cannot be read
  TransponderFile file;
  std::vector<std::string> ProblemLines() const;
};

LoadedTransponders LoadTransponders(const Files& files);

// Saves one transponder's calibration: the file is read again and only that
// transponder's line is rewritten, through a temporary file renamed over the
// old one. False (the file untouched) when reading or writing fails.
bool SaveTransponderCalibration(const Files& files, const Transponder& changed);

}  // namespace satwatch
