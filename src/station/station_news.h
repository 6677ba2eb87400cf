#pragma once
// The engine's news lines as its parts write them during one step.

#include <string>
#include <vector>

namespace satwatch {

class StationNews {
 public:
  void Say(const std::string& text) {
    if (!text.empty()) lines_.push_back(text);
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace satwatch
