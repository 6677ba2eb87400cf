#pragma once
// Doppler-corrected frequencies of one transponder at one range rate.
//
// A satellite moving away at v km/s is heard at f (1 - v/c) when it sends f,
// and hears f (1 - v/c) when the ground sends f. So the ground listens on the
// satellite's frequency times that factor and transmits on the wanted
// frequency at the satellite divided by it. Every frequency is rounded to the
// nearest Hz.

#include <optional>

#include "core/day_number.h"
#include "radio/transponder.h"

namespace satwatch {

inline constexpr Real kSpeedOfLightKmPerSecond = 299792.458L;

// 1 - v/c for a range rate in km/s (positive when the distance grows).
Real ReceptionFactor(Real rangeRateKmPerSecond);
// What the ground hears of a frequency sent by the satellite.
Hertz HeardOnGround(Hertz onSatellite, Real rangeRateKmPerSecond);
// What the ground sends so that the satellite hears the given frequency.
Hertz SentFromGround(Hertz onSatellite, Real rangeRateKmPerSecond);
// The satellite's frequency behind a frequency heard on the ground.
Hertz SentBySatellite(Hertz heardOnGround, Real rangeRateKmPerSecond);

// The numbers of one transponder at one passband point and range rate.
struct DopplerNumbers {
  Hertz downlinkOnSatellite = 0;  // the passband point
  Hertz downlink = 0;             // corrected, calibration offset added: the receiver's dial
  Hertz downlinkShift = 0;        // downlink - downlinkOnSatellite without the offset
  std::optional<Hertz> uplinkOnSatellite;
  std::optional<Hertz> uplink;  // corrected, calibration offset added: the transmitter's dial
  std::optional<Hertz> uplinkShift;
};

DopplerNumbers ComputeDopplerNumbers(const Transponder& transponder, Hertz downlinkOnSatellite,
                                     Real rangeRateKmPerSecond);

// The passband point behind a receiver dial reading: the offset taken off, the
// Doppler shift undone, held inside the passband.
Hertz PassbandPointForDial(const Transponder& transponder, Hertz downlinkDial,
                           Real rangeRateKmPerSecond);

}  // namespace satwatch
