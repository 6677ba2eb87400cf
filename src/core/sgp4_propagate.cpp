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
    const double sinxmdf = std::sin(xmdf), cosxmdf = std::cos(xmdf);
    const double delmtemp = 1.0 + m.eta * cosxmdf;
    const double delm = m.xmcof * (delmtemp * delmtemp * delmtemp - m.delmo);
    const double temp = delomg + delm;
    mean.mm = xmdf + temp;
    mean.argpm = argpdf - temp;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempa = tempa - m.d2 * t2 - m.d3 * t3 - m.d4 * t4;
    // sin(mm) from the sine and cosine of xmdf: temp is a small correction.
    double sinmm, cosmm;
    SinCosPlus(xmdf, sinxmdf, cosxmdf, temp, sinmm, cosmm);
    tempe = tempe + m.bstar * m.cc5 * (sinmm - m.sinmao);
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
  // of this block; without resonance the mean motion is that of the epoch.
  double am = m.aoMean;
  if (mean.nm != m.noUnkozai) {
    const double ratio = xke / mean.nm;
    am = std::cbrt(ratio * ratio);
  }
  am *= tempa * tempa;
  const double nm = xke / (am * std::sqrt(am));
  double em = mean.em - tempe;
  if (em >= 1.0 || em < -0.001) {
    out.error = Sgp4Error::kMeanEccentricity;
    return out;
  }
  if (em < 1.0e-6) em = 1.0e-6;  // keeps the divisions below finite
  mean.mm = mean.mm + m.noUnkozai * templ;
  double xlm = mean.mm + mean.argpm + mean.nodem;
  const double nodem = ReduceTurns(mean.nodem);
  const double argpm = ReduceTurns(mean.argpm);
  xlm = ReduceTurns(xlm);
  const double mm = ReduceTurns(xlm - argpm - nodem);

  // Lunar-solar periodics.
  DeepSpaceOsculating osc{em, mean.inclm, nodem, argpm, mm};
  double aycof = m.aycof, xlcof = m.xlcof;
  double con41 = m.con41, x1mth2 = m.x1mth2, x7thm1 = m.x7thm1;
  double sinip = m.sinio, cosip = m.cosio;
  if (m.deepSpace) {
    Sgp4Resonance noAnchor;
    DeepSpacePeriodics(m, t, resonance ? *resonance : noAnchor, osc);
    sinip = osc.sinip;
    cosip = osc.cosip;
    if (osc.inclp < 0.0) {
      osc.inclp = -osc.inclp;
      sinip = -sinip;
      osc.nodep += kHalfTurn;
      osc.argpp -= kHalfTurn;
    }
    if (osc.ep < 0.0 || osc.ep > 1.0) {
      out.error = Sgp4Error::kPerturbedEccentricity;
      return out;
    }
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
  // that high eccentricities converge. Once the steps are small the sine
  // and cosine follow them by the series instead of the library.
  const double u = ReduceTurns(xl - osc.nodep);
  double eo1 = u;
  double tem5 = 9999.9;
  double sineo1 = std::sin(eo1), coseo1 = std::cos(eo1);
  for (int pass = 1; std::fabs(tem5) >= 1.0e-12 && pass <= 10; ++pass) {
    if (pass > 1) {
      if (std::fabs(tem5) <= kSmallAngle) {
        AddSmallAngle(sineo1, coseo1, tem5);
      } else {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
      }
    }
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
  // The argument of latitude, node and inclination get small short-period
  // corrections; their sines and cosines follow from those already known.
  const double dsu = -0.25 * temp2 * x7thm1 * sin2u;
  const double dnode = 1.5 * temp2 * cosip * sin2u;
  const double dinc = 1.5 * temp2 * cosip * sinip * cos2u;
  const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / xke;
  const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / xke;

  // Orientation vectors.
  // (sinu, cosu) points where the angle's atan2 would: scaled to unit length
  // it gives its sine and cosine.
  double sinsu, cossu;
  const double norm = std::sqrt(sinu * sinu + cosu * cosu);
  if (std::fabs(dsu) <= kSmallAngle && norm > 0.0) {
    sinsu = sinu / norm;
    cossu = cosu / norm;
    AddSmallAngle(sinsu, cossu, dsu);
  } else {
    const double su = std::atan2(sinu, cosu) + dsu;
    sinsu = std::sin(su);
    cossu = std::cos(su);
  }
  double snod, cnod, sini, cosi;
  SinCosPlus(osc.nodep, std::sin(osc.nodep), std::cos(osc.nodep), dnode, snod, cnod);
  SinCosPlus(osc.inclp, sinip, cosip, dinc, sini, cosi);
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
