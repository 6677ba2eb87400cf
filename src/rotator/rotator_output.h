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
#include <string>

#include "core/day_number.h"
#include "platform/platform.h"
#include "rotator/rotator_config.h"

namespace satwatch {

inline constexpr int kPortWritesPerPosition = 48;
using PortWriteSequence = std::array<std::uint8_t, kPortWritesPerPosition>;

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

// The ppdev device: DEVICE when given, else /dev/parport0 for LPT1 and
// /dev/parport1 for LPT2.
std::string RotatorDevice(const RotatorConfig& config);

// What one attempt to send a direction did: delivered, or not and the failure
// to show (in the language asked for; empty when there is nothing new to say).
struct RotatorDelivery {
  bool delivered = false;
  std::string failure;
};

// Sends a position on the rotator's scale (within OutputRange) to the rotctld
// server of ROTOR.INI or else to the printer port, as it stands: no offsets,
// no turning for SOUTH. The port is opened on first use; when it cannot be
// opened nothing is written and the failure is told once
// (config.portFailureShown remembers it, until a direction is delivered).
RotatorDelivery DeliverScalePosition(RotatorConfig& config, bool english, Platform& platform,
                                     const RotatorCommand& position);

// The same to the two outputs alone (either may be missing).
struct RotatorOutputs {
  RotatorPort* port = nullptr;
  RotctldClient* rotctld = nullptr;
};
RotatorDelivery DeliverScalePosition(RotatorConfig& config, bool english,
                                     const RotatorOutputs& outputs, const RotatorCommand& position);

}  // namespace satwatch
