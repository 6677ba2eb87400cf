#pragma once
// The per-pass tick of the live views, shared by the main screen's table and
// the map screen: the acquisition and loss signals of a satellite that rose or
// set, the automatic rotator step in real time, and the end of a pass (the
// first-pass flags move on and a running prediction advances by timeStep).
// Each view only says how it shows a rotator move.

#include <functional>

#include "platform/platform.h"
#include "shell/rotator/planned_rotator.h"
#include "state/program_state.h"
#include "state/tracked_row.h"

namespace satwatch {

// The acquisition and loss signals of a row whose site 1 rose or set, unless
// a prediction runs.
void SoundPassEvents(ProgramState& state, Platform& platform, const TrackedRow& tracked);

// Moves the rotator to rotorTarget when due (only while rotorEnabled and
// rotorTracking are on), along the planned path of its pass, in real time
// even during a prediction. After a move `report` gets rotorTarget's state
// at the host's time and the short beep sounds
// when sound is on. The rotator's other news (pre-position, park, the plan's
// losses, the event programs) goes to `event`, without one to the status
// line. True after a move.
using RotatorMoveReport = std::function<void(const SatState& target)>;
bool RotatorTick(ProgramState& state, Platform& platform, const RotatorMoveReport& report,
                 const RotatorEventSink& event = {});

// The main screen's look at the station engine (which runs on its own): a
// rotator move is reported on row 25, the station's news and a radio that
// fails or comes back on the status line.
void StationStep(ProgramState& state, Platform& platform);

// The same for the map screen: moves, news and the radio's problems go to
// `event` (the map's event list).
void StationStepTo(ProgramState& state, Platform& platform, const RotatorMoveReport& moved,
                   const RotatorEventSink& event);

// The simulated clock moves on by timeStep. The map screen does this after
// every pass; it counts only while a prediction runs.
void AdvanceSimulatedClock(ProgramState& state);

// The end of a refresh pass of a live view: the first-pass flags move on and
// a running prediction advances by its step (RotatorStep opens the next).
void EndOfPass(ProgramState& state, Platform& platform, TablePass& pass);

}  // namespace satwatch
