/*
 * Turns satellite, pass and pointer values into the fixed-width texts of the panel fields, and
 * writes a whole set of them at once. Each formatter pads its number with Fixed (total width,
 * decimals) and appends a degree sign, trend arrow, illumination letter or distance unit.
 * DrawPanelTexts hands each non-empty PanelText to DrawTextField at its panel_field corner.
 */
#include "map/map_panel_texts.h"

#include "core/units.h"
#include "map/map_text_field.h"
#include "platform/number_text.h"

namespace satwatch {

namespace {

constexpr char kDegreeSign = '\xF8';
constexpr char kRising = '\x18';
constexpr char kFalling = '\x19';

void DrawOne(MapCanvas& canvas, SurfacePoint at, const PanelText& field) {
  if (field.text.empty()) return;
  // A TextField that remembers nothing, so DrawTextField repaints every cell of the text; the
  // field is dropped afterwards, so the next call repaints everything again.
  TextField drawn{at, {}};
  DrawTextField(canvas, drawn, field.text, field.foreground, field.background);
}

}  // namespace

std::string ElevationText(Real elevation, Real previousElevation, char illumination) {
  std::string text = Fixed(elevation, 5, 1);
  text += kDegreeSign;
  // The up arrow needs a strict rise: an elevation equal to the previous one shows the falling
  // arrow.
  text += elevation > previousElevation ? kRising : kFalling;
  text += illumination;
  return text;
}

std::string AzimuthText(Real azimuth) { return Fixed(azimuth, 5, 1) + kDegreeSign; }

std::string RangeText(Real rangeKm, bool useMiles) {
  // One useMiles flag picks both the converted number and the unit text, so the two always agree.
  return Fixed(ShownDistance(rangeKm, useMiles), 6, 0) + std::string(DistanceUnit(useMiles));
}

std::string MaxElevationText(Real maxElevation) { return Fixed(maxElevation, 4, 1) + kDegreeSign; }

std::string PhaseText(Real phase) { return Fixed(phase, 4, 0); }

std::string DopplerText(Real shiftKhz) { return Fixed(shiftKhz, 5, 1); }

// Exactly zero degrees counts as up and gets the yellow slot.
int ElevationSlot(Real elevation) { return elevation >= 0 ? kSlotYellow : kSlotGrid; }

// Maps the map area x 10..610 onto -180..180 degrees, e.g. x 460 gives 450 / 600 · 360 - 180 = 90;
// this is the mapping PointerPosition uses, done in long double.
Real PointerLongitude(SurfacePoint p) { return (p.x - 10) / 600.0L * 360 - 180; }
// y 5 gives 90 north, y 180 gives 90 - 175 / 350 · 180 = 0, and y 355 gives 90 south.
Real PointerLatitude(SurfacePoint p) { return 90 - (p.y - 5) / 350.0L * 180; }

std::string PointerLongitudeText(Real longitude) { return Fixed(longitude, 6, 2); }
std::string PointerLatitudeText(Real latitude) { return Fixed(latitude, 6, 2); }
// substr keeps at most four characters and takes a shorter locator whole; the two blanks fill the
// left of the field.
std::string PointerLocatorText(const std::string& locator) { return "  " + locator.substr(0, 4); }
std::string DistanceText(Real distanceKm, bool useMiles) {
  return Fixed(ShownDistance(distanceKm, useMiles), 5, 0) + std::string(DistanceUnit(useMiles));
}

void DrawPanelTexts(MapCanvas& canvas, const PanelTexts& t) {
  namespace at = panel_field;
  DrawOne(canvas, at::kClock, t.clock);
  DrawOne(canvas, at::kDate, t.date);
  DrawOne(canvas, at::kAzimuth, t.azimuth);
  DrawOne(canvas, at::kElevation, t.elevation);
  for (std::size_t k = 0; k < 3; ++k) DrawOne(canvas, at::kDoppler[k], t.doppler[k]);
  DrawOne(canvas, at::kAosLos, t.aosLos);
  DrawOne(canvas, at::kMaxElevation, t.maxElevation);
  DrawOne(canvas, at::kMode, t.mode);
  DrawOne(canvas, at::kPhase, t.phase);
  DrawOne(canvas, at::kQrb, t.qrb);
  DrawOne(canvas, at::kPointerLongitude, t.pointerLongitude);
  DrawOne(canvas, at::kPointerLatitude, t.pointerLatitude);
  DrawOne(canvas, at::kPointerLocator, t.pointerLocator);
  DrawOne(canvas, at::kPointerDistance, t.pointerDistance);
}

}  // namespace satwatch
