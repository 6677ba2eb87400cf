#pragma once
// The lines of a key-help window: the keys, then what they do in the
// screen's language.

#include <string>
#include <string_view>

namespace satwatch {

struct KeyHelp {
  std::string_view keys, english, german;
};

// The keys padded to keysWidth, then what they do.
inline std::string KeyHelpLine(const KeyHelp& line, int keysWidth, bool english) {
  std::string text(line.keys);
  text.resize(static_cast<std::string::size_type>(keysWidth), ' ');
  return text.append(english ? line.english : line.german);
}

}  // namespace satwatch
