#pragma once
// The live screens and the station engine: the snapshot handed over when
// its inputs changed (a reload, an update, the setup, the transponder file),
// the commands of the keys, and the view copied once a pass. The engine
// itself runs on its own thread from the start of the main screen to the
// quit, whatever screen or dialog is shown; nothing here waits on it.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/program_state.h"
#include "station/station_command.h"
#include "station/station_snapshot.h"

namespace satwatch {

// What the engine needs of the program's state.
StationSnapshot StationSnapshotOf(const ProgramState& state, Platform& platform);

// Hands a new snapshot over when its inputs changed, copies the view, and
// lets the screens' flags (radio and rotator tracking) follow what the engine
// did once it has taken every command posted. No engine: nothing.
void SyncStation(ProgramState& state, Platform& platform);

void PostStation(ProgramState& state, const StationCommand& command);

// The rotator follows rotorTarget (by its catalogue number) while
// rotorTracking is on, else it stops.
void FollowWithRotator(ProgramState& state);

// The engine's news lines not shown yet.
std::vector<std::string> TakeStationNews(ProgramState& state);

}  // namespace satwatch
