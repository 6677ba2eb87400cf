/*
 * Turns the --color word into a ColourChoice and decides on colour: always and never settle it,
 * and auto gives colour only when NO_COLOR is empty and TERM is not dumb.
 */
#include "shell/startup/colour_choice.h"

namespace satwatch {

std::optional<ColourChoice> ParseColourChoice(std::string_view text) {
  if (text == "auto") return ColourChoice::kAuto;
  if (text == "always") return ColourChoice::kAlways;
  if (text == "never") return ColourChoice::kNever;
  return std::nullopt;
}

bool UseColour(ColourChoice choice, std::string_view noColor, std::string_view term) {
  switch (choice) {
    case ColourChoice::kAlways:
      return true;
    case ColourChoice::kNever:
      return false;
    case ColourChoice::kAuto:
      break;
  }
  return noColor.empty() && term != "dumb";
}

}  // namespace satwatch
