#pragma once
// What the live map screen keeps while it runs, shared by its passes, its
// panel fields, its clicks and keys and its full redraw.

#include <array>
#include <string>

#include "core/day_number.h"
#include "core/time_base.h"
#include "map/map_canvas.h"
#include "map/map_drawing.h"
#include "map/map_event_list.h"
#include "map/map_images.h"
#include "map/map_layout.h"
#include "map/map_text_field.h"
#include "platform/input.h"

namespace satwatch {

// The text fields of the panels and of the clock corner.
struct MapFields {
  TextField clock{{520, 15}, {}};
  TextField date{{520, 25}, {}};
  TextField title{{19, 379}, {}};
  TextField azimuth{{110, 389}, {}};
  TextField elevation{{110, 399}, {}};
  std::array<TextField, 3> doppler{{{{285, 379}, {}}, {{285, 389}, {}}, {{285, 399}, {}}}};
  // The chosen transponder's numbers over the Doppler panel's three lines,
  // while the radio side follows the satellite shown.
  std::array<TextField, 3> radio{{{{190, 379}, {}}, {{190, 389}, {}}, {{190, 399}, {}}}};
  bool radioShown = false;
  TextField aosLos{{120, 426}, {}};
  TextField maxElevation{{120, 436}, {}};
  TextField mode{{60, 446}, {}};
  TextField phase{{120, 446}, {}};
  TextField qrb{{110, 456}, {}};
  TextField pointerLongitude{{285, 426}, {}};
  TextField pointerLatitude{{285, 436}, {}};
  TextField pointerLocator{{285, 446}, {}};
  TextField pointerDistance{{285, 456}, {}};
  // The clock field's time as drawn last; -1 before the first drawing.
  int clockHours = -1, clockMinutes = -1, clockSeconds = -1;
};

// The background search for rises and sets of every satellite: one
// satellite every fifth pass.
struct ScanState {
  int passCounter = 0;  // 0..4
  int scanned = 0;      // the satellite scanned last; 0 when the screen opens
  bool firstSweep = true;
};

struct MapScreen {
  int satellite = 1;
  int site = 1;
  MapWindow window;
  bool firstDraw = true;
  bool sunFirst = true;
  SurfacePoint satPixel, previousPixel{0, 0}, savedMapPixel;
  bool redrawFootprint = false;
  DayNumber lastTerminatorTime = 0;
  Real previousElevation = 0;
  Real startAzimuth = 0;
  bool horizonProfileExists = false;
  std::string horizonProfile;  // the text of umgebung.dat
  bool manualRotor = false;
  bool cycleAll = false;
  DayNumber lastCycleTime = 0;
  SurfacePoint pointer{10, 10}, pointerDrawn{10, 10};
  int buttons = 0;
  KeyWord key = 0;
  bool leave = false;  // Esc, Q, the Quit button or the right button
  bool aosAtEntry = false;
  char illumination = 'D';  // the satellite's letter of this pass

  ColourTable colours{};  // the map's colour slots (monochrome rewritten)
  MapImages images;
  MapOverlays overlays;
  MapFields fields;
  EventList events;
  ScanState scan;
};

}  // namespace satwatch
