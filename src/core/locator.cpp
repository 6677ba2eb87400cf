#include "core/locator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace satwatch {

namespace {
std::int32_t Trunc32(Real x) { return static_cast<std::int32_t>(x); }
Real CharCode(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}
}  // namespace

bool LocatorValid(std::string_view text) {
  if (text.size() < 6) return false;
  auto in = [&](std::size_t i, char low, char high) { return text[i] >= low && text[i] <= high; };
  return in(0, 'A', 'R') && in(1, 'A', 'R') && in(2, '0', '9') && in(3, '0', '9') &&
         in(4, 'A', 'X') && in(5, 'A', 'X');
}

std::string PositionToLocator(Real longitude, Real latitude) {
  // A position that is no number has no square.
  if (!std::isfinite(longitude) || !std::isfinite(latitude)) return std::string(6, '-');
  if (longitude > 180) longitude -= 360;
  // Far beyond the grid: the longitude turned back into one revolution, the
  // latitude held at the pole, so that every conversion stays in the grid.
  if (longitude > 180 || longitude < -180) longitude = std::remainder(longitude, 360.0L);
  latitude = std::clamp<Real>(latitude, -90, 90);
  const Real l = longitude + 180;
  const Real b = latitude + 90;

  // The east edge (180) and the north pole (90) belong to the last square of
  // the grid, RR99XX, not to a field beyond it.
  const auto upTo = [](std::int32_t value, std::int32_t last) {
    return std::clamp<std::int32_t>(value, 0, last);
  };
  const std::int32_t field = upTo(Trunc32(l / 20), 17);
  const std::int32_t square = upTo(Trunc32(l - 20 * field) / 2, 9);
  const std::int32_t sub = upTo(Trunc32(std::trunc(((l - 20 * field) - 2 * square) * 12.0L)), 23);
  const std::int32_t fieldLat = upTo(Trunc32(b / 10), 17);
  const std::int32_t squareLat = upTo(Trunc32(b - 10 * fieldLat), 9);
  const std::int32_t subLat =
      upTo(Trunc32(std::trunc((b - 10 * fieldLat - squareLat) * 24.0L)), 23);

  std::string text(6, ' ');
  text[0] = static_cast<char>('A' + field);
  text[1] = static_cast<char>('A' + fieldLat);
  text[2] = static_cast<char>('0' + square);
  text[3] = static_cast<char>('0' + squareLat);
  text[4] = static_cast<char>('A' + sub);
  text[5] = static_cast<char>('A' + subLat);
  return text;
}

GeoPosition LocatorToPosition(std::string_view locator) {
  GeoPosition out;
  out.longitude = 20 * CharCode(locator, 0) + 2 * CharCode(locator, 2) +
                  CharCode(locator, 4) / 12.0L - 1576.0L - 5.416666666666667L;
  out.latitude = 10 * CharCode(locator, 1) + CharCode(locator, 3) + CharCode(locator, 5) / 24.0L -
                 788.0L - 2.7083333333333335L;
  return out;
}

Real GreatCircleDistance(const MathFunctions& math, Real longitude1, Real latitude1,
                         Real longitude2, Real latitude2) {
  constexpr Real kDegreesPerRadian = 57.29577951308232L;
  Real sin1, cos1, sin2, cos2, sinDiff, cosDiff;
  math.sincos(latitude1 / kDegreesPerRadian, sin1, cos1);
  math.sincos(latitude2 / kDegreesPerRadian, sin2, cos2);
  math.sincos((longitude1 - longitude2) / kDegreesPerRadian, sinDiff, cosDiff);
  const Real x = sin1 * sin2 + cos1 * cos2 * cosDiff;

  // Identical and antipodal points may push x past +-1 by rounding, and near
  // 1 the arc cosine is too coarse to give 0 for a point and itself.
  Real angle;
  if (x >= 1 || (longitude1 == longitude2 && latitude1 == latitude2)) {
    angle = 0;
  } else if (x <= -1) {
    angle = math.pi();
  } else {
    angle = kHalfPi - math.arctan(x / std::sqrt(1 - x * x));
  }
  return angle * kDistanceEarthRadius;
}

}  // namespace satwatch
