#pragma once
// Every value of SATELLIT.INI with its default, and the two observer sites.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/day_number.h"
#include "core/observer_site.h"

namespace satwatch {

inline constexpr int kMaxNameListEntries = 32;

// The radios the program tunes through Hamlib's rigctld (all off by default).
struct RadioLinkSettings {
  std::string rigctld;        // RIGCTLD: host:port of the downlink radio (both links in split)
  std::string rigctldUp;      // RIGCTLD_UP: host:port of a second radio for the uplink
  bool split = false;         // RIGSPLIT: one radio takes both links
  std::string vfoDown;        // RIGVFO_DOWN: the VFO of the downlink (Main, VFOA, ...) in split
  std::string vfoUp;          // RIGVFO_UP: the VFO of the uplink in split
  std::int64_t step = 0;      // RIGSTEP: Hz; 0 = by mode (10 Hz SSB/CW, 100 Hz FM)
  bool holdDownlink = false;  // HOLD = DOWNLINK: only the uplink is corrected
  int latencyMs = 0;          // RIGLATENCY: ms from a command to the radio's new dial
};

struct Settings {
  std::string callSign;       // at most 13 characters
  std::string locator;        // 6 characters or empty
  std::string secondLocator;  // 6 characters or empty
  int mapPoints = 50;         // 25..255
  DayNumber timeShift = 0;    // whole hours stored as days
  bool aosEnabled = false;
  bool soundEnabled = true;
  bool trackEnabled = true;
  bool footprintEnabled = true;
  bool checksumEnabled = true;
  bool coprocessorMath = false;
  bool useMiles = false;
  bool english = true;
  bool monochrome = false;
  bool terminatorEnabled = false;
  bool rotorEnabled = false;
  bool sgp4Model = false;                  // SGP4: the SGP4/SDP4 model instead of the Kepler model
  bool precisePasses = false;              // PRECISE: pass times refined to a tenth of a second
  std::array<Real, 3> dopplerFrequency{};  // MHz
  // UPDATE: the file the update of all element sets offers first (as written,
  // letters not turned to capitals); empty for none.
  std::string updateFile;
  // STALE: element sets older than this many days are shown as stale.
  Real staleDays = 14;
  std::vector<std::string> selectionNames;  // SEQUENCE, at most 32 names of at most 11 characters
  std::vector<std::string> orderNames;      // ORDER / FOLGE
  ObserverSite ownSite;                     // site 1
  ObserverSite secondSite;                  // site 2

  RadioLinkSettings radio;

  const ObserverSite& Site(int number) const { return number == 2 ? secondSite : ownSite; }
  ObserverSite& Site(int number) { return number == 2 ? secondSite : ownSite; }
};

}  // namespace satwatch
