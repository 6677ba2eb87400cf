// The once-per-set part of the SGP4/SDP4 model: the mean motion recovered
// from the set's Kozai value, the drag and secular coefficients, and for
// periods of 225 minutes or more the deep-space terms.

#include <cmath>

#include "core/sgp4.h"
#include "core/sgp4_deep.h"
#include "core/sgp4_earth.h"

namespace satwatch {

namespace sgp4_detail {

// Computed once, on the first call, and kept in a function-local static: 60 / sqrt(R^3 / mu) is
// sqrt(mu) per second in Earth radii^1.5, scaled to per minute.
double Xke() {
  static const double xke =
      60.0 / std::sqrt(kSgp4EarthRadius * kSgp4EarthRadius * kSgp4EarthRadius / kSgp4Mu);
  return xke;
}

}  // namespace sgp4_detail

namespace {

using namespace sgp4_detail;

constexpr double kRadiansPerDegree = kHalfTurn / 180.0;
constexpr double kMinutesPerDay = 1440.0;
// Days from 1950 January 0.0 (JD 2433281.5) to the day-number origin 1977
// December 31 00:00 (JD 2443508.5).
constexpr double kDayNumberFrom1950 = 10227.0;

// The set is usable only if every listed field and the epoch are finite; a NaN or infinity
// anywhere rejects it.
bool UsableElements(const Sgp4Elements& e) {
  const double values[] = {e.bstar,      e.inclination, e.raan,      e.eccentricity,
                           e.argPerigee, e.meanAnomaly, e.meanMotion};
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return std::isfinite(static_cast<double>(e.epoch));
}

}  // namespace

// A set that fails the checks comes back with only the epoch and error filled in. A non-finite
// field and an eccentricity outside [0, 1) both report kMeanEccentricity, and a mean motion of
// zero or less reports kMeanMotion.
Sgp4Model Sgp4Init(const Sgp4Elements& elements) {
  Sgp4Model m;
  m.epoch = elements.epoch;
  if (!UsableElements(elements) || elements.eccentricity < 0.0 || elements.eccentricity >= 1.0) {
    m.error = Sgp4Error::kMeanEccentricity;
    return m;
  }
  if (elements.meanMotion <= 0.0) {
    m.error = Sgp4Error::kMeanMotion;
    return m;
  }

  const double xke = Xke();
  const double j3oj2 = kSgp4J3 / kSgp4J2;
  m.bstar = elements.bstar;
  m.ecco = elements.eccentricity;
  m.inclo = elements.inclination * kRadiansPerDegree;
  m.nodeo = elements.raan * kRadiansPerDegree;
  m.argpo = elements.argPerigee * kRadiansPerDegree;
  m.mo = elements.meanAnomaly * kRadiansPerDegree;
  // Revolutions per day become radians per minute: 15 rev/day gives 15 * 2 pi / 1440, about
  // 0.06545 rad/min.
  const double noKozai = elements.meanMotion * kFullTurn / kMinutesPerDay;  // rad/min

  // Mean motion and semi-major axis from the Kozai mean motion.
  const double eccsq = m.ecco * m.ecco;
  const double omeosq = 1.0 - eccsq;
  const double rteosq = std::sqrt(omeosq);
  const double cosio = std::cos(m.inclo);
  const double cosio2 = cosio * cosio;
  // Kepler's third law, a = (xke / n)^(2/3) in Earth radii, applied first to the Kozai mean
  // motion.
  const double ak = std::pow(xke / noKozai, kTwoThirds);
  const double d1 = 0.75 * kSgp4J2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
  // One round of correction: del from the first axis ak gives a refined axis adel, and del is
  // taken again from adel before the mean motion is divided by 1 + del.
  double del = d1 / (ak * ak);
  const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
  del = d1 / (adel * adel);
  m.noUnkozai = noKozai / (1.0 + del);
  const double ao = std::pow(xke / m.noUnkozai, kTwoThirds);
  const double sinio = std::sin(m.inclo);
  m.sinio = sinio;
  m.cosio = cosio;
  {
    const double ratio = xke / m.noUnkozai;  // as the propagation computes it
    m.aoMean = std::cbrt(ratio * ratio);
  }
  const double po = ao * omeosq;
  const double con42 = 1.0 - 5.0 * cosio2;
  m.con41 = -con42 - cosio2 - cosio2;
  const double posq = po * po;
  const double rp = ao * (1.0 - m.ecco);
  const double epochDays1950 = static_cast<double>(elements.epoch + kDayNumberFrom1950);
  m.gsto = GreenwichMeanSiderealAngle(elements.epoch);

  // Atmosphere: the density function's s and (q0 - s)^4, altered for
  // perigees below 156 km.
  m.simplified = rp < 220.0 / kSgp4EarthRadius + 1.0;
  double sfour = 78.0 / kSgp4EarthRadius + 1.0;
  double qzms24 = std::pow((120.0 - 78.0) / kSgp4EarthRadius, 4.0);
  const double perige = (rp - 1.0) * kSgp4EarthRadius;
  // Low perigees shift s down. A perigee at 120 km gives s = 42 km and (q0 - s)^4 = ((120 - 42) /
  // R)^4. Below 98 km, s is held at 20 km.
  if (perige < 156.0) {
    sfour = perige < 98.0 ? 20.0 : perige - 78.0;
    qzms24 = std::pow((120.0 - sfour) / kSgp4EarthRadius, 4.0);
    sfour = sfour / kSgp4EarthRadius + 1.0;
  }
  const double pinvsq = 1.0 / posq;
  const double tsi = 1.0 / (ao - sfour);
  m.eta = ao * m.ecco * tsi;
  const double etasq = m.eta * m.eta;
  const double eeta = m.ecco * m.eta;
  // The absolute value keeps the power of 3.5 below real even if eta exceeds 1.
  const double psisq = std::fabs(1.0 - etasq);
  const double coef = qzms24 * std::pow(tsi, 4.0);
  const double coef1 = coef / std::pow(psisq, 3.5);
  const double cc2 =
      coef1 * m.noUnkozai *
      (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
       0.375 * kSgp4J2 * tsi / psisq * m.con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
  m.cc1 = m.bstar * cc2;
  double cc3 = 0.0;
  // Both cc3 and xmcof divide by the eccentricity (xmcof through eeta), so for eccentricities of
  // 1e-4 or less they stay zero.
  if (m.ecco > 1.0e-4) cc3 = -2.0 * coef * tsi * j3oj2 * m.noUnkozai * sinio / m.ecco;
  m.x1mth2 = 1.0 - cosio2;
  m.cc4 = 2.0 * m.noUnkozai * coef1 * ao * omeosq *
          (m.eta * (2.0 + 0.5 * etasq) + m.ecco * (0.5 + 2.0 * etasq) -
           kSgp4J2 * tsi / (ao * psisq) *
               (-3.0 * m.con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                0.75 * m.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * m.argpo)));
  m.cc5 = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

  // Secular rates of the mean anomaly, perigee and node (J2, J4).
  const double cosio4 = cosio2 * cosio2;
  const double temp1 = 1.5 * kSgp4J2 * pinvsq * m.noUnkozai;
  const double temp2 = 0.5 * temp1 * kSgp4J2 * pinvsq;
  const double temp3 = -0.46875 * kSgp4J4 * pinvsq * pinvsq * m.noUnkozai;
  m.mdot = m.noUnkozai + 0.5 * temp1 * rteosq * m.con41 +
           0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
  m.argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
              temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
  const double xhdot1 = -temp1 * cosio;
  m.nodedot =
      xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
  m.omgcof = m.bstar * cc3 * std::cos(m.argpo);
  m.xmcof = 0.0;
  if (m.ecco > 1.0e-4) m.xmcof = -kTwoThirds * coef * m.bstar / eeta;
  m.nodecf = 3.5 * omeosq * xhdot1 * m.cc1;
  m.t2cof = 1.5 * m.cc1;
  // An inclination of 180 degrees would divide by zero.
  const double onePlusCos = std::fabs(cosio + 1.0) > 1.5e-12 ? 1.0 + cosio : 1.5e-12;
  m.xlcof = -0.25 * j3oj2 * sinio * (3.0 + 5.0 * cosio) / onePlusCos;
  m.aycof = -0.5 * j3oj2 * sinio;
  const double delmoBase = 1.0 + m.eta * std::cos(m.mo);
  m.delmo = delmoBase * delmoBase * delmoBase;
  m.sinmao = std::sin(m.mo);
  m.x7thm1 = 7.0 * cosio2 - 1.0;

  // The period 2 pi / n in minutes decides the deep-space case. It runs after all near-Earth terms
  // are set, which DeepSpaceInit relies on. Deep-space orbits are also marked simplified, so they
  // skip the drag terms below.
  if (kFullTurn / m.noUnkozai >= 225.0) {
    m.deepSpace = true;
    m.simplified = true;
    DeepSpaceInit(m, epochDays1950, eccsq);
  }

  // The higher-order drag coefficients are built from cc1, ao, tsi and s, and are set only for
  // orbits that are not simplified.
  if (!m.simplified) {
    const double cc1sq = m.cc1 * m.cc1;
    m.d2 = 4.0 * ao * tsi * cc1sq;
    const double temp = m.d2 * tsi * m.cc1 / 3.0;
    m.d3 = (17.0 * ao + sfour) * temp;
    m.d4 = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * m.cc1;
    m.t3cof = m.d2 + 2.0 * cc1sq;
    m.t4cof = 0.25 * (3.0 * m.d3 + m.cc1 * (12.0 * m.d2 + 10.0 * cc1sq));
    m.t5cof = 0.2 * (3.0 * m.d4 + 12.0 * m.cc1 * m.d3 + 6.0 * m.d2 * m.d2 +
                     15.0 * cc1sq * (2.0 * m.d2 + cc1sq));
  }

  // Propagating to the epoch itself checks the finished model; any error it meets becomes the
  // model's error.
  m.error = Sgp4Propagate(m, 0.0).error;
  return m;
}

}  // namespace satwatch
