#pragma once
// Where a form field's value stands and how it is written; shared by the
// drawing and the editing of forms.

#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/form_field.h"

namespace satwatch {

// Foreground of the labels and of the values.
void UseLabelColour(const ProgramState& state, Platform& platform);
void UseValueColour(const ProgramState& state, Platform& platform);

// Writes a value text in the value colour, then '_' from its length + 1 up to
// the field's width (not for reals). The cursor must stand where the value
// begins.
void WriteValueText(const ProgramState& state, Platform& platform, const FormField& field,
                    std::string_view text);

// Puts the cursor on character position (from 1) of the field's value; a value
// running past lineWidth continues on the next row.
void PlaceValueCursor(Platform& platform, const FormField& field, int position, int lineWidth);

}  // namespace satwatch
