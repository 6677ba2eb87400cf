#pragma once
// What the live map screen keeps while it runs, shared by its passes, its
// panel fields, its clicks and keys and its full redraw.

#include <array>
#include <string>

#include "core/day_number.h"
#include "core/sat_state.h"
#include "core/time_base.h"
#include "map/map_canvas.h"
#include "map/map_drawing.h"
#include "map/map_event_list.h"
#include "map/map_images.h"
#include "map/map_layout.h"
#include "map/map_panel_texts.h"
#include "map/map_text_field.h"
#include "platform/input.h"

namespace satwatch {

// The text fields of the panels and of the clock corner.
struct MapFields {
  TextField clock{panel_field::kClock, {}};
  TextField date{panel_field::kDate, {}};
  TextField title{panel_field::kTitle, {}};
  TextField azimuth{panel_field::kAzimuth, {}};
  TextField elevation{panel_field::kElevation, {}};
  std::array<TextField, 3> doppler{{{panel_field::kDoppler[0], {}},
                                    {panel_field::kDoppler[1], {}},
                                    {panel_field::kDoppler[2], {}}}};
  // The chosen transponder's numbers over the Doppler panel's three lines,
  // while the radio side follows the satellite shown.
  std::array<TextField, 3> radio{{{{190, kPanelDopplerRow}, {}},
                                  {{190, kPanelDopplerRow + 10}, {}},
                                  {{190, kPanelDopplerRow + 20}, {}}}};
  bool radioShown = false;
  TextField aosLos{panel_field::kAosLos, {}};
  TextField maxElevation{panel_field::kMaxElevation, {}};
  TextField mode{panel_field::kMode, {}};
  TextField phase{panel_field::kPhase, {}};
  TextField qrb{panel_field::kQrb, {}};
  TextField pointerLongitude{panel_field::kPointerLongitude, {}};
  TextField pointerLatitude{panel_field::kPointerLatitude, {}};
  TextField pointerLocator{panel_field::kPointerLocator, {}};
  TextField pointerDistance{panel_field::kPointerDistance, {}};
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
  bool leave = false;       // Esc, Q, the Quit button or the right button
  SatState seen;            // the satellite from its site at this pass's instant
  char illumination = 'D';  // the satellite's letter of this pass

  ColourTable colours{};  // the map's colour slots (monochrome rewritten)
  MapImages images;
  MapOverlays overlays;
  MapFields fields;
  EventList events;
  ScanState scan;
};

}  // namespace satwatch
