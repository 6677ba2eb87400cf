#pragma once
// Reaching a form's field by its label, as a user would find it, instead of
// counting Down presses by hand.

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "platform/headless.h"
#include "ui/form_field.h"

namespace satwatch {

// Position (from 0) of the field labelled `label`.
inline std::size_t FieldIndexOf(std::span<const FormField> fields, std::string_view label) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].label == label) return i;
  ADD_FAILURE() << "no field labelled \"" << label << "\"";
  return 0;
}

// The Down presses that take the cursor from the field labelled `from` (the
// first field when empty) to the field labelled `to`; placeholders are passed
// over by themselves.
inline int DownPresses(std::span<const FormField> fields, std::string_view to,
                       std::string_view from = {}) {
  const std::size_t first = from.empty() ? 0 : FieldIndexOf(fields, from);
  const std::size_t last = FieldIndexOf(fields, to);
  int presses = 0;
  for (std::size_t i = first + 1; i <= last; ++i)
    if (!fields[i].IsPlaceholder()) ++presses;
  return presses;
}

// Pushes those Down presses.
inline void PushDownTo(ScriptedInput& input, std::span<const FormField> fields, std::string_view to,
                       std::string_view from = {}) {
  for (int n = DownPresses(fields, to, from); n > 0; --n) input.PushKey(keys::kDown);
}

}  // namespace satwatch
