#pragma once
// TRANSPONDERS.DAT: the transponders and beacons of the satellites, one a
// line, fields separated by blanks:
//
//   catalogue number, uplink low, uplink high, downlink low, downlink high
//   (Hz; "-" for a link the line has not), mode (one word such as SSB/CW or
//   FM), inverting (yes or no), downlink and uplink calibration offsets (Hz,
//   signed), and the description up to the end of the line.
//
// A '#' as first non-blank character starts a comment. A line that cannot be
// read is named with its number and the reason, and the other lines are kept.
// Calibration saves change only the line of the transponder saved, so the
// user's comments and layout stay.

#include <string>
#include <string_view>
#include <vector>

#include "radio/transponder.h"

namespace satwatch {

inline constexpr std::string_view kTransponderFileName = "TRANSPONDERS.DAT";
// Calibration offsets beyond this are typing errors, not calibration.
inline constexpr Hertz kLargestCalibration = 1'000'000;

struct TransponderLineProblem {
  int line = 0;  // from 1
  std::string message;
};

struct TransponderFile {
  std::vector<Transponder> transponders;
  std::vector<int> lines;  // the line of each transponder, from 1
  std::vector<TransponderLineProblem> problems;
};

TransponderFile ReadTransponderText(std::string_view text);

// One transponder as a line of the file (no line end).
std::string FormatTransponderLine(const Transponder& transponder);
// A whole new file: a comment header that explains the fields, then one line
// per transponder.
std::string FormatTransponderFile(const std::vector<Transponder>& transponders);

// Whether two entries are the same transponder (its calibration aside).
bool SameTransponder(const Transponder& a, const Transponder& b);

// The file's text with the line of `changed` rewritten (found by
// SameTransponder among the lines that read), or the line appended when the
// file no longer has it. Every other line stays byte for byte.
std::string WithTransponderSaved(std::string_view text, const Transponder& changed);

// The transponders of one satellite, in file order.
std::vector<Transponder> TranspondersOf(const std::vector<Transponder>& all, int catalogNumber);

}  // namespace satwatch
