#pragma once
// The one line scanner of all data-file readers (settings, observer list,
// rotator settings, element file, mode schedules) and its value readers.
//
// Ownership: each reader makes its own scanner for the one file it reads.
// Readers never open files here: they are handed the text (fetched through
// Files by their Load function, or inline in tests) and give it to the scanner
// with Begin(text, fileName).
//
// Typical reader loop:
//   LineScanner sc;
//   sc.Begin(text, "rotor.ini");
//   sc.english = english;                    // language of the problem lines
//   return CatchLineFailure([&] {
//     while (sc.ReadLine()) {
//       sc.ToCapitals();
//       if (!sc.SkipBlanks()) continue;        // blank line
//       if (sc.Current() == '#') continue;     // comment
//       std::string key = sc.ReadWord();       // up to a blank or '='
//       if (key == "TIMER") ReadIntegerValue(sc, timer, message, ';');
//     }
//   });
//
// Value text: from the cursor (after SkipSeparators) up to, not including, the
// stop character and never beyond column 79; blanks inside and behind the value
// belong to it, so "120 ;" is not a number. After a reader returns the cursor
// stands on the stop character, or on column 80 when there was none. A value
// that cannot be read ends the reading: the value reader throws a LineFailure
// with the scanner's file name and line number and the message given (callers
// pick the language), and the reader's CatchLineFailure turns it into the
// FileProblem it returns. Nothing here draws or ends the program.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/file_problem.h"
#include "core/day_number.h"
#include "platform/number_text.h"

namespace satwatch {

inline constexpr int kScannerColumns = 80;

class LineScanner {
 public:
  LineScanner() { line_.fill(' '); }

  // Hands over a whole file's text (CR LF, LF or CR line ends) and the name that
  // problem reports show; lineNumber starts at 0, the line is all blanks.
  void Begin(std::string_view text, std::string fileName);

  // Reads the next physical line: every column blank, then the first 80
  // characters of the line from column 1 (the rest of a longer line is
  // dropped); lineNumber + 1; cursor to column 1. False at the end of the text.
  bool ReadLine();
  bool AtEnd() const { return next_ >= lines_.size(); }
  // Goes back (or ahead) so that the next ReadLine reads physical line
  // `lineNumber` + 1; the text is not split again.
  void Seek(int lineNumberBefore);
  // Turns the letters a-z of the whole line into capitals; other bytes stay.
  void ToCapitals();

  // Column access, 1..80; outside that range a blank.
  char At(int column) const;
  char Current() const { return At(cursor); }
  // All 80 columns, blank-filled.
  std::string_view Columns() const { return {line_.data(), line_.size()}; }
  // The characters the last line placed (at most 80, after ToCapitals if called).
  std::string_view Content() const { return {line_.data(), static_cast<std::size_t>(length_)}; }

  // Moves the cursor over blanks; false when it reaches column 80 (the line
  // counts as blank then).
  bool SkipBlanks();
  // Moves the cursor over any mix of blanks and '=', never beyond column 80.
  void SkipSeparators();
  // The run of characters from the cursor up to, not including, the first
  // blank or '='; the cursor is left on that character (or column 80).
  std::string ReadWord();
  // The value text from the cursor up to the stop character (never beyond
  // column 79); the cursor is left on the stop character or on column 80.
  std::string TakeValueText(char stop);

  // The problem at the current line with this message, and the same thrown
  // as a LineFailure (so it does not return).
  FileProblem Problem(std::string_view message) const;
  [[noreturn]] void Fail(std::string_view message) const;

  int cursor = 1;      // 1..80
  int lineNumber = 0;  // physical lines read from the current file
  std::string fileName;
  bool english = true;  // "line" or "Zeile" in problem reports

 private:
  std::array<char, kScannerColumns> line_{};
  int length_ = 0;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// A value that could not be read; thrown by the value readers and caught by
// the reader that owns the scanner.
struct LineFailure {
  FileProblem problem;
};

// Runs a reader's body; the problem of a LineFailure it throws, or nullopt.
template <class Body>
std::optional<FileProblem> CatchLineFailure(Body&& body) {
  try {
    body();
  } catch (const LineFailure& failure) {
    return failure.problem;
  }
  return std::nullopt;
}

// The value readers. Each calls SkipSeparators first; on failure it throws a
// LineFailure through scanner.Fail(message).
// Real values accept ',' as the decimal point; a value outside [min, max]
// is as bad as one that does not convert (every value is finite, a short
// real also fits a float).
void ReadRealValue(LineScanner& scanner, Real& destination, std::string_view message, char stop,
                   Real min = std::numeric_limits<Real>::lowest(),
                   Real max = std::numeric_limits<Real>::max());
void ReadShortRealValue(LineScanner& scanner, float& destination, std::string_view message,
                        char stop, Real min = std::numeric_limits<float>::lowest(),
                        Real max = std::numeric_limits<float>::max());
// A 16-bit signed integer; the catalogue-number reader widens the range
// through min/max (0..99999).
void ReadIntegerValue(LineScanner& scanner, std::int32_t& destination, std::string_view message,
                      char stop, std::int32_t min = -32768, std::int32_t max = 32767);
// An integer whose low 8 bits decide: all zero is off, anything else on.
void ReadSwitchValue(LineScanner& scanner, bool& destination, std::string_view message, char stop);
// Text cut to `capacity` characters; an empty value is a problem.
void ReadTextValue(LineScanner& scanner, std::string& destination, std::size_t capacity,
                   std::string_view message, char stop);

// The English or German text.
inline std::string_view Say(bool english, std::string_view englishText,
                            std::string_view germanText) {
  return english ? englishText : germanText;
}

}  // namespace satwatch
