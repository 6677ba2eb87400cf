/*
 * Implements the recording doubles' out-of-line methods and assembles HeadlessPlatform, whose
 * Platform view binds its public member devices and a Files rooted either in a caller's directory
 * or in a fresh temporary one that the destructor removes.
 */
#include "platform/headless.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace satwatch {

void ToneRecorder::Tone(int frequencyHz, int durationMs) {
  tones_.push_back({frequencyHz, durationMs});
  // Each tone moves the attached clock on by its length, so a 250 ms tone advances it 0.25
  // seconds.
  if (clock_ != nullptr && durationMs > 0) clock_->Advance(durationMs / 1000.0);
}

bool RecordingRotatorPort::Open(const std::string& device, std::string& error) {
  // The device name is kept even when opening fails.
  device_ = device;
  if (!failure_.empty()) {
    error = failure_;
    open_ = false;
    return false;
  }
  open_ = true;
  return true;
}

std::filesystem::path MakeTemporaryDirectory(const std::string& prefix) {
  // mkdtemp replaces the trailing XXXXXX inside pattern itself, so pattern then holds the created
  // path.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot create a temporary directory");
  return pattern;
}

// The devices platform_ binds are declared before files_ and platform_, so they are constructed
// first; keep that member order.
HeadlessPlatform::HeadlessPlatform()
    : ownsDirectory_(true), files_(MakeTemporaryDirectory()), platform_{screen,  input, clock,
                                                                        speaker, heap,  files_,
                                                                        &port} {
  platform_.graphics = &graphics;
}

HeadlessPlatform::HeadlessPlatform(std::filesystem::path directory)
    : ownsDirectory_(false), files_(std::move(directory)), platform_{screen, input,  clock, speaker,
                                                                     heap,   files_, &port} {
  platform_.graphics = &graphics;
}

HeadlessPlatform::~HeadlessPlatform() {
  if (ownsDirectory_) {
    std::error_code ec;
    // The error_code overload lets a failed removal pass without throwing from the destructor.
    std::filesystem::remove_all(files_.Directory(), ec);
  }
}

}  // namespace satwatch
