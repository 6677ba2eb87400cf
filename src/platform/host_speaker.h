#pragma once
// The speaker on the host: a square wave through the sound card where the
// host has one (ALSA, loaded at run time, so the program needs no sound
// library to build or start), otherwise the terminal bell. Either way Tone
// returns after the tone's duration, so the signals keep their rhythm.

#include <memory>

#include "platform/speaker.h"

namespace satwatch {

class Presenter;

class HostSpeaker : public Speaker {
 public:
  explicit HostSpeaker(Presenter* presenter = nullptr);
  ~HostSpeaker() override;
  HostSpeaker(const HostSpeaker&) = delete;
  HostSpeaker& operator=(const HostSpeaker&) = delete;

  void Tone(int frequencyHz, int durationMs) override;
  // True once a tone went out through the sound card.
  bool UsesSoundCard() const;

 private:
  struct Alsa;
  bool PlayThroughSoundCard(int frequencyHz, int durationMs);

  Presenter* presenter_;
  std::unique_ptr<Alsa> alsa_;
  bool soundCardTried_ = false;
};

}  // namespace satwatch
