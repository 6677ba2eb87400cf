#pragma once
// The one line scanner of all data-file readers (settings, observer list,
// rotator settings, element file) and the one-line error report that stops the
// program.
//
// Ownership: the scanner is program-wide state, held as `state.scanner` in
// ProgramState; only one file is read at a time, so each reader borrows it for
// the duration of its load. Readers never open files here: they fetch the text
// through platform.files and hand it over with Begin(text, fileName), so tests
// feed inline text.
//
// Typical reader loop:
//   auto text = platform.files.ReadAll("rotor.ini");   // nullopt -> report "not found"
//   LineScanner& sc = state.scanner;
//   sc.Begin(*text, "rotor.ini");
//   while (sc.ReadLine()) {
//     sc.ToCapitals();
//     if (!sc.SkipBlanks()) continue;          // blank line
//     if (sc.Current() == '#') continue;       // comment
//     std::string key = sc.ReadWord();         // up to a blank or '='
//     if (key == "PORT") ReadIntegerValue(state, platform, port, message, ';');
//   }
//
// Value text: from the cursor (after SkipSeparators) up to, not including, the
// stop character and never beyond column 79; blanks inside and behind the value
// belong to it, so "120 ;" is not a number. After a reader returns the cursor
// stands on the stop character, or on column 80 when there was none. A value
// that cannot be read is reported through ReportLineError with the scanner's
// file name and line number and the message given (callers pick the language).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/day_number.h"
#include "platform/number_text.h"

namespace satwatch {

struct ProgramState;
struct Platform;

inline constexpr int kScannerColumns = 80;

class LineScanner {
 public:
  LineScanner() { line_.fill(' '); }

  // Hands over a whole file's text (LF or CR LF line ends) and the name that
  // error reports show; lineNumber starts at 0, the line is all blanks.
  void Begin(std::string_view text, std::string fileName);

  // Reads the next physical line: every column blank, then the first 80
  // characters of the line from column 1 (the rest of a longer line is
  // dropped); lineNumber + 1; cursor to column 1. False at the end of the text.
  bool ReadLine();
  bool AtEnd() const { return next_ >= lines_.size(); }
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

  int cursor = 1;      // 1..80
  int lineNumber = 0;  // physical lines read from the current file
  std::string fileName;

 private:
  std::array<char, kScannerColumns> line_{};
  int length_ = 0;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// The value readers. Each calls SkipSeparators first; on failure it reports
// through ReportLineError (and so does not return).
// Real values accept ',' as the decimal point.
void ReadRealValue(ProgramState& state, Platform& platform, Real& destination,
                   std::string_view message, char stop);
void ReadShortRealValue(ProgramState& state, Platform& platform, float& destination,
                        std::string_view message, char stop);
// A 16-bit signed integer; the catalogue-number reader widens the range
// through min/max (0..99999).
void ReadIntegerValue(ProgramState& state, Platform& platform, std::int32_t& destination,
                      std::string_view message, char stop, std::int32_t min = -32768,
                      std::int32_t max = 32767);
// An integer whose low 8 bits decide: all zero is off, anything else on.
void ReadSwitchValue(ProgramState& state, Platform& platform, bool& destination,
                     std::string_view message, char stop);
// Text cut to `capacity` characters; an empty value is reported.
void ReadTextValue(ProgramState& state, Platform& platform, std::string& destination,
                   std::size_t capacity, std::string_view message, char stop);

// The English or German text, whichever language is in force; readers pick
// their messages through it when the line is read.
std::string_view Say(const ProgramState& state, std::string_view english, std::string_view german);

// The one-line stop: writes at the screen's text cursor
//   <fileName> : line  <n> : <message>      (German "Zeile " instead of "line  ")
// ends the row, and throws FatalFileError carrying the same line.
[[noreturn]] void ReportLineError(ProgramState& state, Platform& platform,
                                  std::string_view fileName, int lineNumber,
                                  std::string_view message);
// The same line as text, for callers that need it without a screen.
std::string LineErrorText(bool english, std::string_view fileName, int lineNumber,
                          std::string_view message);

}  // namespace satwatch
