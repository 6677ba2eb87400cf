// Editing a form on the screen: each field through the line editor.

#include "ui/form.h"
#include "ui/form_layout.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"

namespace satwatch {

namespace {

// Maps each field type to the line editor kind of the same name; the final return covers a value
// outside the enum.
LineKind KindOf(FieldType type) {
  switch (type) {
    case FieldType::kCharacter:
      return LineKind::kCharacter;
    case FieldType::kText:
      return LineKind::kText;
    case FieldType::kInteger:
      return LineKind::kInteger;
    case FieldType::kReal:
      return LineKind::kReal;
    case FieldType::kByte:
      return LineKind::kByte;
    case FieldType::kYesNo:
      return LineKind::kYesNo;
  }
  return LineKind::kText;
}

// Enter takes the default; kNone arrives only with a full field, for which EditOnScreen returns
// kFull instead.
FormExit ExitOf(LineEnd end) {
  switch (end) {
    case LineEnd::kUp:
      return FormExit::kPrevious;
    case LineEnd::kDown:
      return FormExit::kDown;
    case LineEnd::kEsc:
      return FormExit::kLeave;
    default:
      return FormExit::kNext;
  }
}

// Edits one field on the screen: the line editor holds the text and the
// cursor, this draws them and stores the value on leaving.
FormExit EditOnScreen(UiState& ui, Platform& platform, bool monochrome, const FormValues& values,
                      std::span<const FormField> fields, int number, int lineWidth) {
  const FormField& field = fields[static_cast<std::size_t>(number - 1)];
  const bool english = ui.formsEnglish;
  LineEditor line(KindOf(field.fieldType), FormatFieldValue(fields, values, number, english),
                  field.Width(), english);
  // Rewrites the whole value from its first position; the trailing underscores cover characters
  // that a shorter text leaves behind.
  const auto redraw = [&] {
    PlaceValueCursor(platform.screen, field, 1, lineWidth);
    WriteValueText(ui, platform.screen, monochrome, field, line.Text());
  };
  // DrawForm showed the real in its formatted form; this shows the editor's tidied text, e.g. "
  // 1.500" as "    1.5", before the first key.
  if (field.fieldType == FieldType::kReal) redraw();

  LineEnd end = LineEnd::kNone;
  bool full = false;
  while (end == LineEnd::kNone && !full) {
    PlaceValueCursor(platform.screen, field, line.Cursor(), lineWidth);
    const auto key = static_cast<unsigned char>(ReadEditKey(ui, platform.input));
    // ReadEditKey gives 0 for an extended key and its scan code on the next call, so the second
    // read here takes that code.
    if (key == 0) {
      // A function key: F10 cancels the form; the others type nothing.
      const auto scan = static_cast<unsigned char>(ReadEditKey(ui, platform.input));
      if (scan == kCancelScan) return FormExit::kCancel;
      continue;
    }
    const LineKeyResult result = line.HandleKey(key);
    end = result.end;
    full = result.full;
    // A key that ends the field needs no redraw, and an unaccepted key changes nothing.
    if (result.taken && end == LineEnd::kNone) redraw();
  }

  // The value is stored on every way out, Esc included; a conversion error is ignored and the
  // stored fallback (0 for a bad number) stays.
  ParseFieldValue(fields, values, number, line.Text(), english);
  // Shows the stored real formatted again, so the tidied "    1.5" goes back to "  1.500".
  if (field.fieldType == FieldType::kReal) {
    PlaceValueCursor(platform.screen, field, 1, lineWidth);
    WriteValueText(ui, platform.screen, monochrome, field,
                   FormatFieldValue(fields, values, number, english));
  }
  return full ? FormExit::kFull : ExitOf(end);
}

}  // namespace

FormExit EditField(UiState& ui, Platform& platform, bool monochrome, const FormValues& values,
                   std::span<const FormField> fields, int fieldNumber, int lineWidth) {
  const FormField& field = fields[static_cast<std::size_t>(fieldNumber - 1)];
  // Placeholders take no input: one in last place reports Esc and so ends RunForm, any other
  // passes the cursor on.
  if (field.IsPlaceholder()) {
    return static_cast<std::size_t>(fieldNumber) == fields.size() ? FormExit::kLeave
                                                                  : FormExit::kNext;
  }
  return EditOnScreen(ui, platform, monochrome, values, fields, fieldNumber, lineWidth);
}

bool RunForm(UiState& ui, Platform& platform, bool monochrome, const FormValues& values,
             std::span<const FormField> fields, int lineWidth, const FieldCheck& check,
             const FieldCheck& full) {
  DrawForm(ui, platform.screen, monochrome, values, fields);
  const int count = static_cast<int>(fields.size());
  int current = 1;
  // An empty form loops zero times and returns true.
  while (count > 0) {
    const FormExit exit = EditField(ui, platform, monochrome, values, fields, current, lineWidth);
    if (exit == FormExit::kCancel) return false;
    if (exit == FormExit::kFull) {
      if (full) full(current);
      continue;
    }
    // A refused value leaves current unchanged, so the same field is edited again; Esc skips the
    // check.
    if (exit != FormExit::kLeave && check && !check(current)) continue;
    switch (exit) {
      case FormExit::kPrevious:
        // With 5 fields, Up on field 1 goes to field 5.
        current = current == 1 ? count : current - 1;
        break;
      case FormExit::kDown:
        current = current == count ? 1 : current + 1;
        break;
      case FormExit::kNext:
        if (current == count) return true;
        ++current;
        break;
      case FormExit::kLeave:
        return true;
      case FormExit::kCancel:
        return false;
      case FormExit::kFull:
        break;
    }
  }
  return true;
}

}  // namespace satwatch
