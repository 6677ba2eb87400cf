#pragma once
// OBSERVER.DAT text of `count` valid sites named "Site <n>".

#include <string>

namespace satwatch {

inline std::string ObserverEntries(int count, int firstNumber = 1) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "'Site " + std::to_string(firstNumber + i) + "' 10.5, 50.25, 100;\n";
  return text;
}

}  // namespace satwatch
