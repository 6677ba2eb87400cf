#pragma once
// Drawing and editing a typed form on the active window. Numbers are edited
// the way a pocket calculator takes them: digits enter at the right end of a
// right-aligned field. The yes/no texts follow ui.formsEnglish; monochrome
// writes the values in black instead of blue.

#include <functional>
#include <span>

#include "platform/platform.h"
#include "state/program_state.h"
#include "state/ui_state.h"
#include "ui/form_field.h"

namespace satwatch {

// How the user left a field.
enum class FormExit {
  kNext = 1,      // Enter
  kPrevious = 2,  // Ctrl-E or Up
  kDown = 3,      // Ctrl-X or Down
  kLeave = 4,     // Esc
  kCancel = 5,    // F10: the form is left without its values counting
  kFull = 6,      // a character typed into a text field that is full
};

// The scan code of F10, the key that cancels a form.
inline constexpr unsigned char kCancelScan = 0x44;

// Writes every label in black and every value in blue (black with MONO),
// values other than reals followed by '_' up to their width.
void DrawForm(const UiState& ui, TextScreen& screen, bool monochrome, const FormValues& values,
              std::span<const FormField> fields);

// Edits field fieldNumber (from 1) until Enter, Up, Down or Esc, and stores the
// edited text on leaving (Esc included). lineWidth is the active window's
// width: a value running past its right edge continues on the next row.
FormExit EditField(UiState& ui, Platform& platform, bool monochrome, const FormValues& values,
                   std::span<const FormField> fields, int fieldNumber, int lineWidth);

// Whether the value of field fieldNumber (from 1) may be left; a check that
// refuses tells the user why itself.
using FieldCheck = std::function<bool(int fieldNumber)>;

// Draws the form and lets the user edit it from field 1: Up and Down wrap
// around, Enter goes on to the next field and ends the form on the last one,
// Esc ends it anywhere. Every value edited stays in the record. With a check,
// Enter, Up and Down leave a field only when the check accepts its value; the
// cursor stays on it otherwise (Esc still ends the form). F10 ends it too and
// makes the result false: the caller drops what was edited. Other function
// keys do nothing. A character typed into a full text field calls `full`
// (which tells the user) and the cursor stays on the field.
bool RunForm(UiState& ui, Platform& platform, bool monochrome, const FormValues& values,
             std::span<const FormField> fields, int lineWidth, const FieldCheck& check = {},
             const FieldCheck& full = {});

// The same with the colours chosen by the settings.
inline void DrawForm(ProgramState& state, Platform& platform, const FormValues& values,
                     std::span<const FormField> fields) {
  DrawForm(state.ui, platform.screen, state.settings.monochrome, values, fields);
}
inline bool RunForm(ProgramState& state, Platform& platform, const FormValues& values,
                    std::span<const FormField> fields, int lineWidth, const FieldCheck& check = {},
                    const FieldCheck& full = {}) {
  return RunForm(state.ui, platform, state.settings.monochrome, values, fields, lineWidth, check,
                 full);
}

}  // namespace satwatch
