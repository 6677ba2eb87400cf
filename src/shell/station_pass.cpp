/*
 * Keeps the station engine fed and read from the screens' side. Each pass SyncStation fingerprints
 * the snapshot's inputs with InputsOf and hands over a fresh StationSnapshotOf only on the first
 * pass or when the fingerprint changed, then copies the engine's view. PostStation counts every
 * command in link.posted, and SyncStation lets the view set the screens' tracking flags only once
 * the view's commandsTaken has reached that count. TakeStationNews hands out the news lines past
 * link.newsSeen.
 */
#include "shell/station_pass.h"

#include <functional>

#include "rotator/horizon_floor.h"
#include "shell/rotator/planned_rotator.h"
#include "station/station_engine.h"

namespace satwatch {
namespace {

// Folds value into seed with a fixed odd constant and two shifts of the seed, so the same values
// mixed in another order give another seed.
void Mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T>
void MixValue(std::size_t& seed, const T& value) {
  Mix(seed, std::hash<T>{}(value));
}

// Cheap enough for every pass: what a snapshot is built from.
std::size_t InputsOf(const ProgramState& state) {
  // The fingerprint covers the table's count, each entry's number, name and elements, the own
  // site, the language, the rotor switch, the radio settings, the function set, whether the
  // transponders are loaded and how many there are; the rotator config and the horizon file are
  // not part of it.
  std::size_t seed = 0;
  MixValue(seed, state.satellites.count);
  for (int i = 1; i <= state.satellites.count; ++i) {
    const ElementSet& e = state.satellites[i];
    MixValue(seed, e.catalogNumber);
    MixValue(seed, e.name);
    for (const Real value : {e.epoch, e.meanMotion, e.meanAnomaly, e.raan, e.argPerigee,
                             e.inclination, e.eccentricity, e.decayRate, e.bstar})
      MixValue(seed, static_cast<double>(value));
    // The propagator's address, not its contents: a rebuilt sgp4 object changes the fingerprint
    // even when the elements are equal.
    MixValue(seed, static_cast<const void*>(e.sgp4.get()));
  }
  const Settings& s = state.settings;
  for (const Real value : {s.ownSite.latitude, s.ownSite.longitude, s.ownSite.height})
    MixValue(seed, static_cast<double>(value));
  MixValue(seed, s.english);
  MixValue(seed, s.rotorEnabled);
  MixValue(seed, s.radio.rigctld);
  MixValue(seed, s.radio.rigctldUp);
  MixValue(seed, s.radio.split);
  MixValue(seed, s.radio.vfoDown);
  MixValue(seed, s.radio.vfoUp);
  MixValue(seed, s.radio.step);
  MixValue(seed, s.radio.holdDownlink);
  MixValue(seed, s.radio.latencyMs);
  MixValue(seed, static_cast<const void*>(state.math));
  MixValue(seed, state.radio.loaded);
  MixValue(seed, state.radio.transponders.size());
  return seed;
}

}  // namespace

StationSnapshot StationSnapshotOf(const ProgramState& state, Platform& platform) {
  StationSnapshot snapshot;
  snapshot.math = state.math;
  for (int i = 1; i <= state.satellites.count; ++i) {
    const ElementSet& e = state.satellites[i];
    // Keyed by catalogue number, so a number listed twice in the table keeps the later entry's
    // name and elements.
    StationSatellite& satellite = snapshot.satellites[e.catalogNumber];
    satellite.name = e.name;
    satellite.twoLine = !e.nameLine.empty() || e.bstar != 0;
    satellite.elements = e;
  }
  snapshot.site = state.settings.ownSite;
  snapshot.english = state.settings.english;
  snapshot.rotorEnabled = state.settings.rotorEnabled;
  snapshot.rotor = state.rotator;
  snapshot.radio = state.settings.radio;
  snapshot.transponders = state.radio.transponders;
  // The horizon file is read only when the rotator masks by a floor; a file that cannot be read
  // leaves the snapshot's horizon as constructed.
  if (state.rotator.maskFloor) {
    const Files::Text profile = platform.files.Read(kHorizonProfileFile);
    if (profile.text) snapshot.horizon = ReadHorizonProfile(*profile.text);
  }
  return snapshot;
}

void SyncStation(ProgramState& state, Platform& platform) {
  StationLink& link = state.station;
  if (!link.engine) return;
  const std::size_t inputs = InputsOf(state);
  // Example: a reload that changes one epoch changes the seed, so the next pass hands over a new
  // snapshot; an unchanged table sends nothing.
  if (!link.snapshotSent || inputs != link.inputs) {
    link.engine->Update(
        std::make_shared<const StationSnapshot>(StationSnapshotOf(state, platform)));
    link.inputs = inputs;
    link.snapshotSent = true;
  }
  link.view = link.engine->View();
  // With 5 commands posted and 4 taken the flags stay as the keys set them, so a view older than
  // the last key cannot undo it.
  if (link.view.commandsTaken < link.posted) return;
  // The engine has every command: what it does now is what the screens show
  // (a satellite that left the element file switched it off).
  // The rotator's row in the table is found by its catalogue number, so a
  // reordered or reloaded element file names the satellite really followed.
  state.radio.tracking = link.view.radio.tracking;
  state.run.rotorTracking = link.view.rotator.tracking;
  // When the number is in the table twice the last row wins; when it is missing rotorTarget keeps
  // its old row.
  if (link.view.rotator.tracking)
    for (int i = 1; i <= state.satellites.count; ++i)
      if (state.satellites[i].catalogNumber == link.view.rotator.catalog) state.run.rotorTarget = i;
}

void PostStation(ProgramState& state, const StationCommand& command) {
  StationLink& link = state.station;
  if (!link.engine) return;
  link.engine->Post(command);
  // Counted only when an engine took the command, so posted stays comparable with the view's
  // commandsTaken.
  ++link.posted;
}

void FollowWithRotator(ProgramState& state) {
  const int target = state.run.rotorTarget;
  // A target outside 1..count, such as 3 after the table shrank to 2, sends a stop instead of
  // following.
  if (state.run.rotorTracking && target >= 1 && target <= state.satellites.count)
    PostStation(state,
                {StationCommand::Kind::kFollowRotator, state.satellites[target].catalogNumber});
  else
    PostStation(state, {StationCommand::Kind::kStopRotator});
}

std::vector<std::string> TakeStationNews(ProgramState& state) {
  StationLink& link = state.station;
  std::vector<std::string> lines = link.view.NewsAfter(link.newsSeen);
  // Lines come from the view of the last SyncStation; marking its whole count as seen means the
  // next call returns only lines that arrive after it.
  link.newsSeen = link.view.newsCount;
  return lines;
}

}  // namespace satwatch
