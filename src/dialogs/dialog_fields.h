#pragma once
// The field descriptors of the setup form and of the prediction form, with
// their labels in the current language. Positions, types and widths are the
// same in both languages.

#include <array>

#include "ui/form_field.h"

namespace satwatch {

inline constexpr int kSetupFieldCount = 15;
inline constexpr int kPredictionFieldCount = 13;
// The output file name takes the rest of its row and the row below, up to
// the window's last cell (which writing would scroll).
inline constexpr int kOutputNameLength = 78;

struct DialogFields {
  std::array<FormField, kSetupFieldCount> setup;
  std::array<FormField, kPredictionFieldCount> prediction;
};

// Both forms' descriptors with the English or the German labels. The dialogs
// build them each time they open, so a change of language shows at once.
DialogFields BuildDialogFields(bool english);

}  // namespace satwatch
