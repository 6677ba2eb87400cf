/*
 * Reads a data file line by line into a fixed row of blank-padded columns, then takes values from
 * it with a 1-based cursor. Begin splits the text and resets, and each ReadLine fills the row and
 * puts the cursor on column 1. The Read...Value functions skip blanks and '=' signs, take text up
 * to a stop character, then parse and store it. A value that fails throws the line's problem
 * through Fail before the destination is written.
 */
#include "config/line_scanner.h"

#include <algorithm>
#include <string>

#include "platform/files.h"

namespace satwatch {
namespace {

// Lets a decimal comma stand for a point: "12,5" is parsed as 12.5.
std::string CommaToPoint(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

}  // namespace

void LineScanner::Begin(std::string_view text, std::string name) {
  lines_ = Files::SplitLines(text);
  next_ = 0;
  fileName = std::move(name);
  lineNumber = 0;
  cursor = 1;
  line_.fill(' ');
  length_ = 0;
}

void LineScanner::Seek(int lineNumberBefore) {
  next_ = static_cast<std::size_t>(std::max(lineNumberBefore, 0));
  lineNumber = static_cast<int>(next_);
  cursor = 1;
  line_.fill(' ');
  length_ = 0;
}

bool LineScanner::ReadLine() {
  if (AtEnd()) return false;
  const std::string& text = lines_[next_++];
  line_.fill(' ');
  // Text past kScannerColumns is dropped; a shorter line keeps the blanks filled just before.
  length_ = static_cast<int>(std::min<std::size_t>(text.size(), kScannerColumns));
  std::copy_n(text.begin(), length_, line_.begin());
  ++lineNumber;
  cursor = 1;
  return true;
}

void LineScanner::ToCapitals() {
  for (char& c : line_)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

char LineScanner::At(int column) const {
  // Columns outside the row read as blanks, so scans may step past the end.
  if (column < 1 || column > kScannerColumns) return ' ';
  return line_[static_cast<std::size_t>(column - 1)];
}

bool LineScanner::SkipBlanks() {
  while (cursor < kScannerColumns && At(cursor) == ' ') ++cursor;
  return cursor < kScannerColumns;
}

void LineScanner::SkipSeparators() {
  while (cursor < kScannerColumns && (At(cursor) == ' ' || At(cursor) == '=')) ++cursor;
}

std::string LineScanner::ReadWord() {
  std::string word;
  while (cursor <= kScannerColumns && At(cursor) != ' ' && At(cursor) != '=') {
    word += At(cursor);
    if (cursor == kScannerColumns) break;
    ++cursor;
  }
  return word;
}

std::string LineScanner::TakeValueText(char stop) {
  std::string value;
  while (cursor < kScannerColumns && At(cursor) != stop) value += At(cursor++);
  return value;
}

FileProblem LineScanner::Problem(std::string_view message) const {
  return LineProblem(english, fileName, lineNumber, message);
}

void LineScanner::Fail(std::string_view message) const { throw LineFailure{Problem(message)}; }

void ReadRealValue(LineScanner& scanner, Real& destination, std::string_view message, char stop,
                   Real min, Real max) {
  scanner.SkipSeparators();
  const auto value = ParseRealText(CommaToPoint(scanner.TakeValueText(stop)));
  // Written negated so that a value that is not a number fails too.
  if (!value || !(*value >= min && *value <= max)) scanner.Fail(message);
  destination = *value;
}

void ReadShortRealValue(LineScanner& scanner, float& destination, std::string_view message,
                        char stop, Real min, Real max) {
  Real value = 0;
  // The range is narrowed to float's finite range, so the cast below cannot overflow.
  ReadRealValue(scanner, value, message, stop,
                std::max<Real>(min, std::numeric_limits<float>::lowest()),
                std::min<Real>(max, std::numeric_limits<float>::max()));
  destination = static_cast<float>(value);
}

void ReadIntegerValue(LineScanner& scanner, std::int32_t& destination, std::string_view message,
                      char stop, std::int32_t min, std::int32_t max) {
  scanner.SkipSeparators();
  const auto value = ParseIntegerText(CommaToPoint(scanner.TakeValueText(stop)), min, max);
  if (!value) scanner.Fail(message);
  destination = *value;
}

void ReadSwitchValue(LineScanner& scanner, bool& destination, std::string_view message, char stop) {
  scanner.SkipSeparators();
  const auto value = ParseIntegerText(scanner.TakeValueText(stop));
  if (!value) scanner.Fail(message);
  // Only the low byte counts: 256 reads as off, 257 as on.
  destination = (*value & 0xFF) != 0;
}

void ReadTextValue(LineScanner& scanner, std::string& destination, std::size_t capacity,
                   std::string_view message, char stop) {
  scanner.SkipSeparators();
  std::string value = scanner.TakeValueText(stop);
  // Cleared first, so a failed read leaves the text empty.
  destination.clear();
  if (value.empty()) scanner.Fail(message);
  destination = value.substr(0, capacity);
}

}  // namespace satwatch
