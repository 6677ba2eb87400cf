#include "rotator/rotator_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace satwatch {
namespace {

constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kRadians = kPi / 180;
// Costs of the branch choice: being outside the range weighs most, then every
// turn at the end stop (cheaper where the satellite is low), and a trace of
// distance from the middle of the range so that a pass sits well inside it.
constexpr Real kOutsideCost = 100;
constexpr Real kTurnCost = 1000;
constexpr Real kCentreCost = 0.001L;
// The branches considered on either side of those that touch the range.
constexpr int kMaxBranches = 16;
// Plans whose losses differ by less than this many seconds count as equal.
constexpr Real kLossEpsilon = 0.5L;

Real Wrap360(Real a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, 360.0L);
  if (a < 0) a += 360;
  return a;
}

Real Seconds(DayNumber days) { return days * kSecondsPerDay; }

// How the pass is looked at: plainly, or over the top for the whole pass,
// after its culmination, or before it.
enum class Orientation { kNormal, kFlippedAll, kFlippedAfter, kFlippedBefore };

// The satellite's direction the antenna is to follow: not below the horizon,
// nor below the local horizon profile when that floor is asked for.
PassSample Wanted(const RotatorRange& range, PassSample sample) {
  sample.azimuth = Wrap360(sample.azimuth);
  if (!std::isfinite(sample.elevation)) sample.elevation = 0;
  sample.elevation = std::fmax(sample.elevation, 0.0L);
  if (range.useFloor)
    sample.elevation = std::fmax(sample.elevation, HorizonElevationAt(range.floor, sample.azimuth));
  sample.elevation = std::fmin(sample.elevation, 90.0L);
  return sample;
}

Real Separation(const PassSample& a, const PassSample& b) {
  const Real c = std::sin(a.elevation * kRadians) * std::sin(b.elevation * kRadians) +
                 std::cos(a.elevation * kRadians) * std::cos(b.elevation * kRadians) *
                     std::cos((a.azimuth - b.azimuth) * kRadians);
  return std::acos(std::clamp<Real>(c, -1, 1)) / kRadians;
}

struct Track {
  std::vector<Real> azimuth;  // on the scale, continuous (not yet brought into the range)
  std::vector<Real> elevation;
};

Track ScaleTrack(const std::vector<PassSample>& wanted, const RotatorRange& range,
                 Orientation orientation) {
  std::size_t culmination = 0;
  for (std::size_t i = 1; i < wanted.size(); ++i)
    if (wanted[i].elevation > wanted[culmination].elevation) culmination = i;
  Track track;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const bool flip = orientation == Orientation::kFlippedAll ||
                      (orientation == Orientation::kFlippedAfter && i > culmination) ||
                      (orientation == Orientation::kFlippedBefore && i < culmination);
    Real az = wanted[i].azimuth + (flip ? 180 : 0) - range.azimuthZero;
    const Real el = (flip ? 180 - wanted[i].elevation : wanted[i].elevation) - range.elevationZero;
    if (i == 0) {
      az = Wrap360(az);
    } else {
      const Real previous = track.azimuth.back();
      az = previous + std::remainder(az - previous, 360.0L);
    }
    track.azimuth.push_back(az);
    track.elevation.push_back(el);
  }
  return track;
}

// The branch (a whole number of turns added) of every sample: the fewest
// turns at the end stop, each where the satellite is lowest, and the track
// inside the range wherever it fits.
std::vector<int> ChooseBranches(const Track& track, const std::vector<PassSample>& wanted,
                                const RotatorRange& range) {
  const auto [lowest, highest] = std::minmax_element(track.azimuth.begin(), track.azimuth.end());
  int first = static_cast<int>(std::floor((range.azimuthMin - *highest) / 360)) - 1;
  int last = static_cast<int>(std::ceil((range.azimuthMax - *lowest) / 360)) + 1;
  if (last - first + 1 > kMaxBranches) {
    first = static_cast<int>(std::floor((range.azimuthMin - track.azimuth[0]) / 360)) - 1;
    last = first + kMaxBranches - 1;
  }
  const int branches = last - first + 1;
  const Real centre = (range.azimuthMin + range.azimuthMax) / 2;
  const auto Cost = [&](std::size_t i, int branch) {
    const Real az = track.azimuth[i] + 360.0L * branch;
    const Real outside =
        std::fmax(range.azimuthMin - az, 0.0L) + std::fmax(az - range.azimuthMax, 0.0L);
    return kOutsideCost * outside + kCentreCost * std::fabs(az - centre);
  };
  const std::size_t n = track.azimuth.size();
  std::vector<std::vector<Real>> total(n, std::vector<Real>(static_cast<std::size_t>(branches)));
  std::vector<std::vector<int>> from(n, std::vector<int>(static_cast<std::size_t>(branches), 0));
  for (int b = 0; b < branches; ++b) total[0][static_cast<std::size_t>(b)] = Cost(0, first + b);
  for (std::size_t i = 1; i < n; ++i) {
    for (int b = 0; b < branches; ++b) {
      Real best = std::numeric_limits<Real>::infinity();
      int bestFrom = b;
      for (int p = 0; p < branches; ++p) {
        const Real turn = p == b ? 0 : kTurnCost * std::abs(p - b) + wanted[i].elevation;
        const Real candidate = total[i - 1][static_cast<std::size_t>(p)] + turn;
        if (candidate < best) {
          best = candidate;
          bestFrom = p;
        }
      }
      total[i][static_cast<std::size_t>(b)] = best + Cost(i, first + b);
      from[i][static_cast<std::size_t>(b)] = bestFrom;
    }
  }
  std::vector<int> chosen(n);
  int b = static_cast<int>(std::min_element(total[n - 1].begin(), total[n - 1].end()) -
                           total[n - 1].begin());
  for (std::size_t i = n; i-- > 0;) {
    chosen[i] = first + b;
    b = from[i][static_cast<std::size_t>(b)];
  }
  return chosen;
}

