#pragma once
// The headless platform the tests run screens on: the cell model read back as
// text and attributes, scripted keys and mouse, a scripted clock, a recorder of
// tones and of rotator port bytes, a settable heap and a working directory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics_surface.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/rotator_port.h"
#include "platform/scripted_clock.h"
#include "platform/scripted_input.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace satwatch {

struct RecordedTone {
  int frequencyHz = 0;
  int durationMs = 0;
  bool operator==(const RecordedTone&) const = default;
};

// Records every tone; with a clock attached the tone's duration passes on it.
class ToneRecorder : public Speaker {
 public:
  explicit ToneRecorder(ScriptedClock* clock = nullptr) : clock_(clock) {}
  void Tone(int frequencyHz, int durationMs) override;
  const std::vector<RecordedTone>& Tones() const { return tones_; }
  void Clear() { tones_.clear(); }

 private:
  ScriptedClock* clock_;
  std::vector<RecordedTone> tones_;
};

// Records the bytes written to the port. Open succeeds unless a failure was set.
class RecordingRotatorPort : public RotatorPort {
 public:
  bool Open(const std::string& device, std::string& error) override;
  bool IsOpen() const override { return open_; }
  void WriteData(std::uint8_t value) override { bytes_.push_back(value); }

  void FailOpenWith(std::string reason) { failure_ = std::move(reason); }
  const std::string& Device() const { return device_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

 private:
  bool open_ = false;
  std::string device_;
  std::string failure_;
  std::vector<std::uint8_t> bytes_;
};

// One of each, wired together: the input and the speaker advance the clock.
class HeadlessPlatform {
 public:
  // Without a directory a fresh temporary one is made and removed again at the end.
  HeadlessPlatform();
  explicit HeadlessPlatform(std::filesystem::path directory);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform& platform() { return platform_; }

  TextScreen screen;
  ScriptedClock clock;
  ScriptedInput input{&clock};
  ToneRecorder speaker{&clock};
  Heap heap;
  RecordingRotatorPort port;
  GraphicsSurface graphics;  // read back pixel by pixel

  Files& files() { return files_; }
  const std::filesystem::path& Directory() const { return files_.Directory(); }

 private:
  bool ownsDirectory_;
  Files files_;
  Platform platform_;
};

// A fresh empty directory under the system's temporary directory.
std::filesystem::path MakeTemporaryDirectory(const std::string& prefix = "satwatch-");

}  // namespace satwatch
