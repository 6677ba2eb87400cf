#pragma once
// The observer list of OBSERVER.DAT, read on demand.

#include <string>
#include <vector>

namespace satwatch {

struct ObserverEntry {
  std::string name;  // at most 25 characters
  float longitude = 0, latitude = 0, height = 0;
};

enum class ObserverListState { kNotLoaded, kMissing, kLoaded };

struct ObserverList {
  ObserverListState state = ObserverListState::kNotLoaded;
  std::vector<ObserverEntry> entries;  // numbered from 1 in the screens
};

}  // namespace satwatch
