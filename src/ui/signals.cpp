/*
 * Beeps are built on Tone, each followed by a 50 ms pause so that successive beeps stay apart. The
 * rise signal is long, short, long, and the set signal puts three short beeps before it. Only the
 * two signals check soundEnabled.
 */
#include "ui/signals.h"

namespace satwatch {

namespace {

constexpr int kBeepHz = 1000;
constexpr int kShortMs = 50;
constexpr int kLongMs = 150;
constexpr int kGapMs = 50;

}  // namespace

void Tone(Platform& platform, int hz, int ms) { platform.speaker.Tone(hz, ms); }

void ShortBeep(Platform& platform) {
  Tone(platform, kBeepHz, kShortMs);
  platform.clock.Sleep(kGapMs);
}

void LongBeep(Platform& platform) {
  Tone(platform, kBeepHz, kLongMs);
  platform.clock.Sleep(kGapMs);
}

namespace {

void SignalK(Platform& platform) {
  LongBeep(platform);
  ShortBeep(platform);
  LongBeep(platform);
}

}  // namespace

void AosSignal(Platform& platform, bool soundEnabled) {
  if (!soundEnabled) return;
  SignalK(platform);
}

void LosSignal(Platform& platform, bool soundEnabled) {
  if (!soundEnabled) return;
  ShortBeep(platform);
  ShortBeep(platform);
  ShortBeep(platform);
  SignalK(platform);
}

}  // namespace satwatch