Real StepToward(Real from, Real to, Real most) { return from + std::clamp(to - from, -most, most); }

RotatorPlan PlanOrientation(const std::vector<PassSample>& wanted, const RotatorRange& range,
                            Orientation orientation) {
  const Track track = ScaleTrack(wanted, range, orientation);
  const std::vector<int> branch = ChooseBranches(track, wanted, range);
  RotatorPlan plan;
  plan.flipped = orientation != Orientation::kNormal;
  RotatorCommand rotator;  // where a rotator of the planning speed stands
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const RotatorCommand target{
        wanted[i].time,
        std::clamp(track.azimuth[i] + 360.0L * branch[i], range.azimuthMin, range.azimuthMax),
        std::clamp<Real>(track.elevation[i], 0, range.elevationMax)};
    if (i == 0) {
      rotator = target;
      plan.commands.push_back(target);
      continue;
    }
    if (branch[i] != branch[i - 1]) ++plan.endStopTurns;
    // The rotator follows as fast as it can; the command asks no more.
    const Real dt = std::fmax(Seconds(wanted[i].time - rotator.time), 0.0L);
    const Real most = range.speed * dt;
    rotator = {wanted[i].time, StepToward(rotator.azimuth, target.azimuth, most),
               StepToward(rotator.elevation, target.elevation, most)};
    plan.commands.push_back(range.limitCommands ? rotator : target);
    if (Separation(TrueDirectionOf(range, rotator), wanted[i]) > range.tolerance)
      plan.lostSeconds += dt;
  }
  return plan;
}

bool Better(const RotatorPlan& a, const RotatorPlan& b) {
  if (std::fabs(a.lostSeconds - b.lostSeconds) >= kLossEpsilon)
    return a.lostSeconds < b.lostSeconds;
  return a.endStopTurns < b.endStopTurns;
}

}  // namespace

RotatorCommand ScalePositionFor(const RotatorRange& range, Real azimuth, Real elevation,
                                Real near) {
  const Real scale = Wrap360(azimuth - range.azimuthZero);
  // The branch nearest `near`, then the nearest one that fits.
  Real best = scale;
  Real bestCost = std::numeric_limits<Real>::infinity();
  const int around = static_cast<int>(std::floor((near - scale) / 360));
  for (int k = around - 2; k <= around + 3; ++k) {
    const Real a = scale + 360.0L * k;
    const Real outside =
        std::fmax(range.azimuthMin - a, 0.0L) + std::fmax(a - range.azimuthMax, 0.0L);
    const Real cost = outside * kOutsideCost + std::fabs(a - near);
    if (cost < bestCost) {
      bestCost = cost;
      best = a;
    }
  }
  Real el = elevation - range.elevationZero;
  if (!std::isfinite(el)) el = 0;
  return {0, std::clamp(best, range.azimuthMin, range.azimuthMax),
          std::clamp<Real>(el, 0, range.elevationMax)};
}

PassSample TrueDirectionOf(const RotatorRange& range, const RotatorCommand& command) {
  Real az = command.azimuth + range.azimuthZero;
  Real el = command.elevation + range.elevationZero;
  if (el > 90) {
    az += 180;
    el = 180 - el;
  }
  return {command.time, Wrap360(az), el};
}

RotatorPlan PlanRotatorPass(const std::vector<PassSample>& samples, const RotatorRange& range) {
  if (samples.empty()) return {};
  std::vector<PassSample> wanted;
  wanted.reserve(samples.size());
  for (const PassSample& sample : samples) wanted.push_back(Wanted(range, sample));

  RotatorPlan best = PlanOrientation(wanted, range, Orientation::kNormal);
  if (range.elevationMax > 90) {
    for (const Orientation o :
         {Orientation::kFlippedAfter, Orientation::kFlippedBefore, Orientation::kFlippedAll}) {
      RotatorPlan candidate = PlanOrientation(wanted, range, o);
      if (Better(candidate, best)) best = std::move(candidate);
    }
  }
  return best;
}

RotatorCommand PlannedPosition(const RotatorPlan& plan, DayNumber t) {
  const auto& c = plan.commands;
  if (c.empty()) return {};
  if (t <= c.front().time) return c.front();
  if (t >= c.back().time) return c.back();
  const auto next = std::upper_bound(
      c.begin(), c.end(), t,
      [](DayNumber value, const RotatorCommand& command) { return value < command.time; });
  const RotatorCommand& b = *next;
  const RotatorCommand& a = *(next - 1);
  const DayNumber span = b.time - a.time;
  const Real f = span > 0 ? (t - a.time) / span : 1;
  return {t, a.azimuth + (b.azimuth - a.azimuth) * f,
          a.elevation + (b.elevation - a.elevation) * f};
}

std::string PlanEventText(const RotatorPlan& plan, bool english) {
  const std::string lost = std::to_string(static_cast<long>(std::lround(plan.lostSeconds)));
  if (plan.endStopTurns > 0)
    return english ? "Rotor: end stop, " + lost + " s lost"
                   : "Rotor: Endanschlag, " + lost + " s weg";
  if (!plan.Clear())
    return english ? "Rotor: " + lost + " s lost (speed)"
                   : "Rotor: " + lost + " s verloren (Tempo)";
  if (plan.flipped)
    return english ? "Rotor: over the top"
                   : "Rotor: \x81"
                     "ber Kopf";
  return {};
}

}  // namespace satwatch
