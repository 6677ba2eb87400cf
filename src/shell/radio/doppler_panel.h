#pragma once
// The Doppler panel: the chosen transponder's frequency on the satellite, the
// corrected downlink and uplink with their shifts, the calibration, the range
// rate and the radio's state, drawn into any rectangle of the text screen.
// The main screen shows it as a window (Ctrl+D); a wider layout can give it a
// place of its own by calling DrawDopplerPanel with that place.

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text_screen.h"
#include "shell/radio/radio_control.h"
#include "state/program_state.h"

namespace satwatch {

// The window of the main screen at 80 x 25: right half, over the table.
inline constexpr ScreenRect kDopplerWindow{42, 12, 80, 21};

// "435.850000": MHz with six decimals, one Hz resolution.
std::string MegahertzText(Hertz hz);

// The panel's lines without the frame, each at most `width` characters: what
// the screen shows for `now` (nullopt: no transponder chosen). The radio's
// line is folded at blanks onto the lines below when its reason is long.
std::vector<std::string> DopplerPanelLines(const ProgramState& state,
                                           const std::optional<RadioNow>& now,
                                           const std::string& satelliteName, int width);

// Frames the rectangle (title "Doppler") and writes the lines inside; rows
// beyond the lines are blank, lines beyond the rows are left out.
void DrawDopplerPanel(ProgramState& state, Platform& platform, const ScreenRect& area);

// The main screen's window, when it is shown.
void DrawDopplerWindowIfShown(ProgramState& state, Platform& platform);

}  // namespace satwatch
