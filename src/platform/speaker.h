#pragma once

namespace satwatch {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Sounds frequencyHz for durationMs and returns after that time.
  virtual void Tone(int frequencyHz, int durationMs) = 0;
};

}  // namespace satwatch
