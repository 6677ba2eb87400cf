// The panels' text fields of the map screen and the background scan for the
// rises and sets of every satellite.

#include <array>
#include <cstdio>
#include <optional>

#include "config/mode_schedule.h"
#include "core/locator.h"
#include "core/observer.h"
#include "core/pass_search.h"
#include "core/units.h"
#include "platform/number_text.h"
#include "shell/map_screen/map_screen_parts.h"
#include "shell/radio/doppler_panel.h"
#include "shell/radio/radio_control.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/signals.h"

namespace satwatch {

namespace {

// Draws text into a field on the map canvas, on the panel background unless another slot is given.
void Field(Platform& platform, MapScreen& map, TextField& field, std::string_view text,
           int foregroundSlot, int backgroundSlot = kSlotPanel) {
  MapCanvas canvas = CanvasOf(platform, map);
  UpdateTextField(canvas, field, text, foregroundSlot, backgroundSlot);
}

// Status sink that drops UpdateNextPass's messages on the map screen.
void NoStatus(std::string_view) {}

}  // namespace

// Empties each listed field's shown text and sets the clock parts to -1, which no time matches, so
// the next update writes all of them again.
void ResetInfoFields(MapScreen& map) {
  MapFields& f = map.fields;
  for (TextField* field : {&f.clock,
                           &f.date,
                           &f.title,
                           &f.azimuth,
                           &f.elevation,
                           &f.doppler[0],
                           &f.doppler[1],
                           &f.doppler[2],
                           &f.aosLos,
                           &f.maxElevation,
                           &f.mode,
                           &f.phase,
                           &f.qrb,
                           &f.pointerLongitude,
                           &f.pointerLatitude,
                           &f.pointerLocator,
                           &f.pointerDistance,
                           &f.radio[0],
                           &f.radio[1],
                           &f.radio[2]})
    field->shown.clear();
  f.radioShown = false;  // a redraw puts the panel's own labels back
  f.clockHours = f.clockMinutes = f.clockSeconds = -1;
}

// Clearing shown first makes the title be written even when its text is unchanged.
void ShowSatelliteTitle(ProgramState& state, Platform& platform, MapScreen& map) {
  map.fields.title.shown.clear();
  Field(platform, map, map.fields.title, "--- " + Name11(state, map.satellite) + " ---",
        kSlotYellow);
}

// Above the horizon the field shows LOS in yellow, below it AOS in the grid slot; at exactly 0 the
// field keeps what it shows.
void UpdatePassFields(ProgramState& state, Platform& platform, MapScreen& map) {
  const NextPass& pass = state.satellites[map.satellite].pass;
  const Real elevation = map.seen.elevation;
  MapFields& f = map.fields;
  if (elevation > 0) Field(platform, map, f.aosLos, pass.losText, kSlotYellow);
  const std::string maxText = MaxElevationText(pass.maxElevation);
  const std::string mode = CurrentMode(state.satellites[map.satellite].modes, map.seen.phase);
  if (elevation < 0) Field(platform, map, f.aosLos, pass.aosText, kSlotGrid);
  Field(platform, map, f.maxElevation, maxText, kSlotGrid);
  Field(platform, map, f.mode, mode, kSlotGrid);
}

void UpdateInfoFields(ProgramState& state, Platform& platform, MapScreen& map) {
  MapFields& f = map.fields;
  const SatState& seen = map.seen;
  const TimeOfDay now = CurrentTimeOfDay(state, platform);
  // The clock field is written only when a time part differs from the last one written.
  if (now.hours != f.clockHours || now.minutes != f.clockMinutes || now.seconds != f.clockSeconds) {
    Field(platform, map, f.clock, FormatClockTime(now.hours, now.minutes, now.seconds), kSlotYellow,
          kSlotSea);
    f.clockHours = now.hours;
    f.clockMinutes = now.minutes;
    f.clockSeconds = now.seconds;
  }
  Field(platform, map, f.date, FormatDate(state, CurrentDayNumber(state, platform)), kSlotYellow,
        kSlotSea);

  const Real elevation = seen.elevation;
  Field(platform, map, f.azimuth, AzimuthText(seen.azimuth), ElevationSlot(elevation));

  // A new text is made only when the elevation changed. Otherwise the shown text is reused, and
  // the comparison below finds nothing to do.
  const std::string elevationText =
      elevation != map.previousElevation
          ? ElevationText(elevation, map.previousElevation, map.illumination)
          : f.elevation.shown;
  if (elevationText != f.elevation.shown) {
    // With a previous elevation of -0.3 and 0.2 now, crossed is true. The three fields are cleared
    // so they redraw in the new colour, and the next pass is searched again with its status
    // dropped.
    const bool crossed = (elevation >= 0) != (map.previousElevation >= 0);
    if (crossed) {
      // The fields change colour with the horizon.
      f.azimuth.shown.clear();
      f.elevation.shown.clear();
      f.aosLos.shown.clear();
      UpdateNextPass(state, platform, map.satellite, NoStatus);
      UpdatePassFields(state, platform, map);
    }
    // previousElevation follows only when the text changed, so the trend is taken against the last
    // written value.
    map.previousElevation = elevation;
    Field(platform, map, f.elevation, elevationText, ElevationSlot(elevation));
  }

  Field(platform, map, f.qrb, RangeText(seen.range, state.settings.useMiles), kSlotGrid);
  const std::string phase = PhaseText(seen.phase);
  if (phase != f.phase.shown) {
    // The mode may change with the phase.
    UpdatePassFields(state, platform, map);
    Field(platform, map, f.phase, phase, kSlotGrid);
  }
  UpdateDopplerFields(state, platform, map);
}

namespace {

// From the label's column to the event list's panel.
constexpr std::size_t kRadioLineWidth = 23;

// The radio's three lines for the satellite shown, when the radio side
// follows it: the frequency on the satellite, the corrected downlink and
// uplink with their shifts, each as wide as the Doppler panel's line.
std::optional<std::array<std::string, 3>> RadioLines(ProgramState& state, Platform& platform,
                                                     int satellite) {
  // No lines when the radio follows another satellite or there are no current radio numbers.
  if (RadioSatellite(state) != satellite) return std::nullopt;
  const std::optional<RadioNow> now = CurrentRadioNumbers(state, platform);
  if (!now) return std::nullopt;
  const DopplerNumbers& n = now->numbers;
  // Signed whole-hertz shift with a leading space: 1250 gives " +1250" and -300 gives " -300".
  const auto shift = [](Hertz hz) {
    char text[16];
    std::snprintf(text, sizeof text, " %+lld", static_cast<long long>(hz));
    return std::string(text);
  };
  // The third line stays empty when there is no uplink.
  std::array<std::string, 3> lines{
      "Sat  " + MegahertzText(n.downlinkOnSatellite) + (state.radio.tracking ? " RIG" : ""),
      (state.settings.english ? "Down " : "Ab   ") + MegahertzText(n.downlink) +
          shift(n.downlinkShift),
      n.uplink ? (state.settings.english ? "Up   " : "Auf  ") + MegahertzText(*n.uplink) +
                     shift(*n.uplinkShift)
               : std::string()};
  // Each line is padded or cut to 23 characters, so a shorter text covers a longer one written
  // before.
  for (std::string& line : lines) line.resize(kRadioLineWidth, ' ');
  return lines;
}

}  // namespace

void UpdateDopplerFields(ProgramState& state, Platform& platform, MapScreen& map) {
  MapFields& f = map.fields;
  // When radio lines exist they fill the three radio fields, and the Doppler shifts are not
  // written on this pass.
  if (const auto lines = RadioLines(state, platform, map.satellite)) {
    f.radioShown = true;
    for (std::size_t k = 0; k < 3; ++k) Field(platform, map, f.radio[k], (*lines)[k], kSlotGrid);
    return;
  }
  if (f.radioShown) {
    // The panel's labels come back, and with them the shifts of the three
    // frequencies of SATELLIT.INI.
    f.radioShown = false;
    for (std::size_t k = 0; k < 3; ++k) {
      // A frequency of 145.8 gives " 145.800:        kHz", the number right-aligned in 8 places.
      char label[64];
      std::snprintf(label, sizeof label, "%8.3f:        kHz",
                    static_cast<double>(state.settings.dopplerFrequency[k]));
      std::string text = label;
      text.resize(kRadioLineWidth, ' ');
      Field(platform, map, f.radio[k], text, kSlotBlack);
      // Both shown texts are cleared: the radio lines are written in full when they come back, and
      // the loop below rewrites the shifts over the new labels.
      f.radio[k].shown.clear();
      f.doppler[k].shown.clear();
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const Real shift = DopplerShift(state, map.satellite, state.settings.dopplerFrequency[k]);
    Field(platform, map, f.doppler[k], DopplerText(shift), kSlotGrid);
  }
}

// Pointer longitude, latitude, locator and great-circle distance from the own site, written into
// the four pointer fields.
void UpdatePointerFields(ProgramState& state, Platform& platform, MapScreen& map) {
  const Real longitude = PointerLongitude(map.pointer);
  const Real latitude = PointerLatitude(map.pointer);
  const Settings& s = state.settings;
  const Real distance = GreatCircleDistance(*state.math, s.ownSite.longitude, s.ownSite.latitude,
                                            longitude, latitude);
  MapFields& f = map.fields;
  Field(platform, map, f.pointerLongitude, PointerLongitudeText(longitude), kSlotGrid);
  Field(platform, map, f.pointerLatitude, PointerLatitudeText(latitude), kSlotGrid);
  Field(platform, map, f.pointerLocator, PointerLocatorText(PositionToLocator(longitude, latitude)),
        kSlotGrid);
  Field(platform, map, f.pointerDistance, DistanceText(distance, s.useMiles), kSlotGrid);
}

// Makes the pointed place the second site: locator and coordinates from the pointer, no name and
// height 0, then PrepareSite for site 2.
void MoveSecondSite(ProgramState& state, SurfacePoint pointer) {
  Settings& s = state.settings;
  const Real longitude = PointerLongitude(pointer);
  const Real latitude = PointerLatitude(pointer);
  s.secondLocator = PositionToLocator(longitude, latitude);
  s.secondSite.longitude = longitude;
  s.secondSite.latitude = latitude;
  s.secondSite.name.clear();
  s.secondSite.height = 0;
  PrepareSite(state, 2);
}

void ScanStep(ProgramState& state, Platform& platform, MapScreen& map) {
  ScanState& scan = map.scan;
  // Only every fifth call scans a satellite.
  if (++scan.passCounter < 5) return;
  scan.passCounter = 0;
  const int count = state.satellites.count;
  // With no satellites the counter still resets, but nothing is scanned.
  if (count < 1) return;
  ++scan.scanned;
  // The shown satellite is stepped over: with 3 satellites and satellite 2 shown the order is 1,
  // 3, 1, 3. Past the count the scan wraps to 1 and firstSweep is cleared.
  if (scan.scanned == map.satellite) ++scan.scanned;
  if (scan.scanned > count) {
    scan.scanned = 1;
    scan.firstSweep = false;
  }
  const DayNumber t = CurrentDayNumber(state, platform);
  const Real elevation = ComputeState(state, t, scan.scanned, 1, false).elevation;
  TrackMemory& track = state.satellites[scan.scanned].track;
  // While firstSweep is set only elevations are recorded, so satellites already up give no AOS
  // event when scanning starts.
  if (!scan.firstSweep) {
    const TimeOfDay now = CurrentTimeOfDay(state, platform);
    const std::string clock = FormatClockTime(now.hours, now.minutes, now.seconds);
    const char* what = nullptr;
    if (elevation >= 0 && track.listElevation1 < 0)
      what = ": AOS - ";
    else if (elevation < 0 && track.listElevation1 >= 0)
      what = ": LOS - ";
    if (what != nullptr) {
      AddEvent(platform, map, clock + what + Name11(state, scan.scanned));
      if (state.settings.soundEnabled) ShortBeep(platform);
    }
  }
  // Stored after each check, so the next visit compares with this elevation.
  track.listElevation1 = elevation;
}

}  // namespace satwatch
