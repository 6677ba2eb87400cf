/*
 * Drives an antenna rotator for one followed satellite, one call per engine step. TakeSnapshot
 * takes over new settings while keeping the working values; Follow, Stop, Point and Quit answer
 * the screens' commands. Step plans the next pass, parks or follows between passes, pre-positions
 * before AOS and replays the plan from AOS to LOS. Every move goes through Send, which records the
 * delivered scale position and its true direction in config_, or sets a retry time when delivery
 * fails. config_.pass holds the state of one pass and is reset whenever a pass ends or the
 * satellite changes; events_ starts the AOS, pre-position and LOS programs.
 */
#include "station/rotator_station.h"

#include <algorithm>
#include <cmath>

#include "core/observer.h"
#include "core/time_base.h"
#include "platform/rotctld_client.h"
#include "rotator/horizon_floor.h"
#include "rotator/rotator_pass.h"
#include "rotator/rotator_rules.h"

namespace satwatch {
namespace {

constexpr char kDegree = '\xF8';

// Rounds both angles to whole degrees, each followed by kDegree and joined by a slash: azimuth
// 123.6 and elevation 4.4 give "124", then "4".
std::string Direction(const RotatorCommand& position) {
  return std::to_string(std::lround(static_cast<double>(position.azimuth))) + kDegree + "/" +
         std::to_string(std::lround(static_cast<double>(position.elevation))) + kDegree;
}

// Hours and minutes only, used for the AOS time in the pre-position message.
std::string ClockText(DayNumber t) {
  const TimeOfDay time = TimeOfDayOf(t);
  return TwoDigits(time.hours) + ":" + TwoDigits(time.minutes);
}

// The settings of ROTOR.INI from the snapshot, the working values kept.
RotatorConfig WithWorkingValues(const RotatorConfig& settings, const RotatorConfig& working) {
  RotatorConfig config = settings;
  config.lastAzimuth = working.lastAzimuth;
  config.lastElevation = working.lastElevation;
  config.lastUpdateTime = working.lastUpdateTime;
  config.retryAfter = working.retryAfter;
  config.scaleSent = working.scaleSent;
  config.lastScale = working.lastScale;
  // The pass under way survives a new snapshot; only the settings change.
  config.pass = working.pass;
  config.portFailureShown = working.portFailureShown;
  return config;
}

}  // namespace

PassFacts RotatorStation::Facts(const StationSatellite& satellite) const {
  return FactsOf(satellite.name, catalog_, config_.pass.pass);
}

void RotatorStation::TakeSnapshot(const StationSnapshot& snapshot, RotatorIo io,
                                  StationNews& news) {
  // Taken first, so that a pass ended below already runs its programs with the new settings.
  config_ = WithWorkingValues(snapshot.rotor, config_);
  if (tracking_ && !snapshot.rotorEnabled) Stop(io, news);  // switched off in the setup
  // Nothing more when not tracking (including just after the Stop above) or while the satellite is
  // still in the snapshot.
  if (!tracking_ || snapshot.Satellite(catalog_)) return;
  // The satellite left the element file: its pass ends and the antenna stops.
  EndPass(kEndedRemoved, io, news);
  news.Say((snapshot.english ? "Rotor: satellite " : "Rotor: Satellit ") +
           std::to_string(catalog_) +
           (snapshot.english ? " no longer in the element file - rotator off"
                             : " nicht mehr in der Elementdatei - Rotor aus"));
  tracking_ = false;
  config_.pass = RotatorPassState{};
}

void RotatorStation::EndPass(std::string_view reason, RotatorIo io, StationNews& news) {
  events_.Los(io.launcher, config_, reason, news);
}

void RotatorStation::Follow(const StationSnapshot& snapshot, int catalog, DayNumber now,
                            RotatorIo io, StationNews& news) {
  // An unknown catalogue number is ignored and leaves any current tracking as it was.
  if (!snapshot.Satellite(catalog)) return;
  // Following the same satellite again keeps its pass and plan.
  if (tracking_ && catalog == catalog_) return;
  // Switching satellites closes the open pass first, so its LOS programs still run.
  if (tracking_) EndPass(kEndedOtherSatellite, io, news);
  catalog_ = catalog;
  tracking_ = true;
  config_.pass = RotatorPassState{};
  // A timer-driven rotator moves at once, and so does a beam-driven one.
  config_.lastUpdateTime = now - 1;
  // 1000 lies outside any real angle, so it matches no earlier direction.
  config_.lastAzimuth = config_.lastElevation = 1000;
  // Clears any pending retry; Step does nothing while now is before retryAfter.
  config_.retryAfter = 0;
  // Where the antenna stands decides how early it turns for a pass.
  const auto address = ParseRotctldAddress(config_.rotctld);
  if (!config_.rotctld.empty() && io.outputs.rotctld && address) {
    double azimuth = 0, elevation = 0;
    // Only a rotctld rotator can be read; a successful read counts as the last scale position, so
    // the pre-position lead and the parking branch start from where the antenna really stands.
    if (io.outputs.rotctld->GetPosition(*address, azimuth, elevation).Ok()) {
      config_.scaleSent = true;
      config_.lastScale.azimuth = azimuth;
      config_.lastScale.elevation = elevation;
      config_.lastScale.time = now;
    }
  }
}

void RotatorStation::Stop(RotatorIo io, StationNews& news) {
  // Not tracking: no pass is open, so none is ended twice.
  if (!tracking_) return;
  EndPass(kEndedRotatorOff, io, news);
  tracking_ = false;
  config_.pass = RotatorPassState{};
}

void RotatorStation::Point(const StationSnapshot& snapshot, Real azimuth, Real elevation,
                           DayNumber now, RotatorIo io, StationNews& news) {
  // Tracking stops first, because Step would otherwise turn the antenna back to the satellite.
  Stop(io, news);
  SendDirection(snapshot, azimuth, elevation, now, io);
}

void RotatorStation::Quit(const StationSnapshot& snapshot, DayNumber now, RotatorIo io,
                          StationNews& news) {
  const bool wasTracking = tracking_;
  if (tracking_) EndPass(kEndedQuit, io, news);
  tracking_ = false;
  // Parks only with PARKONEXIT, a PARK position and the rotor enabled.
  if (!config_.parkOnExit || !config_.parkSet || !snapshot.rotorEnabled) return;
  if (!wasTracking && !config_.scaleSent) return;  // the antenna was never moved
  const RotatorRange range = OutputRange(config_);
  // The reference that picks the scale branch nearest to where the antenna stands; without any
  // move yet, the park azimuth itself.
  const Real near = config_.scaleSent ? config_.lastScale.azimuth : config_.parkAzimuth;
  RotatorCommand park = ScalePositionFor(range, config_.parkAzimuth, config_.parkElevation, near);
  park.time = now;
  if (Send(snapshot, park, now, io))
    news.Say((snapshot.english ? "Rotor parked " : "Rotor geparkt ") + Direction(park));
}

bool RotatorStation::Send(const StationSnapshot& snapshot, const RotatorCommand& position,
                          DayNumber now, RotatorIo io) {
  const RotatorDelivery delivery =
      DeliverScalePosition(config_, snapshot.english, io.outputs, position);
  if (!delivery.delivered) {
    // An empty failure text leaves the earlier message and its time as they were.
    if (!delivery.failure.empty()) {
      failure_ = delivery.failure;
      failureAt_ = now;
    }
    // Step skips all work for two seconds, then sends again.
    config_.retryAfter = now + kRotatorRetryDelay;
    return false;
  }
  failure_.clear();
  config_.retryAfter = 0;
  config_.lastUpdateTime = now;
  config_.scaleSent = true;
  config_.lastScale = position;
  // The scale position is turned back into a sky direction, so lastAzimuth and the published
  // direction are true angles, not scale values.
  const PassSample seen = TrueDirectionOf(OutputRange(config_), position);
  config_.lastAzimuth = seen.azimuth;
  config_.lastElevation = seen.elevation;
  movedAzimuth_ = seen.azimuth;
  movedElevation_ = seen.elevation;
  ++moves_;
  return true;
}

bool RotatorStation::SendDirection(const StationSnapshot& snapshot, Real azimuth, Real elevation,
                                   DayNumber now, RotatorIo io) {
  // The sky direction is converted to the rotator's scale by the settings.
  RotatorCommand position = ScaleCommandFor(config_, azimuth, elevation);
  position.time = now;
  if (!Send(snapshot, position, now, io)) return false;
  // Remembered as the satellite stood, not as the scale rounded it.
  config_.lastAzimuth = movedAzimuth_ = azimuth;
  config_.lastElevation = movedElevation_ = elevation;
  return true;
}

void RotatorStation::PlanPass(const StationSnapshot& snapshot, const StationSatellite& satellite,
                              DayNumber now, StationNews& news) {
  RotatorPassState& ps = config_.pass;
  // Just after a set the satellite may still sit on the horizon: the next
  // pass is looked for from a second after it.
  const DayNumber from = std::max(now, ps.previousLos + kOneSecond);
  // With previousLos still 0 (no pass ended yet) the search starts at now.
  ps.pass = FindRotatorPass(*snapshot.math, satellite.elements, snapshot.site, from);
  if (!ps.pass.found) {
    // No pass: planned stays false and Step idles; the search is repeated 30 minutes later.
    ps.searchAgainAt = now + kRotatorSearchAgain;
    return;
  }
  RotatorRange range = OutputRange(config_);
  // With MASKFLOOR and a horizon profile, the plan keeps the antenna above that profile.
  if (config_.maskFloor && snapshot.horizon) {
    range.useFloor = true;
    range.floor = *snapshot.horizon;
  }
  ps.plan = PlanRotatorPass(ps.pass.samples, range);
  ps.planned = true;
  news.Say(PlanEventText(ps.plan, snapshot.english));
}

// Following the satellite itself, by the update rule of MODE; with MASKFLOOR
// the antenna stays above the horizon profile here as well.
bool RotatorStation::FollowStep(const StationSnapshot& snapshot, const StationSatellite& satellite,
                                DayNumber now, RotatorIo io) {
  const SatState seen = StateSeenFrom(*snapshot.math, satellite.elements, snapshot.site, now);
  Real elevation = seen.elevation;
  // The antenna is raised to the horizon profile at the satellite's azimuth when the satellite
  // stands lower.
  if (config_.maskFloor && snapshot.horizon)
    elevation = std::max(elevation, HorizonElevationAt(*snapshot.horizon, seen.azimuth));
  // The update rule of MODE decides; when no update is due nothing is sent.
  if (!FollowUpdateDue(config_, now, seen.azimuth, elevation)) return false;
  return SendDirection(snapshot, seen.azimuth, elevation, now, io);
}

bool RotatorStation::IdleStep(const StationSnapshot& snapshot, const StationSatellite& satellite,
                              DayNumber now, RotatorIo io, StationNews& news) {
  // Without PARK the antenna keeps following the satellite between passes.
  if (!config_.parkSet) return FollowStep(snapshot, satellite, now, io);
  // Parks once per pass state; the flag clears only when the pass state is reset.
  if (config_.pass.parked) return false;
  const RotatorRange range = OutputRange(config_);
  // Before any move the plain branch (0..360 on the scale), else the nearest.
  Real near = std::fmod(config_.parkAzimuth - range.azimuthZero, 360.0L);
  // Example: park azimuth 10 with azimuthZero 180 gives fmod(-170, 360) = -170, then 190 on the
  // scale.
  if (near < 0) near += 360;
  if (config_.scaleSent) near = config_.lastScale.azimuth;
  RotatorCommand park = ScalePositionFor(range, config_.parkAzimuth, config_.parkElevation, near);
  park.time = now;
  if (!Send(snapshot, park, now, io)) return false;
  config_.pass.parked = true;
  news.Say((snapshot.english ? "Rotor parked " : "Rotor geparkt ") + Direction(park));
  return true;
}

// PREPOSITION minutes, or the slew from where the antenna stands to the
// pass's start at SPEED and a margin, whichever is longer.
Real RotatorStation::PrepositionLeadSeconds() const {
  // Example: PREPOSITION 1 gives 60 s; a 180-degree turn at speed 3 takes 60 s, plus the 30 s
  // margin, 90 s, so the lead is 90 s.
  const Real lead = config_.prepositionMinutes * 60.0L;
  const RotatorPlan& plan = config_.pass.plan;
  // Without a known antenna position or any planned command, only the minutes count.
  if (!config_.scaleSent || plan.commands.empty()) return lead;
  const RotatorCommand& start = plan.commands.front();
  // The larger of the two axis differences decides the slew time.
  const Real turn = std::max(std::fabs(start.azimuth - config_.lastScale.azimuth),
                             std::fabs(start.elevation - config_.lastScale.elevation));
  const Real speed = OutputRange(config_).speed;
  return std::max(lead, turn / speed + kPrepositionMarginSeconds);
}

void RotatorStation::Step(const StationSnapshot& snapshot, DayNumber now, RotatorIo io,
                          StationNews& news) {
  if (!snapshot.rotorEnabled || !tracking_) return;
  const StationSatellite* satellite = snapshot.Satellite(catalog_);
  // A satellite missing from the snapshot is handled by TakeSnapshot, which ends the pass.
  if (!satellite) return;
  RotatorPassState& ps = config_.pass;
  // Past LOS the pass closes; the reset state keeps previousLos, so PlanPass searches after that
  // set.
  if (ps.planned && now > ps.pass.los) {
    EndPass(kEndedAtLos, io, news);
    const DayNumber los = ps.pass.los;
    ps = RotatorPassState{};
    ps.previousLos = los;
  }
  // Checked after the LOS test, so a pass still ends on time while a failed delivery waits.
  if (now < config_.retryAfter) return;
  // searchAgainAt is 0 in a reset state, so a new pass is searched at once.
  if (!ps.planned && now >= ps.searchAgainAt) PlanPass(snapshot, *satellite, now, news);
  if (!ps.planned) {
    IdleStep(snapshot, *satellite, now, io, news);
    return;
  }
  if (now >= ps.pass.aos) {
    // The AOS programs start once per pass, then the plan is followed by the update rule.
    if (!ps.aosDone) {
      ps.aosDone = true;
      events_.Aos(io.launcher, config_, Facts(*satellite), news);
    }
    const RotatorCommand position = PlannedPosition(ps.plan, now);
    if (PlanUpdateDue(config_, position, now)) Send(snapshot, position, now, io);
    return;
  }
  if (config_.prepositionMinutes > 0 &&
      now >= ps.pass.aos - PrepositionLeadSeconds() * kOneSecond) {
    // Once pre-positioned, the antenna waits here instead of idling, so it is not parked away
    // again before AOS.
    if (ps.prepositioned || ps.plan.commands.empty()) return;
    RotatorCommand start = ps.plan.commands.front();
    start.time = now;
    // A failed send leaves prepositioned false, so it is tried again after the retry delay.
    if (!Send(snapshot, start, now, io)) return;
    ps.prepositioned = true;
    news.Say("Rotor " + Direction(start) + (snapshot.english ? " for AOS " : " f\x81r AOS ") +
             ClockText(ps.pass.aos));
    events_.Preposition(io.launcher, config_, Facts(*satellite), news);
    return;
  }
  // Before the pre-position window, or without PREPOSITION: park or follow.
  IdleStep(snapshot, *satellite, now, io, news);
}

void RotatorStation::Publish(DayNumber now, StationRotatorView& view) const {
  // Catalogue 0 means nothing is followed.
  view.catalog = tracking_ ? catalog_ : 0;
  view.tracking = tracking_;
  view.moves = moves_;
  view.azimuth = movedAzimuth_;
  view.elevation = movedElevation_;
  const RotatorPassState& ps = config_.pass;
  view.passFound = tracking_ && ps.planned;
  view.aos = ps.pass.aos;
  view.los = ps.pass.los;
  view.maxElevation = ps.pass.maxElevation;
  // The planned path is shown only while tracking with a planned pass; the times are copied
  // regardless.
  view.plannedPath = view.passFound ? ps.plan.commands : std::vector<RotatorCommand>{};
  // A delivery failure is shown for five seconds after it happened, then dropped.
  view.failure = now - failureAt_ < kRotatorFailureHold ? failure_ : std::string();
}

}  // namespace satwatch
