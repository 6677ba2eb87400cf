// The line editor of one form field, with the key rules of each field type.

#include <algorithm>
#include <optional>
#include <string>

#include "ui/form.h"
#include "ui/form_layout.h"
#include "ui/key_reader.h"

namespace satwatch {

namespace {

constexpr unsigned char kCtrlA = 0x01;  // Ctrl-Left: to the first character
constexpr unsigned char kCtrlD = 0x04;  // Right
constexpr unsigned char kCtrlE = 0x05;  // Up
constexpr unsigned char kCtrlF = 0x06;  // Ctrl-Right: behind the last character
constexpr unsigned char kCtrlG = 0x07;  // Del
constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kCtrlJ = 0x0A;  // line feed
constexpr unsigned char kEnter = 0x0D;
constexpr unsigned char kCtrlS = 0x13;  // Left
constexpr unsigned char kCtrlX = 0x18;  // Down
constexpr unsigned char kCtrlY = 0x19;  // clear the field
constexpr unsigned char kEsc = 0x1B;

bool IsNumber(FieldType type) {
  return type == FieldType::kInteger || type == FieldType::kReal || type == FieldType::kByte;
}

bool IsDigit(unsigned char key) { return key >= '0' && key <= '9'; }

bool IsControlKey(unsigned char key) {
  return key == kCtrlE || key == kBackspace || key == kCtrlJ || key == kEnter || key == kCtrlX ||
         key == kCtrlY || key == kEsc;
}

bool InKeySet(FieldType type, unsigned char key) {
  switch (type) {
    case FieldType::kCharacter:
      return key >= 32;
    case FieldType::kText:
      return key >= 32 || key == kCtrlA || key == kCtrlD || key == kCtrlF || key == kCtrlG ||
             key == kCtrlS;
    case FieldType::kInteger:
      return key == '-' || IsDigit(key);
    case FieldType::kReal:
      return key == '-' || key == '.' || IsDigit(key);
    case FieldType::kByte:
      return IsDigit(key);
    case FieldType::kYesNo:
      return std::string_view("AEIJNOSYaeijnosy").find(static_cast<char>(key)) !=
             std::string_view::npos;
  }
  return false;
}

// A blank enters at the front and the last character drops out.
void ShiftRight(std::string& text) {
  if (text.empty()) return;
  text.pop_back();
  text.insert(text.begin(), ' ');
}

class FieldEditor {
 public:
  FieldEditor(ProgramState& state, Platform& platform, const FormValues& values,
              std::span<const FormField> fields, int fieldNumber, int lineWidth)
      : state_(state),
        platform_(platform),
        values_(values),
        fields_(fields),
        number_(fieldNumber),
        field_(fields[static_cast<std::size_t>(fieldNumber - 1)]),
        lineWidth_(lineWidth),
        width_(field_.Width()) {}

  FormExit Run() {
    text_ = FormatFieldValue(fields_, values_, number_, English());
    if (field_.fieldType == FieldType::kReal) {
      TidyReal();
      Redraw();
    }
    position_ = StartPosition();

    std::optional<FormExit> exit;
    while (!exit) {
      PlaceValueCursor(platform_, field_, position_, lineWidth_);
      const auto key = static_cast<unsigned char>(ReadEditKey(state_, platform_));
      if (!IsControlKey(key) && !InKeySet(field_.fieldType, key)) continue;
      exit = HandleKey(key);
    }

    Parse(text_);
    if (field_.fieldType == FieldType::kReal) {
      PlaceValueCursor(platform_, field_, 1, lineWidth_);
      WriteValueText(state_, platform_, field_,
                     FormatFieldValue(fields_, values_, number_, English()));
    }
    return *exit;
  }

 private:
  bool English() const { return state_.ui.formsEnglish; }
  FieldType Type() const { return field_.fieldType; }
  int Parse(const std::string& text) {
    return ParseFieldValue(fields_, values_, number_, text, English());
  }

  int StartPosition() const {
    if (Type() == FieldType::kCharacter || Type() == FieldType::kYesNo) return 1;
    return static_cast<int>(text_.size()) + 1;
  }

  void Redraw() {
    PlaceValueCursor(platform_, field_, 1, lineWidth_);
    WriteValueText(state_, platform_, field_, text_);
  }

  // Trailing zeros of the fraction, and then a bare '.', give way to blanks in
  // front, so 1.500 is edited as "  1.5" and 90.00 as "   90".
  void TidyReal() {
    if (text_.empty()) return;
    while (text_.find('.') != std::string::npos && text_.back() == '0') ShiftRight(text_);
    if (text_.back() == '.') ShiftRight(text_);
  }

  std::optional<FormExit> HandleKey(unsigned char key) {
    switch (key) {
      case kEsc:
        return FormExit::kLeave;
      case kEnter:
        return FormExit::kNext;
      case kCtrlE:
        return FormExit::kPrevious;
      case kCtrlX:
        return FormExit::kDown;
      case kCtrlJ:
        return std::nullopt;
      case kBackspace:
        Backspace();
        break;
      case kCtrlY:
        Clear();
        break;
      default:
        TypedKey(key);
        break;
    }
    Redraw();
    return std::nullopt;
  }

