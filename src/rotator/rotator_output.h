#pragma once
// How a direction reaches the rotator: as two bytes clocked out bit by bit on
// the printer port's data lines, or as a position command to a Hamlib rotctld
// server when ROTOR.INI names one.
//
// On the port every bit takes three writes: the bit on the data lines D0, D2,
// D4, D6 (55h for a 1, 00h for a 0), the same with the clock lines D1, D3, D5,
// D7 raised (OR AAh), and the bit again with the clock low. The elevation byte
// goes first, then the azimuth byte, each most significant bit first.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/day_number.h"
#include "platform/platform.h"
#include "rotator/rotator_config.h"
#include "state/program_state.h"

namespace satwatch {

inline constexpr int kPortWritesPerPosition = 48;
// A screen that rewrites the status line on every pass leaves a rotator
// failure standing this long, so the user gets to read it.
inline constexpr double kRotatorFailureHoldSeconds = 5;
using PortWriteSequence = std::array<std::uint8_t, kPortWritesPerPosition>;

// The last rotator failure while it is younger than kRotatorFailureHoldSeconds,
// else empty. Screens that rewrite the status line show this instead.
std::string RecentRotatorFailure(const ProgramState& state, Platform& platform);
// Shows what the rotator did (parked, pre-positioned) on the status line,
// held there as a failure is held.
void ShowRotatorMessage(ProgramState& state, Platform& platform, const std::string& message);

// Collects the rotator's news of one step and shows it on the status line,
// joined, when it goes out of scope: a plan's loss and the park that follows
// at once are both read.
class RotatorStatusNews {
 public:
  RotatorStatusNews(ProgramState& state, Platform& platform) : state_(state), platform_(platform) {}
  ~RotatorStatusNews() {
    if (!line_.empty()) ShowRotatorMessage(state_, platform_, line_);
  }
  RotatorStatusNews(const RotatorStatusNews&) = delete;
  RotatorStatusNews& operator=(const RotatorStatusNews&) = delete;
  std::function<void(const std::string&)> Sink() {
    return [this](const std::string& text) { line_ += (line_.empty() ? "" : " - ") + text; };
  }

 private:
  ProgramState& state_;
  Platform& platform_;
  std::string line_;
};

// 0..127: the elevation held to 0..89.999 degrees in steps of 180/256 degrees;
// a rotator that goes over the top takes up to `highest` (at most 179.999,
// byte 255).
std::uint8_t ElevationByte(Real elevation, Real highest = 89.999L);
// The azimuth (0..360 after the offsets) in steps of 360/256 degrees, turned by
// 180 degrees for a rotator whose scale starts in the south; 360 gives 0.
std::uint8_t AzimuthByte(Real azimuth, bool south);
// The 48 bytes written to the data register for one direction.
PortWriteSequence PortWrites(Real azimuth, Real elevation, bool south);

struct NetworkDirection {
  Real azimuth = 0;    // 0 <= az < 360
  Real elevation = 0;  // 0..90
};
// The direction for a rotctld server: turned for SOUTH like the port's byte,
// the azimuth brought into 0..360 and the elevation held to 0..90.
NetworkDirection NetworkRotatorDirection(Real azimuth, Real elevation, bool south);

// What the rotator of ROTOR.INI can be sent on its own scale: the range of
// AZMIN, AZMAX and ELMAX with the zero offsets and SOUTH, on the printer port
// cut to what its bytes carry (azimuth 0..360, elevation below 180).
RotatorRange OutputRange(const RotatorConfig& config);

// Sends a position on the rotator's scale (within OutputRange) to the rotctld
// server of ROTOR.INI or else to the printer port, as it stands: no offsets,
// no turning for SOUTH. Failures are reported as SendPosition and
// SendNetworkPosition report them. True when it was delivered.
bool SendScalePosition(ProgramState& state, Platform& platform, const RotatorCommand& position);

// The ppdev device: DEVICE when given, else /dev/parport0 for LPT1 and
// /dev/parport1 for LPT2.
std::string RotatorDevice(const RotatorConfig& config);

// The port protocol: opens the port on first use and writes the 48 bytes.
// When the port cannot be opened the status line says so (once) and nothing is
// written. True when the bytes went out.
bool SendPosition(ProgramState& state, Platform& platform, Real azimuth, Real elevation);
// The same direction as "P <az> <el>" to the rotctld server of ROTOR.INI;
// a failure is reported on the status line. True when the server accepted it.
bool SendNetworkPosition(ProgramState& state, Platform& platform, Real azimuth, Real elevation);

}  // namespace satwatch
