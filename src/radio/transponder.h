#pragma once
// One transponder or beacon of a satellite as TRANSPONDERS.DAT lists it: the
// passbands of its links in Hz on the satellite, whether it turns the
// passband over, and the calibration offsets the user has set for it.

#include <cstdint>
#include <string>

namespace satwatch {

using Hertz = std::int64_t;

// Nothing a radio amateur transmits or receives lies above 300 GHz.
inline constexpr Hertz kHighestFrequency = 300'000'000'000;

struct Transponder {
  int catalogNumber = 0;
  std::string description;
  Hertz uplinkLow = 0, uplinkHigh = 0;      // 0 and 0: no uplink (a beacon)
  Hertz downlinkLow = 0, downlinkHigh = 0;  // equal for a single frequency
  std::string mode;                         // "SSB/CW", "FM", "CW", ...
  bool inverting = false;                   // the uplink's low edge comes down at the high edge
  // What the radio is set to when tracking starts (Hamlib's mode names such
  // as USB, LSB, CW, FM; empty: left as it is), and the CTCSS tone of the
  // uplink in tenths of Hz (0: none).
  std::string downlinkMode, uplinkMode;
  int toneTenthsHz = 0;
  // Calibration: added to the corrected frequency sent to the radio.
  Hertz downlinkOffset = 0;
  Hertz uplinkOffset = 0;

  bool HasUplink() const { return uplinkLow > 0; }
  // FM channels want a coarser tuning step than SSB and CW.
  bool IsFm() const;
  bool operator==(const Transponder&) const = default;
};

// The middle of the downlink passband, where tuning starts.
Hertz PassbandCentre(const Transponder& transponder);
// A downlink frequency on the satellite held inside the passband.
Hertz ClampToPassband(const Transponder& transponder, Hertz downlinkOnSatellite);
// The uplink frequency on the satellite that comes out at the given downlink
// frequency on the satellite: the same distance from the low edges, or for an
// inverting transponder from the high edge of the uplink down.
Hertz UplinkForDownlink(const Transponder& transponder, Hertz downlinkOnSatellite);

}  // namespace satwatch
