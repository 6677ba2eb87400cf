#pragma once
// A framed box that shows lines of text to read, more than fit: the cursor
// keys, PgUp and PgDn, Home and End scroll it; Esc, Enter or a right click
// closes it and the screen below comes back.

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Lines longer than the box are wrapped.
void ShowReportBox(ProgramState& state, Platform& platform, std::string_view title,
                   const std::vector<std::string>& lines);

}  // namespace satwatch
