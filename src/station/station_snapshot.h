#pragma once
// What the station engine works on: everything it needs of the program's
// data, copied once and never changed afterwards. The screens build a new
// snapshot when the user changes one of its parts (a reload or an update of
// the element file, the setup, the transponder file) and hand it over whole.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/elements.h"
#include "core/math_functions.h"
#include "core/observer_site.h"
#include "radio/transponder.h"
#include "rotator/horizon_floor.h"
#include "rotator/rotator_config.h"

namespace satwatch {

struct StationSatellite {
  std::string name;      // as the element file names it
  bool twoLine = false;  // read from a two-line set (SGP4 is its model)
  Elements elements;
};

struct StationSnapshot {
  const MathFunctions* math = &kSoftwareMathFunctions;
  // The satellites by catalogue number: whatever the order of the file, the
  // station follows a number.
  std::map<int, StationSatellite> satellites;
  ObserverSite site;  // prepared
  bool english = true;
  bool rotorEnabled = false;
  RotatorConfig rotor;  // ROTOR.INI; its working values are the engine's own
  RadioLinkSettings radio;
  std::vector<Transponder> transponders;             // TRANSPONDERS.DAT in file order
  std::optional<std::vector<HorizonPoint>> horizon;  // umgebung.dat, where it was read

  const StationSatellite* Satellite(int catalog) const {
    const auto found = satellites.find(catalog);
    return found == satellites.end() ? nullptr : &found->second;
  }
};

}  // namespace satwatch
