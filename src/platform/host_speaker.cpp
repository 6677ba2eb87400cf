/*
 * Plays each tone as a square wave through ALSA when the library and a playback device can be
 * opened, or else rings the terminal bell and sleeps for the tone's length. The library is opened
 * with dlopen and its functions fetched with dlsym into the Alsa struct, which closes both again
 * when destroyed. The sound card is tried on the first audible tone only; after a failed open or a
 * failed play the bell is used for good.
 */
#include "platform/host_speaker.h"

#include <dlfcn.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/presenter.h"

namespace satwatch {
namespace {

// The few ALSA calls used, declared as the library defines them.
using PcmHandle = void;
using PcmOpen = int (*)(PcmHandle**, const char*, int, int);
using PcmSetParams = int (*)(PcmHandle*, int, int, unsigned, unsigned, int, unsigned);
using PcmWrite = long (*)(PcmHandle*, const void*, unsigned long);
using PcmSimple = int (*)(PcmHandle*);
using PcmRecover = int (*)(PcmHandle*, int, int);
using PcmNonblock = int (*)(PcmHandle*, int);
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

constexpr int kStreamPlayback = 0;
constexpr int kOpenNonblock = 1;
constexpr int kFormatS16LittleEndian = 2;
constexpr int kAccessReadWriteInterleaved = 3;
// Samples per second of the one-channel stream; also the basis of the frame count and half period
// in Play.
constexpr unsigned kRate = 22050;
// Peak of the signed 16-bit samples; each sample is either this or its negation.
constexpr short kAmplitude = 6000;

// ALSA's messages would land on the screen.
extern "C" void SilentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// Presents first so the screen is current during the pause; nanosleep writes the time still left
// into left, so a signal only resumes the wait, e.g. 1500 ms becomes {1 s, 500000000 ns}.
void SleepMs(Presenter* presenter, int ms) {
  if (presenter != nullptr) presenter->Present();
  if (ms <= 0) return;
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

struct HostSpeaker::Alsa {
  void* library = nullptr;
  PcmHandle* pcm = nullptr;
  PcmWrite write = nullptr;
  PcmSimple drain = nullptr, prepare = nullptr, close = nullptr;
  PcmRecover recover = nullptr;
  bool used = false;

  // The pcm is closed before dlclose because close points into the library.
  ~Alsa() {
    if (pcm != nullptr && close != nullptr) close(pcm);
    if (library != nullptr) dlclose(library);
  }

  template <typename F>
  F Symbol(const char* name) {
    // Yields a null pointer when the library lacks the name.
    return reinterpret_cast<F>(dlsym(library, name));
  }

  // Any failure leaves the partly filled struct to its destructor, which closes whatever was
  // opened.
  bool Open() {
    std::error_code ec;
    if (!std::filesystem::exists("/dev/snd", ec)) return false;
    library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    auto open = Symbol<PcmOpen>("snd_pcm_open");
    auto setParams = Symbol<PcmSetParams>("snd_pcm_set_params");
    auto nonblock = Symbol<PcmNonblock>("snd_pcm_nonblock");
    auto setErrorHandler = Symbol<SetErrorHandler>("snd_lib_error_set_handler");
    write = Symbol<PcmWrite>("snd_pcm_writei");
    drain = Symbol<PcmSimple>("snd_pcm_drain");
    prepare = Symbol<PcmSimple>("snd_pcm_prepare");
    close = Symbol<PcmSimple>("snd_pcm_close");
    recover = Symbol<PcmRecover>("snd_pcm_recover");
    if (!open || !setParams || !nonblock || !write || !drain || !prepare || !close || !recover)
      return false;
    if (setErrorHandler) setErrorHandler(SilentAlsaErrors);
    // Opened without blocking, so a busy device does not hang the program.
    if (open(&pcm, "default", kStreamPlayback, kOpenNonblock) < 0) {
      pcm = nullptr;
      return false;
    }
    // Back to blocking mode, so writei waits for room and drain waits until the tone has played.
    nonblock(pcm, 0);
    // One channel at kRate, soft resampling allowed, 50000 microseconds of latency.
    return setParams(pcm, kFormatS16LittleEndian, kAccessReadWriteInterleaved, 1, kRate, 1,
                     50'000) >= 0;
  }

  bool Play(int frequencyHz, int durationMs) {
    // E.g. a 250 ms tone gives 22050 * 250 / 1000 = 5512 frames.
    const std::size_t frames = static_cast<std::size_t>(kRate) * durationMs / 1000;
    std::vector<short> samples(frames);
    // At 1000 Hz this is 11.025 samples; sample i is positive while i / halfPeriod rounds down to
    // an even number.
    const double halfPeriod = kRate / (2.0 * frequencyHz);
    for (std::size_t i = 0; i < frames; ++i)
      samples[i] = (static_cast<long>(i / halfPeriod) % 2 == 0) ? kAmplitude : -kAmplitude;
    std::size_t done = 0;
    while (done < frames) {
      long n = write(pcm, samples.data() + done, frames - done);
      // A negative count is an error code; after a successful recover the loop writes again from
      // the same place, otherwise Play fails.
      if (n < 0) n = recover(pcm, static_cast<int>(n), 1) < 0 ? -1 : 0;
      if (n < 0) return false;
      done += static_cast<std::size_t>(n);
    }
    drain(pcm);  // returns when the tone has been played: the duration is kept
    // Readies the stream again after the drain so the next tone can be written.
    prepare(pcm);
    used = true;
    return true;
  }
};

HostSpeaker::HostSpeaker(Presenter* presenter) : presenter_(presenter) {}

HostSpeaker::~HostSpeaker() = default;

bool HostSpeaker::UsesSoundCard() const { return alsa_ != nullptr && alsa_->used; }

bool HostSpeaker::PlayThroughSoundCard(int frequencyHz, int durationMs) {
  // The open is tried once; soundCardTried_ stays set, so a failed open is never retried.
  if (!soundCardTried_) {
    soundCardTried_ = true;
    auto alsa = std::make_unique<Alsa>();
    if (alsa->Open()) alsa_ = std::move(alsa);
  }
  if (alsa_ == nullptr) return false;
  // Play blocks for the tone's length, so the screen is shown first.
  if (presenter_ != nullptr) presenter_->Present();
  if (alsa_->Play(frequencyHz, durationMs)) return true;
  // alsa_ becomes null while soundCardTried_ stays true, so every later tone goes to the bell.
  alsa_.reset();  // the device failed: the bell from now on
  return false;
}

void HostSpeaker::Tone(int frequencyHz, int durationMs) {
  if (durationMs <= 0) return;
  // Frequencies outside 20..20000 Hz skip the sound card.
  if (frequencyHz >= 20 && frequencyHz <= 20000 && PlayThroughSoundCard(frequencyHz, durationMs))
    return;
  // A frequency of zero or less gives silence for the duration instead of a bell.
  if (presenter_ != nullptr && frequencyHz > 0) presenter_->Bell();
  SleepMs(presenter_, durationMs);
}

}  // namespace satwatch
