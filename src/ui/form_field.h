#pragma once
// Typed input forms: the field descriptors and the value block they are bound
// to, and the conversion of a value to the text a form shows and back.
//
// A form is a list of labelled fields on a text window. Each descriptor says
// where its label stands and how its value is stored and shown; the value block
// binds every descriptor, in field order, to one typed member of the caller's
// record. Field numbers count from 1, as the user sees them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/day_number.h"
#include "ui/line_editor.h"  // YesText, NoText

namespace satwatch {

enum class FieldType : std::uint8_t {
  kCharacter = 0,
  kText = 1,
  kInteger = 2,  // signed 16-bit
  kReal = 3,
  kByte = 4,  // unsigned 8-bit
  kYesNo = 5,
};

struct FormField {
  std::uint8_t column = 0;  // of the label, in the active window
  std::uint8_t row = 0;     // the value follows the label on the same row
  std::string label;        // at most 80 characters, usually ending in ": "
  // Storage size minus 1: the text's maximum length; integer 1; real 5;
  // character, byte and yes/no 0.
  std::uint8_t dataSize = 0;
  // Display width; for reals the high 4 bits are the width and the low 4 bits
  // the number of decimals.
  std::uint8_t format = 0;
  FieldType fieldType = FieldType::kCharacter;

  // The cursor never stops on a placeholder.
  bool IsPlaceholder() const {
    return dataSize == 0 && format == 0 && fieldType == FieldType::kCharacter;
  }
  // Width of the shown value (reals: the high 4 bits of format).
  int Width() const { return fieldType == FieldType::kReal ? format >> 4 : format; }
  int Decimals() const { return fieldType == FieldType::kReal ? format & 0x0F : 0; }
};

// Descriptor builders for the six types.
FormField CharacterField(int column, int row, std::string label);
FormField TextField(int column, int row, std::string label, int maxLength, int width);
FormField IntegerField(int column, int row, std::string label, int width);
FormField RealField(int column, int row, std::string label, int width, int decimals);
FormField ByteField(int column, int row, std::string label, int width);
FormField YesNoField(int column, int row, std::string label);
FormField PlaceholderField();

// One bound value: a pointer to the member of the caller's record that the
// field edits. The alternative must fit the field's type: character char,
// text std::string, integer std::int16_t, real Real (at least the 48-bit real's
// precision), byte std::uint8_t, yes/no bool. A placeholder binds nothing.
using FieldRef =
    std::variant<std::monostate, char*, std::string*, std::int16_t*, Real*, std::uint8_t*, bool*>;

// The value block: one FieldRef per descriptor, in field order.
using FormValues = std::vector<FieldRef>;

// True when the bound alternative is the one the field's type stores.
bool FieldBindingFits(const FormField& field, const FieldRef& value);

// Error codes of ParseFieldValue.
inline constexpr int kParseOk = 0;
inline constexpr int kParseBadNumber = 1;  // not a number of the field's kind
inline constexpr int kParseTooLarge = 2;   // a byte above 255

// The text shown for the value of field fieldNumber (from 1): integers and
// bytes right-aligned in the width (wider when the number needs it), reals with
// their width and decimals cut to the width, yes/no in the form language.
std::string FormatFieldValue(std::span<const FormField> fields, const FormValues& values,
                             int fieldNumber, bool english);

// Converts text and stores it in field fieldNumber. Numbers skip leading
// blanks; a real drops one '.' at the very end. The value is stored even when
// the conversion fails (a failed number as 0). Returns kParseOk or an error.
int ParseFieldValue(std::span<const FormField> fields, const FormValues& values, int fieldNumber,
                    std::string_view text, bool english);

}  // namespace satwatch
