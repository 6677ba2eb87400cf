/*
 * Computes satellite look angles a second way, in double precision, so that tests can compare the
 * main model against it. ReadThreeLineSets parses fixed-column element sets into Elements, and
 * Elements::Epoch turns each set's epoch into days from 1977-12-31 through CivilDays and Day.
 * Observe propagates a set to day number t, rotates the orbit-plane position into an inertial
 * frame and then into Earth-fixed axes by a sidereal angle, and projects the vector from the site
 * into east-north-up to get azimuth, elevation and range. Nothing here keeps state between calls.
 */
#pragma once
// A second, deliberately plain implementation of the orbit and look-angle
// formulas, in double with the standard library and rotation matrices, used to
// cross-check the model. It shares no code with src/core: the calendar comes
// from civil-day arithmetic, the orbit from composed rotations, the site from
// a rotation into east-north-up.

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace reference {

inline constexpr double kPi = 3.14159265358979323846;

// Days from 1970-01-01 (proleptic Gregorian).
inline std::int64_t CivilDays(int y, int m, int d) {
  // Counts the year from March so the leap day falls at the end of the counted year; eras are
  // 400-year blocks of 146097 days. Worked: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, and
  // 584388+134685+92-3+306-719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// Days since 1977-12-31 00:00 UTC.
inline double Day(int y, int m, int d, double hours = 0) {
  // Day(1978, 1, 1) is 1 and Day(1977, 12, 31) is 0; hours adds a fraction of a day.
  return static_cast<double>(CivilDays(y, m, d) - CivilDays(1977, 12, 31)) + hours / 24.0;
}

struct Elements {
  std::string name;
  long catalog = 0;
  int year = 0;  // four digits
  double dayOfYear = 0, decay = 0, incl = 0, raan = 0, ecc = 0, argp = 0, anomaly = 0, motion = 0,
         rev = 0;
  // dayOfYear 1.0 maps to 1 January 00:00 of year, because the count starts one day before that
  // date.
  double Epoch() const { return Day(year, 1, 1) - 1.0 + dayOfYear; }
};

// Columns are 1-based and inclusive. Blanks become zeros before parsing, so a field with leading
// blanks such as " .00012" still parses.
inline double Field(const std::string& line, int first, int last) {
  std::string text =
      line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  for (char& ch : text) {
    if (ch == ' ') ch = '0';
  }
  return std::stod(text);
}

// Three-line sets: name, line 1, line 2 (fixed columns).
inline std::vector<Elements> ReadThreeLineSets(const std::string& path) {
  std::ifstream in(path);
  std::vector<Elements> sets;
  std::string name, one, two;
  // Reads in groups of three lines and stops at the first missing line, so an incomplete trailing
  // group is dropped and a file that cannot be opened yields an empty vector.
  while (std::getline(in, name) && std::getline(in, one) && std::getline(in, two)) {
    Elements e;
    e.name = name;
    e.catalog = static_cast<long>(Field(one, 3, 7));
    const int yy = static_cast<int>(Field(one, 19, 20));
    // Two-digit epoch years below 57 are taken as 20YY and the rest as 19YY, so 18 becomes 2018
    // and 57 becomes 1957.
    e.year = yy < 57 ? 2000 + yy : 1900 + yy;
    e.dayOfYear = Field(one, 21, 32);
    e.decay = Field(one, 34, 43);
    e.incl = Field(two, 9, 16);
    e.raan = Field(two, 18, 25);
    // The eccentricity field has no decimal point, so its seven digits are scaled by 1e-7.
    e.ecc = Field(two, 27, 33) * 1e-7;
    e.argp = Field(two, 35, 42);
    e.anomaly = Field(two, 44, 51);
    e.motion = Field(two, 53, 63);
    e.rev = Field(two, 64, 68);
    sets.push_back(e);
  }
  return sets;
}

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

inline Vec Mul(const Mat& m, const Vec& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
// Rotation of a vector by angle a about z and about x (active rotations).
inline Mat RotZ(double a) {
  return {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}};
}
inline Mat RotX(double a) {
  return {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
}
inline double Norm(const Vec& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
inline double Rad(double deg) { return deg * kPi / 180.0; }
inline double Deg(double rad) { return rad * 180.0 / kPi; }

struct Look {
  double azimuth, elevation, range, subLatitude, subLongitude, radius;
  Vec inertial;
};

struct Site {
  double longitude, latitude, heightMetres;
};

inline Look Observe(const Elements& el, const Site& site, double t) {
  const double dt = t - el.Epoch();
  // Mean motion grows linearly with the decay term, and the revolution count adds the epoch
  // anomaly and rev to n*dt.
  const double n = el.motion + el.decay * dt;
  const double revs = el.anomaly / 360.0 + el.rev + n * dt;
  // trunc keeps the sign, so before the epoch frac and M can be negative; Kepler's equation is
  // solved for them just the same.
  const double frac = revs - std::trunc(revs);
  const double M = 2 * kPi * frac;
  const double e = el.ecc;

  // Newton on Kepler's equation; the position uses sin/cos of the last
  // iterate that was tested, as the model defines it.
  double E = M + e * std::sin(M) + 0.5 * e * e * std::sin(2 * M);
  double sE = 0, cE = 1;
  for (int i = 0; i < 100; ++i) {
    sE = std::sin(E);
    cE = std::cos(E);
    const double f = E - e * sE - M;
    E -= f / (1 - e * cE);
    if (std::fabs(f) < 1e-6) break;
  }
  const double a = std::cbrt(75369793000000.0 / (n * n));
  const double rate = 9.95 * std::pow(6378.135 / a, 3.5) / ((1 - e * e) * (1 - e * e));
  const double i = Rad(el.incl);
  const double node = Rad(el.raan - dt * rate * std::cos(i));
  const double perigee = Rad(el.argp + dt * rate * (2.5 * std::cos(i) * std::cos(i) - 0.5));

  const Vec inPlane{a * (cE - e), a * std::sqrt(1 - e * e) * sE, 0};
  // Applied right to left: the perigee turn within the plane, then the inclination about x, then
  // the node about z; changing the order moves the orbit.
  const Vec inertial = Mul(RotZ(node), Mul(RotX(i), Mul(RotZ(perigee), inPlane)));

  // The sidereal angle is counted from the start of the epoch's year, not of t's year.
  int calendarYear = el.year;
  const double dayZero = Day(calendarYear, 1, 1) - 1.0;
  const int d = calendarYear - 1989;
  const double g =
      (99.6367 - d * 0.2387 + std::trunc(d / 4.0) * 0.9856) / 360.0 + (t - dayZero) * 1.0027379093;
  const double theta = 2 * kPi * (g - std::trunc(g));
  // Rotating by minus theta turns the inertial vector into Earth-fixed axes.
  const Vec fixed = Mul(RotZ(-theta), inertial);

  Look out;
  out.inertial = inertial;
  out.radius = Norm(fixed);
  double lon = Deg(std::atan2(fixed[1], fixed[0]));
  // atan2 gives -180..180, so an exact 180 becomes -180 and the range is [-180, 180).
  if (lon >= 180) lon -= 360;
  out.subLongitude = lon;
  out.subLatitude = Deg(std::asin(fixed[2] / out.radius));

  const double phi = Rad(site.latitude), lambda = Rad(site.longitude);
  const double siteR = 6378.135 * (0.9983230480279045 + 0.0016769519720955192 * std::cos(2 * phi)) +
                       site.heightMetres / 1000.0;
  // The site vector uses psi from this tan scaling, while the east-north-up rotation below uses
  // the latitude phi itself.
  const double psi = std::atan(0.9933034407832848 * std::tan(phi));
  const Vec siteVec{siteR * std::cos(psi) * std::cos(lambda),
                    siteR * std::cos(psi) * std::sin(lambda), siteR * std::sin(psi)};
  const Vec diff{fixed[0] - siteVec[0], fixed[1] - siteVec[1], fixed[2] - siteVec[2]};
  const Mat toEnu{
      {{-std::sin(lambda), std::cos(lambda), 0},
       {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)},
       {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)}}};
  // Rows of toEnu are the east, north and up axes at the site.
  const Vec enu = Mul(toEnu, diff);
  out.range = Norm(diff);
  out.elevation = Deg(std::asin(enu[2] / out.range));
  // atan2(east, north) measures azimuth from north toward east; negative results are folded into
  // 0..360.
  double az = Deg(std::atan2(enu[0], enu[1]));
  if (az < 0) az += 360;
  out.azimuth = az;
  return out;
}

// Difference of two angles in degrees, folded to -180..180.
inline double AngleDifference(double a, double b) {
  // fmod keeps the sign of a-b. Worked: a 10, b 350 gives -340, folded to 20; a 350, b 10 gives
  // 340, folded to -20.
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace reference
