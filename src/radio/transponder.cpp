/*
 * Tuning arithmetic for one transponder: the middle of its downlink passband, holding a downlink
 * frequency inside that passband, the uplink frequency that comes down at a given downlink
 * frequency, and telling FM channels from SSB and CW by the mode text.
 */
#include "radio/transponder.h"

#include <algorithm>
#include <cctype>

namespace satwatch {

bool Transponder::IsFm() const {
  std::string upper;
  // Case does not matter, so "nbfm" counts, but a mode that also names SSB or CW, such as
  // "FM/SSB", does not.
  for (char c : mode) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("FM") != std::string::npos && upper.find("SSB") == std::string::npos &&
         upper.find("CW") == std::string::npos;
}

Hertz PassbandCentre(const Transponder& transponder) {
  // Integer division rounds an odd width down; e.g. 145,800,000..145,990,000 gives 145,895,000.
  return transponder.downlinkLow + (transponder.downlinkHigh - transponder.downlinkLow) / 2;
}

Hertz ClampToPassband(const Transponder& transponder, Hertz downlinkOnSatellite) {
  return std::clamp(downlinkOnSatellite, transponder.downlinkLow, transponder.downlinkHigh);
}

Hertz UplinkForDownlink(const Transponder& transponder, Hertz downlinkOnSatellite) {
  if (!transponder.HasUplink()) return 0;
  const Hertz intoPassband = downlinkOnSatellite - transponder.downlinkLow;
  // E.g. inverting uplink 435,000,000..435,100,000, downlink 145,900,000..146,000,000: a downlink
  // of 145,930,000 is 30,000 in, so the uplink is 435,070,000.
  return transponder.inverting ? transponder.uplinkHigh - intoPassband
                               : transponder.uplinkLow + intoPassband;
}

}  // namespace satwatch
