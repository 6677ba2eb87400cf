/*
 * Builds form field descriptors and converts between a bound value and the text its field shows.
 * Each conversion finds the descriptor and the value by field number and checks that the value
 * holds a non-null pointer of the field's type; a placeholder or a mismatch gives empty text or
 * stores nothing. Formatting right-aligns numbers in the field width, and parsing writes the
 * converted value back through the pointer.
 */
#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>

#include "platform/number_text.h"
#include "ui/form_field.h"

namespace satwatch {

namespace {

const FormField& FieldAt(std::span<const FormField> fields, int fieldNumber) {
  // A field number outside 1..size stops a build with assertions enabled here.
  assert(fieldNumber >= 1 && static_cast<std::size_t>(fieldNumber) <= fields.size());
  return fields[static_cast<std::size_t>(fieldNumber - 1)];
}

const FieldRef& ValueAt(const FormValues& values, int fieldNumber) {
  assert(fieldNumber >= 1 && static_cast<std::size_t>(fieldNumber) <= values.size());
  return values[static_cast<std::size_t>(fieldNumber - 1)];
}

// Pads on the left but never cuts: "42" in width 5 becomes "   42", while "123456" in width 3
// stays as it is.
std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The number with the given decimals, right-aligned in width and then cut to
// its first width characters.
std::string FormatReal(Real value, int width, int decimals) {
  std::array<char, 5200> buffer;  // room for the largest extended real in fixed notation
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  // 3.14159 with width 6 and 2 decimals gives "3.14", padded to "  3.14"; 12345.678 gives
  // "12345.68", cut to "12345.".
  std::string text = RightAligned(std::string(buffer.data(), result.ptr), width);
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  return text;
}

}  // namespace

// Format 1 gives the one-character width and keeps a character field apart from a placeholder,
// which has format 0.
FormField CharacterField(int column, int row, std::string label) {
  return FormField{static_cast<std::uint8_t>(column),
                   static_cast<std::uint8_t>(row),
                   std::move(label),
                   0,
                   1,
                   FieldType::kCharacter};
}

// maxLength becomes dataSize, the longest text stored, while width is the room shown; both are cut
// to 8 bits.
FormField TextField(int column, int row, std::string label, int maxLength, int width) {
  return FormField{
      static_cast<std::uint8_t>(column),    static_cast<std::uint8_t>(row),   std::move(label),
      static_cast<std::uint8_t>(maxLength), static_cast<std::uint8_t>(width), FieldType::kText};
}

FormField IntegerField(int column, int row, std::string label, int width) {
  return FormField{static_cast<std::uint8_t>(column),
                   static_cast<std::uint8_t>(row),
                   std::move(label),
                   1,
                   static_cast<std::uint8_t>(width),
                   FieldType::kInteger};
}

// Width and decimals share one byte, 4 bits each, so each must stay below 16: width 8 with 3
// decimals packs to 0x83.
FormField RealField(int column, int row, std::string label, int width, int decimals) {
  return FormField{static_cast<std::uint8_t>(column),
                   static_cast<std::uint8_t>(row),
                   std::move(label),
                   5,
                   static_cast<std::uint8_t>(((width & 0x0F) << 4) | (decimals & 0x0F)),
                   FieldType::kReal};
}

FormField ByteField(int column, int row, std::string label, int width) {
  return FormField{static_cast<std::uint8_t>(column),
                   static_cast<std::uint8_t>(row),
                   std::move(label),
                   0,
                   static_cast<std::uint8_t>(width),
                   FieldType::kByte};
}

// Width 4 is the length of every yes/no text in both languages.
FormField YesNoField(int column, int row, std::string label) {
  return FormField{static_cast<std::uint8_t>(column),
                   static_cast<std::uint8_t>(row),
                   std::move(label),
                   0,
                   4,
                   FieldType::kYesNo};
}

FormField PlaceholderField() { return FormField{}; }

// A null pointer counts as not fitting, so the formatting and parsing below never dereference one.
bool FieldBindingFits(const FormField& field, const FieldRef& value) {
  if (field.IsPlaceholder()) return true;
  switch (field.fieldType) {
    case FieldType::kCharacter:
      return std::holds_alternative<char*>(value) && std::get<char*>(value) != nullptr;
    case FieldType::kText:
      return std::holds_alternative<std::string*>(value) &&
             std::get<std::string*>(value) != nullptr;
    case FieldType::kInteger:
      return std::holds_alternative<std::int16_t*>(value) &&
             std::get<std::int16_t*>(value) != nullptr;
    case FieldType::kReal:
      return std::holds_alternative<Real*>(value) && std::get<Real*>(value) != nullptr;
    case FieldType::kByte:
      return std::holds_alternative<std::uint8_t*>(value) &&
             std::get<std::uint8_t*>(value) != nullptr;
    case FieldType::kYesNo:
      return std::holds_alternative<bool*>(value) && std::get<bool*>(value) != nullptr;
  }
  return false;
}

std::string FormatFieldValue(std::span<const FormField> fields, const FormValues& values,
                             int fieldNumber, bool english) {
  const FormField& field = FieldAt(fields, fieldNumber);
  const FieldRef& value = ValueAt(values, fieldNumber);
  // Empty text for a placeholder or a mismatch; DrawForm then shows only underscores up to the
  // width (nothing for a real).
  if (field.IsPlaceholder() || !FieldBindingFits(field, value)) return {};
  switch (field.fieldType) {
    case FieldType::kCharacter:
      return std::string(1, *std::get<char*>(value));
    case FieldType::kText:
      return *std::get<std::string*>(value);
    case FieldType::kInteger:
      // For integers format is the whole width, the same as Width().
      return RightAligned(std::to_string(*std::get<std::int16_t*>(value)), field.format);
    case FieldType::kReal:
      return FormatReal(*std::get<Real*>(value), field.Width(), field.Decimals());
    case FieldType::kByte:
      return RightAligned(std::to_string(*std::get<std::uint8_t*>(value)), field.format);
    case FieldType::kYesNo:
      return std::string(*std::get<bool*>(value) ? YesText(english) : NoText(english));
  }
  return {};
}

int ParseFieldValue(std::span<const FormField> fields, const FormValues& values, int fieldNumber,
                    std::string_view text, bool english) {
  const FormField& field = FieldAt(fields, fieldNumber);
  const FieldRef& value = ValueAt(values, fieldNumber);
  // A placeholder or a mismatched binding stores nothing and still reports kParseOk.
  if (field.IsPlaceholder() || !FieldBindingFits(field, value)) return kParseOk;
  switch (field.fieldType) {
    // An empty text stores a blank; of a longer text only the first character is kept.
    case FieldType::kCharacter:
      *std::get<char*>(value) = text.empty() ? ' ' : text.front();
      return kParseOk;
    // Text beyond dataSize is dropped.
    case FieldType::kText:
      *std::get<std::string*>(value) = std::string(text.substr(0, field.dataSize));
      return kParseOk;
    case FieldType::kInteger: {
      // value_or(0) makes unreadable text store 0 while the return reports the error.
      const auto number = ParseIntegerText(text);
      *std::get<std::int16_t*>(value) = static_cast<std::int16_t>(number.value_or(0));
      return number ? kParseOk : kParseBadNumber;
    }
    case FieldType::kReal: {
      if (!text.empty() && text.back() == '.') text.remove_suffix(1);
      const auto number = ParseRealText(text);
      // A negative zero would show as "-0"; the form's reals have no such value.
      *std::get<Real*>(value) = number.value_or(0) + 0.0L;
      return number ? kParseOk : kParseBadNumber;
    }
    case FieldType::kByte: {
      const auto number = ParseIntegerText(text);
      // 300 stores 0 and returns kParseTooLarge, as does a negative number; text that is no number
      // stores 0 and returns kParseBadNumber.
      const bool fits = number && *number >= 0 && *number <= 255;
      *std::get<std::uint8_t*>(value) = static_cast<std::uint8_t>(fits ? *number : 0);
      if (!number) return kParseBadNumber;
      return fits ? kParseOk : kParseTooLarge;
    }
    // Only the exact yes text of the form language counts, trailing blanks included: "YES " gives
    // true, "YES" false.
    case FieldType::kYesNo:
      *std::get<bool*>(value) = text == YesText(english);
      return kParseOk;
  }
  return kParseOk;
}

}  // namespace satwatch
