#include "config/line_scanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "config/fatal_error.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string_view SkipLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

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

bool LineScanner::ReadLine() {
  if (AtEnd()) return false;
  const std::string& text = lines_[next_++];
  line_.fill(' ');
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

std::optional<Real> ParseRealText(std::string_view text) {
  text = SkipLeadingBlanks(text);
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    int exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) number += text[i++], ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  Real value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseIntegerText(std::string_view text, std::int32_t min,
                                             std::int32_t max) {
  text = SkipLeadingBlanks(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
    if (value > (1LL << 40)) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < min || value > max) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void ReadRealValue(ProgramState& state, Platform& platform, Real& destination,
                   std::string_view message, char stop) {
  LineScanner& scanner = state.scanner;
  scanner.SkipSeparators();
  const auto value = ParseRealText(CommaToPoint(scanner.TakeValueText(stop)));
  if (!value) ReportLineError(state, platform, scanner.fileName, scanner.lineNumber, message);
  destination = *value;
}

void ReadShortRealValue(ProgramState& state, Platform& platform, float& destination,
                        std::string_view message, char stop) {
  Real value = 0;
  ReadRealValue(state, platform, value, message, stop);
  destination = static_cast<float>(value);
}

void ReadIntegerValue(ProgramState& state, Platform& platform, std::int32_t& destination,
                      std::string_view message, char stop, std::int32_t min, std::int32_t max) {
  LineScanner& scanner = state.scanner;
  scanner.SkipSeparators();
  const auto value = ParseIntegerText(CommaToPoint(scanner.TakeValueText(stop)), min, max);
  if (!value) ReportLineError(state, platform, scanner.fileName, scanner.lineNumber, message);
  destination = *value;
}

void ReadSwitchValue(ProgramState& state, Platform& platform, bool& destination,
                     std::string_view message, char stop) {
  LineScanner& scanner = state.scanner;
  scanner.SkipSeparators();
  const auto value = ParseIntegerText(scanner.TakeValueText(stop));
  if (!value) ReportLineError(state, platform, scanner.fileName, scanner.lineNumber, message);
  destination = (*value & 0xFF) != 0;
}

void ReadTextValue(ProgramState& state, Platform& platform, std::string& destination,
                   std::size_t capacity, std::string_view message, char stop) {
  LineScanner& scanner = state.scanner;
  scanner.SkipSeparators();
  std::string value = scanner.TakeValueText(stop);
  destination.clear();
  if (value.empty())
    ReportLineError(state, platform, scanner.fileName, scanner.lineNumber, message);
  destination = value.substr(0, capacity);
}

std::string_view Say(const ProgramState& state, std::string_view english, std::string_view german) {
  return state.settings.english ? english : german;
}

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

void ReportLineError(ProgramState& state, Platform& platform, std::string_view fileName,
                     int lineNumber, std::string_view message) {
  const std::string line = LineErrorText(state.settings.english, fileName, lineNumber, message);
  platform.screen.WriteLine(line);
  throw FatalFileError(line);
}

}  // namespace satwatch
