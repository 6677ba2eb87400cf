/*
 * Draws form labels and values on the active window; the value writer and the cursor placer here
 * are also used by the field editor to redraw a value while it is typed.
 */
#include "ui/colours.h"
#include "ui/form.h"
#include "ui/form_layout.h"

namespace satwatch {

void UseLabelColour(const UiState& ui, TextScreen& screen) {
  screen.SetForeground(Colour(ui, kBlack));
}

void UseValueColour(const UiState& ui, TextScreen& screen, bool monochrome) {
  screen.SetForeground(Colour(ui, monochrome ? kBlack : kBlue));
}

void WriteValueText(const UiState& ui, TextScreen& screen, bool monochrome, const FormField& field,
                    std::string_view text) {
  UseValueColour(ui, screen, monochrome);
  screen.Write(text);
  if (field.fieldType == FieldType::kReal) return;
  const int width = field.Width();
  const int length = static_cast<int>(text.size());
  // The underscores mark the room left, so "AB" in width 5 shows as "AB___".
  if (length < width) screen.Write(std::string(static_cast<std::size_t>(width - length), '_'));
}

void PlaceValueCursor(TextScreen& screen, const FormField& field, int position, int lineWidth) {
  // Keeps the division and remainder below from dividing by zero.
  if (lineWidth < 1) lineWidth = 1;
  const int x = field.column + static_cast<int>(field.label.size()) + position - 1;
  // With column 5, a 10-character label and lineWidth 40, position 30 gives x 44, shown at column
  // 4 one row down.
  screen.GotoXY((x - 1) % lineWidth + 1, field.row + (x - 1) / lineWidth);
}

void DrawForm(const UiState& ui, TextScreen& screen, bool monochrome, const FormValues& values,
              std::span<const FormField> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormField& field = fields[i];
    screen.GotoXY(field.column, field.row);
    UseLabelColour(ui, screen);
    screen.Write(field.label);
    const int number = static_cast<int>(i) + 1;
    WriteValueText(ui, screen, monochrome, field,
                   FormatFieldValue(fields, values, number, ui.formsEnglish));
  }
}

}  // namespace satwatch