  void Backspace() {
    if (Type() == FieldType::kCharacter) {
      text_ = " ";
    } else if (Type() == FieldType::kText) {
      if (position_ > 1) {
        text_.erase(static_cast<std::size_t>(position_ - 2), 1);
        --position_;
      }
    } else if (IsNumber(Type())) {
      ShiftRight(text_);
      if (!text_.empty() && (text_.back() == ' ' || text_.back() == '-')) text_.back() = '0';
    }
  }

  void Clear() {
    switch (Type()) {
      case FieldType::kCharacter:
        text_ = " ";
        break;
      case FieldType::kText:
        text_.clear();
        break;
      case FieldType::kYesNo:
        text_ = NoText(English());
        break;
      default:
        text_ = std::string(static_cast<std::size_t>(std::max(width_ - 1, 0)), ' ') + "0";
        break;
    }
    position_ = StartPosition();
  }

  void TypedKey(unsigned char key) {
    switch (Type()) {
      case FieldType::kCharacter:
        text_ = std::string(1, static_cast<char>(key));
        break;
      case FieldType::kText:
        TextKey(key);
        break;
      case FieldType::kYesNo:
        if (key == 'J' || key == 'j' || key == 'Y' || key == 'y') text_ = YesText(English());
        if (key == 'N' || key == 'n') text_ = NoText(English());
        break;
      default:
        if (IsDigit(key)) {
          Digit(static_cast<char>(key));
        } else if (key == '.') {
          if (text_.find('.') == std::string::npos && !text_.empty()) {
            text_.erase(0, 1);
            text_ += '.';
          }
        } else if (key == '-') {
          if (!text_.empty() && (text_.front() == ' ' || text_.front() == '-')) ToggleSign();
        }
        break;
    }
  }

  void TextKey(unsigned char key) {
    const int length = static_cast<int>(text_.size());
    switch (key) {
      case kCtrlA:
        position_ = 1;
        break;
      case kCtrlF:
        position_ = length + 1;
        break;
      case kCtrlS:
        if (position_ > 1) --position_;
        break;
      case kCtrlD:
        if (position_ <= length && position_ < width_) ++position_;
        break;
      case kCtrlG:
        if (position_ <= length) text_.erase(static_cast<std::size_t>(position_ - 1), 1);
        break;
      default:
        if (length < width_) {
          text_.insert(static_cast<std::size_t>(position_ - 1), 1, static_cast<char>(key));
          ++position_;
        }
        break;
    }
  }

  // Calculator entry: the digit comes in at the right end while there is a
  // blank in front; a lone 0 in the last place is replaced. A digit that makes
  // the number unreadable (beyond 16 bits, a byte above 255) is taken back.
  void Digit(char digit) {
    if (text_.empty()) return;
    const bool room = text_.front() == ' ' || (width_ == 1 && text_ == "0");
    if (!room) return;
    const bool loneZero =
        text_.back() == '0' &&
        std::all_of(text_.begin(), text_.end() - 1, [](char c) { return c == ' ' || c == '-'; });
    if (loneZero) {
      text_.back() = digit;
    } else {
      text_.erase(0, 1);
      text_ += digit;
    }
    if (Parse(text_) != kParseOk) ShiftRight(text_);
  }

  void ToggleSign() {
    const std::size_t first = text_.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const std::string before = text_;
    if (text_[first] == '-') {
      text_[first] = ' ';
    } else if (first > 0) {
      text_[first - 1] = '-';
    }
    if (Parse(text_) != kParseOk) text_ = before;
  }

  ProgramState& state_;
  Platform& platform_;
  const FormValues& values_;
  std::span<const FormField> fields_;
  int number_;
  const FormField& field_;
  int lineWidth_;
  int width_;
  std::string text_;
  int position_ = 1;
};

}  // namespace

FormExit EditField(ProgramState& state, Platform& platform, const FormValues& values,
                   std::span<const FormField> fields, int fieldNumber, int lineWidth) {
  const FormField& field = fields[static_cast<std::size_t>(fieldNumber - 1)];
  if (field.IsPlaceholder()) {
    return static_cast<std::size_t>(fieldNumber) == fields.size() ? FormExit::kLeave
                                                                  : FormExit::kNext;
  }
  return FieldEditor(state, platform, values, fields, fieldNumber, lineWidth).Run();
}

void RunForm(ProgramState& state, Platform& platform, const FormValues& values,
             std::span<const FormField> fields, int lineWidth) {
  DrawForm(state, platform, values, fields);
  const int count = static_cast<int>(fields.size());
  int current = 1;
  while (count > 0) {
    switch (EditField(state, platform, values, fields, current, lineWidth)) {
      case FormExit::kPrevious:
        current = current == 1 ? count : current - 1;
        break;
      case FormExit::kDown:
        current = current == count ? 1 : current + 1;
        break;
      case FormExit::kNext:
        if (current == count) return;
        ++current;
        break;
      case FormExit::kLeave:
        return;
    }
  }
}

}  // namespace satwatch
