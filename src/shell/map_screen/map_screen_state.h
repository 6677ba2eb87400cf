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
  TextField title{{kPanelLabelColumn + 4, kPanelTitleRow}, {}};
  TextField azimuth{{kPanelValueColumn, kPanelAzimuthRow}, {}};
  TextField elevation{{kPanelValueColumn, kPanelElevationRow}, {}};
  std::array<TextField, 3> doppler{{{{kPanelPointerValueColumn, kPanelDopplerRow}, {}},
                                    {{kPanelPointerValueColumn, kPanelDopplerRow + 10}, {}},
                                    {{kPanelPointerValueColumn, kPanelDopplerRow + 20}, {}}}};
  // The chosen transponder's numbers over the Doppler panel's three lines,
  // while the radio side follows the satellite shown.
  std::array<TextField, 3> radio{{{{190, kPanelDopplerRow}, {}},
                                  {{190, kPanelDopplerRow + 10}, {}},
                                  {{190, kPanelDopplerRow + 20}, {}}}};
  bool radioShown = false;
  TextField aosLos{{kPanelPassValueColumn, kPanelAosRow}, {}};
  TextField maxElevation{{kPanelPassValueColumn, kPanelMaxElevationRow}, {}};
  TextField mode{{kPanelModeValueColumn, kPanelModeRow}, {}};
  TextField phase{{kPanelPassValueColumn, kPanelModeRow}, {}};
  TextField qrb{{kPanelValueColumn, kPanelQrbRow}, {}};
  TextField pointerLongitude{{kPanelPointerValueColumn, kPanelPointerRow}, {}};
  TextField pointerLatitude{{kPanelPointerValueColumn, kPanelPointerRow + 10}, {}};
  TextField pointerLocator{{kPanelPointerValueColumn, kPanelPointerRow + 20}, {}};
  TextField pointerDistance{{kPanelPointerValueColumn, kPanelPointerRow + 30}, {}};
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
