/*
 * Builds the map's panel texts for one instant without drawing anything. It computes the satellite
 * state at t and one second earlier, then formats clock, date, direction, range, phase and the
 * three Doppler shifts. It forgets the stored pass and searches again from t. In the world map
 * view it adds the pointer's position, locator and distance from the own site. The satellite's
 * stored pass is changed, so callers see the pass of t afterwards.
 */
#include "shell/map_screen/map_instant_texts.h"

#include "config/mode_schedule.h"
#include "core/locator.h"
#include "core/observer.h"
#include "core/pass_search.h"
#include "core/time_base.h"
#include "map/map_projection.h"
#include "state/program_clock.h"
#include "state/program_model.h"

namespace satwatch {

PanelTexts MapInstantTexts(ProgramState& state, int index, DayNumber t, bool mapView,
                           SurfacePoint pointer) {
  const Settings& settings = state.settings;
  PanelTexts texts;
  // The second before gives the trend and, for the classic model, the range
  // rate behind the Doppler shifts.
  const Real before = ComputeState(state, t - kOneSecond, index, 1, true).elevation;
  const SatState seen = ComputeState(state, t, index, 1, true);
  // The illumination mark goes into the elevation text beside the trend.
  const char light = Illumination(state, t, seen);
  const Real elevation = seen.elevation;

  const TimeOfDay time = TimeOfDayOf(t);
  texts.clock = {FormatClockTime(time.hours, time.minutes, time.seconds), kSlotYellow, kSlotSea};
  texts.date = {FormatDate(state, t), kSlotYellow, kSlotSea};
  texts.azimuth = {AzimuthText(seen.azimuth), ElevationSlot(elevation)};
  texts.elevation = {ElevationText(elevation, before, light), ElevationSlot(elevation)};
  texts.qrb = {RangeText(seen.range, settings.useMiles)};
  texts.phase = {PhaseText(seen.phase)};
  // One Doppler text for each of the three frequencies in the settings.
  for (std::size_t k = 0; k < 3; ++k)
    texts.doppler[k] = {DopplerText(DopplerShift(state, index, settings.dopplerFrequency[k]))};

  // The map searches passes whatever AOS says; a pass kept from another
  // instant is searched anew.
  state.satellites[index].pass.Forget();
  SearchNextPass(state, t, index, {});
  const NextPass& pass = state.satellites[index].pass;
  // At exactly zero elevation neither text is set, and the AOS/LOS text keeps its default.
  if (elevation > 0) texts.aosLos = {pass.losText, kSlotYellow};
  if (elevation < 0) texts.aosLos = {pass.aosText, kSlotGrid};
  texts.maxElevation = {MaxElevationText(pass.maxElevation)};
  texts.mode = {CurrentMode(state.satellites[index].modes, seen.phase)};

  // In the sky chart view or outside the map area, the four pointer texts stay at their defaults.
  if (mapView && InsideMap(pointer)) {
    const Real longitude = PointerLongitude(pointer);
    const Real latitude = PointerLatitude(pointer);
    const Real distance = GreatCircleDistance(*state.math, settings.ownSite.longitude,
                                              settings.ownSite.latitude, longitude, latitude);
    texts.pointerLongitude = {PointerLongitudeText(longitude)};
    texts.pointerLatitude = {PointerLatitudeText(latitude)};
    texts.pointerLocator = {PointerLocatorText(PositionToLocator(longitude, latitude))};
    texts.pointerDistance = {DistanceText(distance, settings.useMiles)};
  }
  return texts;
}

}  // namespace satwatch
