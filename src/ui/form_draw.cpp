#include "ui/colours.h"
#include "ui/form.h"
#include "ui/form_layout.h"

namespace satwatch {

void UseLabelColour(const ProgramState& state, Platform& platform) {
  platform.screen.SetForeground(Colour(state, kBlack));
}

void UseValueColour(const ProgramState& state, Platform& platform) {
  platform.screen.SetForeground(Colour(state, state.settings.monochrome ? kBlack : kBlue));
}

void WriteValueText(const ProgramState& state, Platform& platform, const FormField& field,
                    std::string_view text) {
  UseValueColour(state, platform);
  platform.screen.Write(text);
  if (field.fieldType == FieldType::kReal) return;
  const int width = field.Width();
  const int length = static_cast<int>(text.size());
  if (length < width)
    platform.screen.Write(std::string(static_cast<std::size_t>(width - length), '_'));
}

void PlaceValueCursor(Platform& platform, const FormField& field, int position, int lineWidth) {
  if (lineWidth < 1) lineWidth = 1;
  const int x = field.column + static_cast<int>(field.label.size()) + position - 1;
  platform.screen.GotoXY((x - 1) % lineWidth + 1, field.row + (x - 1) / lineWidth);
}

void DrawForm(ProgramState& state, Platform& platform, const FormValues& values,
              std::span<const FormField> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormField& field = fields[i];
    platform.screen.GotoXY(field.column, field.row);
    UseLabelColour(state, platform);
    platform.screen.Write(field.label);
    const int number = static_cast<int>(i) + 1;
    WriteValueText(state, platform, field,
                   FormatFieldValue(fields, values, number, state.ui.formsEnglish));
  }
}

}  // namespace satwatch
