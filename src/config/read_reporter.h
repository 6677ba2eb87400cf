#pragma once
// What the data-file readers tell while they work. The readers neither draw
// nor wait: the start screen and the observer window implement this; the batch
// commands pass the silent one.

#include <cstddef>
#include <string_view>

namespace satwatch {

class ReadReporter {
 public:
  virtual ~ReadReporter() = default;
  // Element file: a satellite was taken (for a two-line set the whole name
  // line before it) and the table now holds `count` satellites.
  virtual void SatelliteRead(std::string_view /*name*/, int /*count*/) {}
  // Element file: a two-line set with this name was dropped.
  virtual void SetRejected(std::string_view /*name*/) {}
  // Element file: why the set before SetRejected was dropped (its whole name
  // line, the reason, the number of the line where the set begins).
  virtual void SetRefused(std::string_view /*nameLine*/, std::string_view /*reason*/,
                          int /*line*/) {}
  // Observer list: `count` entries are read (every 32nd, and the final count).
  virtual void ObserversRead(std::size_t /*count*/) {}
  // Asked after each line of the observer list; true cancels the reading.
  virtual bool CancelRequested() { return false; }
};

// Tells nothing and never cancels.
ReadReporter& SilentReporter();

}  // namespace satwatch
