#pragma once
// The path the rotator takes through one pass, planned before the pass from
// the satellite's directions at even steps. A rotator whose azimuth reaches
// past one turn (0..450, -180..540) takes the branch of the azimuth that needs
// no turn to the end stop during the pass; one that reaches 180 degrees of
// elevation may go over the top (azimuth + 180, elevation 180 - el), which
// spares the fast azimuth swing of a pass near the zenith. Where neither
// keeps the antenna on the satellite the plan takes the least loss and says
// so. The commanded positions stay within the rotator's range and, with its
// speed known, never ask more than it allows from one step to the next.

#include <string>
#include <vector>

#include "core/day_number.h"
#include "rotator/horizon_floor.h"

namespace satwatch {

// Planning assumes this speed (degrees per second on either axis) when
// ROTOR.INI gives none: a common medium-sized azimuth-elevation rotator.
inline constexpr Real kDefaultRotatorSpeed = 5;

// The satellite's direction seen from the site at one instant.
struct PassSample {
  DayNumber time = 0;
  Real azimuth = 0;    // degrees, true, 0 <= az < 360
  Real elevation = 0;  // degrees
};

// What the rotator can reach, on its own scale: the scale reads azimuth
// `azimuthZero` as 0 and elevation `elevationZero` as 0 (the zero offsets,
// and a scale that starts in the south).
struct RotatorRange {
  Real azimuthMin = 0, azimuthMax = 360;  // the end stops
  Real elevationMax = 90;
  Real speed = kDefaultRotatorSpeed;  // degrees per second on either axis
  // The commands ask no more than `speed` from one step to the next; without,
  // the speed only chooses the path and the commands are the directions as
  // they come (for a rotator whose speed is not known).
  bool limitCommands = true;
  Real azimuthZero = 0, elevationZero = 0;
  // Off the satellite by more than this (degrees) counts as lost.
  Real tolerance = 5;
  // The local horizon the antenna stays above, when given.
  std::vector<HorizonPoint> floor;
  bool useFloor = false;
};

// One commanded position on the rotator's scale.
struct RotatorCommand {
  DayNumber time = 0;
  Real azimuth = 0;
  Real elevation = 0;
};

struct RotatorPlan {
  std::vector<RotatorCommand> commands;  // one per sample, in time order
  bool flipped = false;  // part of the pass is taken over the top (elevation past 90)
  int endStopTurns = 0;  // turns across the range during the pass
  Real lostSeconds = 0;  // time the antenna is off the satellite by more than the tolerance
  // Losses under a second are not worth a word.
  bool Clear() const { return endStopTurns == 0 && lostSeconds < 1; }
};

// The scale position that points at a true direction: the azimuth brought
// into the range at the branch nearest `near` (itself on the scale), the
// elevation held to 0..elevationMax.
RotatorCommand ScalePositionFor(const RotatorRange& range, Real azimuth, Real elevation, Real near);

// The true direction a scale position points at (azimuth 0..360, elevation
// at most 90: past 90 the antenna looks over the top).
PassSample TrueDirectionOf(const RotatorRange& range, const RotatorCommand& command);

// Plans the pass given by its samples (at least one, in time order).
RotatorPlan PlanRotatorPass(const std::vector<PassSample>& samples, const RotatorRange& range);

// The position the plan commands at t: between two commands the straight
// line joining them, before the first the first, after the last the last.
RotatorCommand PlannedPosition(const RotatorPlan& plan, DayNumber t);

// A line of at most 28 characters for the event list saying how the plan
// goes: over the top, with a turn at the end stop, or with the seconds lost.
// Empty for a plan that simply follows the satellite.
std::string PlanEventText(const RotatorPlan& plan, bool english);

}  // namespace satwatch
