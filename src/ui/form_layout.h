#pragma once
// Where a form field's value stands and how it is written; shared by the
// drawing and the editing of forms.

#include <string_view>

#include "platform/platform.h"
#include "state/ui_state.h"
#include "ui/form_field.h"

namespace satwatch {

// Foreground of the labels and of the values.
void UseLabelColour(const UiState& ui, TextScreen& screen);
void UseValueColour(const UiState& ui, TextScreen& screen, bool monochrome);

// Writes a value text in the value colour, then '_' from its length + 1 up to
// the field's width (not for reals). The cursor must stand where the value
// begins.
void WriteValueText(const UiState& ui, TextScreen& screen, bool monochrome, const FormField& field,
                    std::string_view text);

// Puts the cursor on character position (from 1) of the field's value; a value
// running past lineWidth continues on the next row.
void PlaceValueCursor(TextScreen& screen, const FormField& field, int position, int lineWidth);

}  // namespace satwatch
