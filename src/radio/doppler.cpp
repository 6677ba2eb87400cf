/*
 * Turns one passband point of a transponder into the receiver and transmitter dials. The downlink
 * is multiplied by 1 - v/c and the uplink is divided by it. Each result is rounded to a whole Hz,
 * and the calibration offsets are added only after rounding. PassbandPointForDial runs the
 * downlink chain backwards to recover the point from a dial reading.
 */
#include "radio/doppler.h"

#include <cmath>

namespace satwatch {

namespace {

// llround takes the nearest whole Hz and sends halves away from zero, so 437,800,000.5 becomes
// 437,800,001.
Hertz Rounded(Real value) { return static_cast<Hertz>(std::llround(value)); }

}  // namespace

Real ReceptionFactor(Real rangeRateKmPerSecond) {
  // Worked example: at +7 km/s the factor is about 0.99997665, so a 437,800,000 Hz downlink is
  // heard about 10,222 Hz lower.
  return 1.0L - rangeRateKmPerSecond / kSpeedOfLightKmPerSecond;
}

Hertz HeardOnGround(Hertz onSatellite, Real rangeRateKmPerSecond) {
  return Rounded(static_cast<Real>(onSatellite) * ReceptionFactor(rangeRateKmPerSecond));
}

Hertz SentFromGround(Hertz onSatellite, Real rangeRateKmPerSecond) {
  return Rounded(static_cast<Real>(onSatellite) / ReceptionFactor(rangeRateKmPerSecond));
}

Hertz SentBySatellite(Hertz heardOnGround, Real rangeRateKmPerSecond) {
  return Rounded(static_cast<Real>(heardOnGround) / ReceptionFactor(rangeRateKmPerSecond));
}

DopplerNumbers ComputeDopplerNumbers(const Transponder& transponder, Hertz downlinkOnSatellite,
                                     Real rangeRateKmPerSecond) {
  DopplerNumbers numbers;
  numbers.downlinkOnSatellite = downlinkOnSatellite;
  const Hertz heard = HeardOnGround(downlinkOnSatellite, rangeRateKmPerSecond);
  // The shift is taken before the offset is added, so it shows the Doppler effect alone.
  numbers.downlinkShift = heard - downlinkOnSatellite;
  numbers.downlink = heard + transponder.downlinkOffset;
  if (transponder.HasUplink()) {
    // The uplink is paired with the unshifted passband point, then corrected on its own with the
    // divided factor.
    const Hertz up = UplinkForDownlink(transponder, downlinkOnSatellite);
    const Hertz sent = SentFromGround(up, rangeRateKmPerSecond);
    numbers.uplinkOnSatellite = up;
    numbers.uplinkShift = sent - up;
    numbers.uplink = sent + transponder.uplinkOffset;
  }
  return numbers;
}

Hertz PassbandPointForDial(const Transponder& transponder, Hertz downlinkDial,
                           Real rangeRateKmPerSecond) {
  // The dial carries the calibration offset, so the offset must come off before the Doppler shift
  // is undone.
  const Hertz heard = downlinkDial - transponder.downlinkOffset;
  return ClampToPassband(transponder, SentBySatellite(heard, rangeRateKmPerSecond));
}

}  // namespace satwatch
