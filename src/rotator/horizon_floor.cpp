/*
 * Reads a horizon profile of azimuth and elevation points and gives the height of the horizon at
 * any azimuth, found by linear interpolation along the line from elevation 0 at azimuth -180
 * through the points in file order to elevation 0 at 180.
 */
#include "rotator/horizon_floor.h"

#include <cmath>
#include <string>

#include "platform/files.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

// Two numbers separated by blanks or tabs; text after the second is ignored. Azimuth must lie in
// -180..180, while elevation only needs to be finite.
bool ReadPoint(std::string_view line, HorizonPoint& point) {
  Real values[2];
  std::size_t at = 0;
  for (Real& value : values) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    const auto number = ParseRealText(line.substr(start, at - start));
    if (at == start || !number || !std::isfinite(*number)) return false;
    value = *number;
  }
  if (values[0] < -180 || values[0] > 180) return false;
  point = {values[0], values[1]};
  return true;
}

}  // namespace

std::vector<HorizonPoint> ReadHorizonProfile(std::string_view text) {
  std::vector<HorizonPoint> points;
  for (const std::string& line : Files::SplitLines(text)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    HorizonPoint point;
    // The first line that does not read ends the profile; points before it are kept and later
    // lines are ignored.
    if (!ReadPoint(line, point)) break;
    points.push_back(point);
  }
  return points;
}

Real HorizonElevationAt(const std::vector<HorizonPoint>& profile, Real azimuth) {
  if (profile.empty() || !std::isfinite(azimuth)) return 0;
  // Folds any azimuth into -180..180: 350 gives -10, and -190 gives 170.
  Real a = std::fmod(azimuth, 360.0L);
  if (a < 0) a += 360;
  if (a > 180) a -= 360;  // -180..180 as the file counts
  // The line as drawn: from (-180, 0) through the points to (180, 0). Where
  // it runs back and forth over an azimuth the highest crossing counts.
  HorizonPoint previous{-180, 0};
  Real floor = 0;
  bool found = false;
  // Points need not be sorted, so each segment is checked whichever way it runs.
  const auto Consider = [&](const HorizonPoint& from, const HorizonPoint& to) {
    const Real low = std::fmin(from.azimuth, to.azimuth);
    const Real high = std::fmax(from.azimuth, to.azimuth);
    if (a < low || a > high) return;
    Real e = from.elevation;
    // E.g. from (10, 5) to (20, 15) at azimuth 12: 5 + 10 * 2 / 10 = 7.
    if (high > low)
      e = from.elevation +
          (to.elevation - from.elevation) * (a - from.azimuth) / (to.azimuth - from.azimuth);
    else
      e = std::fmax(from.elevation, to.elevation);
    floor = found ? std::fmax(floor, e) : e;
    found = true;
  };
  for (const HorizonPoint& point : profile) {
    Consider(previous, point);
    previous = point;
  }
  Consider(previous, {180, 0});
  return found ? floor : 0;
}

}  // namespace satwatch
