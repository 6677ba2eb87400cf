#pragma once
// Tones and the acoustic signals of the tracking screens.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Speaker on at hz for ms milliseconds, then off.
void Tone(Platform& platform, int hz, int ms);
// 1000 Hz for 50 ms, then 50 ms silence. Does not consult soundEnabled.
void ShortBeep(Platform& platform);
// 1000 Hz for 150 ms, then 50 ms silence. Does not consult soundEnabled.
void LongBeep(Platform& platform);
// A satellite rises: long, short, long ("K"); silent unless soundEnabled.
void AosSignal(Platform& platform, bool soundEnabled);
// A satellite sets: short, short, short, then the rise signal ("SK"); silent
// unless soundEnabled.
void LosSignal(Platform& platform, bool soundEnabled);

// The same with soundEnabled taken from the settings.
inline void AosSignal(const ProgramState& state, Platform& platform) {
  AosSignal(platform, state.settings.soundEnabled);
}
inline void LosSignal(const ProgramState& state, Platform& platform) {
  LosSignal(platform, state.settings.soundEnabled);
}

}  // namespace satwatch
