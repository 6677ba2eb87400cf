// The per-instant part of the SGP4/SDP4 model: secular and drag terms, the
// deep-space terms where they apply, the long-period terms, Kepler's equation
// and the short-period terms, ending in position and velocity.

#include <cmath>

#include "core/sgp4.h"
#include "core/sgp4_deep.h"

namespace satwatch {

using namespace sgp4_detail;

Sgp4Result Sgp4Propagate(const Sgp4Model& m, double t, Sgp4Resonance* resonance) {
  Sgp4Result out;
  // A set refused at its epoch gives no numbers at any time.
  if (m.error != Sgp4Error::kNone || m.noUnkozai <= 0.0) {
    out.error = m.error;
    return out;
  }
  const double xke = Xke();
  const double j3oj2 = kSgp4J3 / kSgp4J2;
  const double vkmpersec = kSgp4EarthRadius * xke / 60.0;

  // Secular gravity and atmospheric drag.
  const double xmdf = m.mo + m.mdot * t;
  const double argpdf = m.argpo + m.argpdot * t;
  const double nodedf = m.nodeo + m.nodedot * t;
  const double t2 = t * t;
  DeepSpaceMean mean{m.ecco, argpdf, m.inclo, xmdf, nodedf + m.nodecf * t2, m.noUnkozai};
  double tempa = 1.0 - m.cc1 * t;
  double tempe = m.bstar * m.cc4 * t;
  double templ = m.t2cof * t2;
  if (!m.simplified) {
    const double delomg = m.omgcof * t;
    const double delmtemp = 1.0 + m.eta * std::cos(xmdf);
    const double delm = m.xmcof * (delmtemp * delmtemp * delmtemp - m.delmo);
    const double temp = delomg + delm;
    mean.mm = xmdf + temp;
    mean.argpm = argpdf - temp;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempa = tempa - m.d2 * t2 - m.d3 * t3 - m.d4 * t4;
    tempe = tempe + m.bstar * m.cc5 * (std::sin(mean.mm) - m.sinmao);
    templ = templ + m.t3cof * t3 + t4 * (m.t4cof + t * m.t5cof);
  }

  if (m.deepSpace) {
    Sgp4Resonance fromEpoch;
    DeepSpaceSecular(m, t, resonance ? *resonance : fromEpoch, mean);
  }

  if (mean.nm <= 0.0) {
    out.error = Sgp4Error::kMeanMotion;
    return out;
  }
  // (xke / n)^(2/3) and am^1.5 without pow, which costs more than the rest
  // of this block.
  const double ratio = xke / mean.nm;
  const double am = std::cbrt(ratio * ratio) * tempa * tempa;
  const double nm = xke / (am * std::sqrt(am));
  double em = mean.em - tempe;
  if (em >= 1.0 || em < -0.001) {
    out.error = Sgp4Error::kMeanEccentricity;
    return out;
  }
  if (em < 1.0e-6) em = 1.0e-6;  // keeps the divisions below finite
  mean.mm = mean.mm + m.noUnkozai * templ;
  double xlm = mean.mm + mean.argpm + mean.nodem;
  const double nodem = std::fmod(mean.nodem, kFullTurn);
  const double argpm = std::fmod(mean.argpm, kFullTurn);
  xlm = std::fmod(xlm, kFullTurn);
  const double mm = std::fmod(xlm - argpm - nodem, kFullTurn);

  // Lunar-solar periodics.
  DeepSpaceOsculating osc{em, mean.inclm, nodem, argpm, mm};
  double aycof = m.aycof, xlcof = m.xlcof;
  double con41 = m.con41, x1mth2 = m.x1mth2, x7thm1 = m.x7thm1;
  if (m.deepSpace) {
    DeepSpacePeriodics(m, t, osc);
    if (osc.inclp < 0.0) {
      osc.inclp = -osc.inclp;
      osc.nodep += kHalfTurn;
      osc.argpp -= kHalfTurn;
    }
    if (osc.ep < 0.0 || osc.ep > 1.0) {
      out.error = Sgp4Error::kPerturbedEccentricity;
      return out;
    }
  }
  const double sinip = std::sin(osc.inclp);
  const double cosip = std::cos(osc.inclp);
  if (m.deepSpace) {
    aycof = -0.5 * j3oj2 * sinip;
    const double onePlusCos = std::fabs(cosip + 1.0) > 1.5e-12 ? 1.0 + cosip : 1.5e-12;
    xlcof = -0.25 * j3oj2 * sinip * (3.0 + 5.0 * cosip) / onePlusCos;
  }

  // Long-period periodics.
  const double axnl = osc.ep * std::cos(osc.argpp);
  double temp = 1.0 / (am * (1.0 - osc.ep * osc.ep));
  const double aynl = osc.ep * std::sin(osc.argpp) + temp * aycof;
  const double xl = osc.mp + osc.argpp + osc.nodep + temp * xlcof * axnl;

  // Kepler's equation for the eccentric longitude, with the step bounded so
  // that high eccentricities converge.
  const double u = std::fmod(xl - osc.nodep, kFullTurn);
  double eo1 = u;
  double tem5 = 9999.9;
  double sineo1 = 0, coseo1 = 0;
  for (int pass = 1; std::fabs(tem5) >= 1.0e-12 && pass <= 10; ++pass) {
    sineo1 = std::sin(eo1);
    coseo1 = std::cos(eo1);
    tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
    tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
    if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
    eo1 += tem5;
  }

  // Short-period preliminaries.
  const double ecose = axnl * coseo1 + aynl * sineo1;
  const double esine = axnl * sineo1 - aynl * coseo1;
  const double el2 = axnl * axnl + aynl * aynl;
  const double pl = am * (1.0 - el2);
  if (pl < 0.0) {
    out.error = Sgp4Error::kSemiLatusRectum;
    return out;
  }
  const double rl = am * (1.0 - ecose);
  const double rdotl = std::sqrt(am) * esine / rl;
  const double rvdotl = std::sqrt(pl) / rl;
  const double betal = std::sqrt(1.0 - el2);
  temp = esine / (1.0 + betal);
  const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  double su = std::atan2(sinu, cosu);
  const double sin2u = (cosu + cosu) * sinu;
  const double cos2u = 1.0 - 2.0 * sinu * sinu;
  temp = 1.0 / pl;
  const double temp1 = 0.5 * kSgp4J2 * temp;
  const double temp2 = temp1 * temp;

  // Short-period periodics.
  if (m.deepSpace) {
    const double cosisq = cosip * cosip;
    con41 = 3.0 * cosisq - 1.0;
    x1mth2 = 1.0 - cosisq;
    x7thm1 = 7.0 * cosisq - 1.0;
  }
  const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  su = su - 0.25 * temp2 * x7thm1 * sin2u;
  const double xnode = osc.nodep + 1.5 * temp2 * cosip * sin2u;
  const double xinc = osc.inclp + 1.5 * temp2 * cosip * sinip * cos2u;
  const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / xke;
  const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / xke;

  // Orientation vectors.
  const double sinsu = std::sin(su), cossu = std::cos(su);
  const double snod = std::sin(xnode), cnod = std::cos(xnode);
  const double sini = std::sin(xinc), cosi = std::cos(xinc);
  const double xmx = -snod * cosi;
  const double xmy = cnod * cosi;
  const double ux = xmx * sinsu + cnod * cossu;
  const double uy = xmy * sinsu + snod * cossu;
  const double uz = sini * sinsu;
  const double vx = xmx * cossu - cnod * sinsu;
  const double vy = xmy * cossu - snod * sinsu;
  const double vz = sini * cossu;

  out.teme.position = {mrt * ux * kSgp4EarthRadius, mrt * uy * kSgp4EarthRadius,
                       mrt * uz * kSgp4EarthRadius};
  out.teme.velocity = {(mvt * ux + rvdot * vx) * vkmpersec, (mvt * uy + rvdot * vy) * vkmpersec,
                       (mvt * uz + rvdot * vz) * vkmpersec};
  if (mrt < 1.0) out.error = Sgp4Error::kDecayed;
  return out;
}

}  // namespace satwatch
