/*
 * Computes the lunar and solar deep-space terms of the SDP4 model. DeepSpaceInit runs once per
 * element set: it fills the Sgp4Model with periodic coefficients, secular rates and, for resonant
 * orbits, resonance coefficients. It reads m.gsto, noUnkozai, mdot, nodedot and argpdot, so those
 * must already be set. DeepSpaceSecular then drifts the mean elements to time t and, for resonant
 * orbits, steps a resonance integrator. DeepSpacePeriodics adds the periodic lunar-solar terms to
 * the osculating elements. Both propagation steps share one Sgp4Resonance: it carries the
 * integrator's point and rates, and an anchor of Sun and Moon anomaly sines, from one call to the
 * next.
 */
#include "core/sgp4_deep.h"

#include <cmath>

namespace satwatch::sgp4_detail {

namespace {

// Lunar and solar orbit constants.
constexpr double kZes = 0.01675;                       // eccentricity of the Sun's orbit
constexpr double kZel = 0.05490;                       // eccentricity of the Moon's orbit
constexpr double kZns = 1.19459e-5;                    // Sun's mean motion, rad/min
constexpr double kZnl = 1.5835218e-4;                  // Moon's mean motion, rad/min
// This rate serves two uses: it moves the Greenwich angle theta with t in DeepSpaceSecular, and it
// is taken out of the resonance rate xfact.
constexpr double kEarthRate = 4.37526908801129966e-3;  // rad/min (7.29211514668855e-5 rad/s)

// The lunar or solar geometry terms of one perturbing body.
struct BodyTerms {
  // s1..s7 scale the coefficients: s3 is the body's cc over the satellite's mean motion. The z
  // terms are quadratic forms of the direction cosines a1..a10 and x1..x8, with emsq and betasq
  // folded in.
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// Orientation of a perturbing body's orbit: g argument, i inclination, h
// node, each as cosine and sine.
struct BodyOrbit {
  // cc scales every s term, because BodyGeometry sets s3 = cc / nm.
  double cosg, sing, cosi, sini, cosh, sinh, cc;
};

// These are the satellite's epoch values that the geometry needs. nm must be nonzero because s3
// divides by it. rtemsq = sqrt(1 - e²) must be nonzero because s2 divides by it.
struct SatelliteAngles {
  double sinim, cosim, sinomm, cosomm, emsq, betasq, rtemsq, em, nm;
};

// This projects the body's orbit orientation onto the satellite's orbit. a1, a3, a7..a10 combine
// the body's g, i and h; a2 and a4..a6 rotate those by the satellite's inclination; x1..x8 rotate
// them by its argument of perigee. The z terms and then the s factors follow from these.
// DeepSpaceInit calls it once for the Sun and once for the Moon with the same satellite angles.
BodyTerms BodyGeometry(const BodyOrbit& b, const SatelliteAngles& s) {
  const double a1 = b.cosg * b.cosh + b.sing * b.cosi * b.sinh;
  const double a3 = -b.sing * b.cosh + b.cosg * b.cosi * b.sinh;
  const double a7 = -b.cosg * b.sinh + b.sing * b.cosi * b.cosh;
  const double a8 = b.sing * b.sini;
  const double a9 = b.sing * b.sinh + b.cosg * b.cosi * b.cosh;
  const double a10 = b.cosg * b.sini;
  const double a2 = s.cosim * a7 + s.sinim * a8;
  const double a4 = s.cosim * a9 + s.sinim * a10;
  const double a5 = -s.sinim * a7 + s.cosim * a8;
  const double a6 = -s.sinim * a9 + s.cosim * a10;

  const double x1 = a1 * s.cosomm + a2 * s.sinomm;
  const double x2 = a3 * s.cosomm + a4 * s.sinomm;
  const double x3 = -a1 * s.sinomm + a2 * s.cosomm;
  const double x4 = -a3 * s.sinomm + a4 * s.cosomm;
  const double x5 = a5 * s.sinomm;
  const double x6 = a6 * s.sinomm;
  const double x7 = a5 * s.cosomm;
  const double x8 = a6 * s.cosomm;
  const double emsq = s.emsq;

  BodyTerms t{};
  // z31..z33 must come first because z1..z3 use them twice: once times emsq just below and once
  // times betasq after the z1x and z2x terms.
  t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
  t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
  t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
  t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * emsq;
  t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * emsq;
  t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * emsq;
  t.z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
  t.z12 =
      -6.0 * (a1 * a6 + a3 * a5) + emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
  t.z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
  t.z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
  t.z22 =
      6.0 * (a4 * a5 + a2 * a6) + emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
  t.z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
  // This second pass finishes z1..z3: each is doubled, then betasq times the matching z3x term is
  // added.
  t.z1 = t.z1 + t.z1 + s.betasq * t.z31;
  t.z2 = t.z2 + t.z2 + s.betasq * t.z32;
  t.z3 = t.z3 + t.z3 + s.betasq * t.z33;
  // With e = 0, rtemsq = 1, so s2 = -s3/2, s4 = s3 and s1 = 0. The eccentricity coefficients se2,
  // se3, ee2 and e3 built from s1 then vanish.
  t.s3 = b.cc / s.nm;
  t.s2 = -0.5 * t.s3 / s.rtemsq;
  t.s4 = t.s3 * s.rtemsq;
  t.s1 = -15.0 * s.em * t.s4;
  t.s5 = x1 * x3 + x2 * x4;
  t.s6 = x2 * x3 + x1 * x4;
  t.s7 = x2 * x4 - x1 * x3;
  return t;
}

// The 12-hour resonance coefficients, for eccentricity e (Hujsak's fits).
void HalfDayResonance(Sgp4Model& m, double cosim, double sinim, double eccsq, double aonv,
                      double nm, double theta) {
  // This fills d2201..d5433 for the half-day resonance and sets xlamo and xfact. The g factors are
  // polynomials in e; the f factors are polynomials in the sine and cosine of the inclination.
  const double cosisq = cosim * cosim;
  const double em = m.ecco;
  const double emsq = eccsq;
  const double eoc = em * emsq;
  const double g201 = -0.306 - (em - 0.64) * 0.440;
  double g211, g310, g322, g410, g422, g520;
  // The eccentricity picks between two fits. For example, e = 0.60 takes the first set and e =
  // 0.70 takes the second. g520 splits again at 0.715.
  if (em <= 0.65) {
    g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
    g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
    g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
    g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
    g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
    g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
  } else {
    g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
    g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
    g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
    g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
    g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
    if (em > 0.715)
      g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
    else
      g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
  }
  double g533, g521, g532;
  // These three use their own split at 0.7. So e = 0.68 takes the high-e fit above and the low-e
  // fit here.
  if (em < 0.7) {
    g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
    g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
    g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
  } else {
    g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
    g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
    g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
  }

  const double sini2 = sinim * sinim;
  const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
  const double f221 = 1.5 * sini2;
  const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
  const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
  const double f441 = 35.0 * sini2 * f220;
  const double f442 = 39.3750 * sini2 * sini2;
  const double f522 = 9.84375 * sinim *
                      (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                       0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
  const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                               6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
  const double f542 =
      29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
  const double f543 =
      29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));

  constexpr double kRoot22 = 1.7891679e-6, kRoot32 = 3.7393792e-7, kRoot44 = 7.3636953e-9;
  constexpr double kRoot52 = 1.1428639e-7, kRoot54 = 2.1765803e-9;
  const double ainv2 = aonv * aonv;
  // temp1 starts at 3·nm²·aonv² and gains one more aonv factor for each group: the 3xx, 44xx and
  // 52xx/54xx terms. The 44xx and 54xx groups also carry an extra factor of 2.
  double temp1 = 3.0 * nm * nm * ainv2;
  double temp = temp1 * kRoot22;
  m.d2201 = temp * f220 * g201;
  m.d2211 = temp * f221 * g211;
  temp1 = temp1 * aonv;
  temp = temp1 * kRoot32;
  m.d3210 = temp * f321 * g310;
  m.d3222 = temp * f322 * g322;
  temp1 = temp1 * aonv;
  temp = 2.0 * temp1 * kRoot44;
  m.d4410 = temp * f441 * g410;
  m.d4422 = temp * f442 * g422;
  temp1 = temp1 * aonv;
  temp = temp1 * kRoot52;
  m.d5220 = temp * f522 * g520;
  m.d5232 = temp * f523 * g532;
  temp = 2.0 * temp1 * kRoot54;
  m.d5421 = temp * f542 * g521;
  m.d5433 = temp * f543 * g533;
  // xlamo = M + 2Ω − 2θ. DeepSpaceSecular takes exactly this combination back out of xl for irez
  // 2. fmod keeps the sign of its argument, so xlamo may be negative. xfact is the rate of this
  // angle minus the mean motion, so xni + xfact gives xldot.
  m.xlamo = std::fmod(m.mo + m.nodeo + m.nodeo - theta - theta, kFullTurn);
  m.xfact = m.mdot + m.dmdt + 2.0 * (m.nodedot + m.dnodt - kEarthRate) - m.noUnkozai;
}

// The 24-hour (synchronous) resonance coefficients.
void OneDayResonance(Sgp4Model& m, double cosim, double sinim, double emsq, double aonv, double nm,
                     double theta) {
  // The local del1 holds the common factor 3·nm²·aonv² and feeds del2 and del3 before the stored
  // del1 is scaled. del1 and del3 carry one more aonv than del2.
  constexpr double kQ22 = 1.7891679e-6, kQ31 = 2.1460748e-6, kQ33 = 2.2123015e-7;
  const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
  const double g310 = 1.0 + 2.0 * emsq;
  const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
  const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
  const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
  double f330 = 1.0 + cosim;
  f330 = 1.875 * f330 * f330 * f330;
  const double del1 = 3.0 * nm * nm * aonv * aonv;
  m.del2 = 2.0 * del1 * f220 * g200 * kQ22;
  m.del3 = 3.0 * del1 * f330 * g300 * kQ33 * aonv;
  m.del1 = del1 * f311 * g310 * kQ31 * aonv;
  // xlamo = M + Ω + ω − θ, the combination that DeepSpaceSecular removes for irez 1 through mm =
  // xl − node − argp + θ.
  m.xlamo = std::fmod(m.mo + m.nodeo + m.argpo - theta, kFullTurn);
  const double xpidot = m.argpdot + m.nodedot;
  m.xfact = m.mdot + xpidot - kEarthRate + m.dmdt + m.domdt + m.dnodt - m.noUnkozai;
}

}  // namespace

// The rates dedt..dnodt are set before the resonance branch because HalfDayResonance and
// OneDayResonance read dmdt, dnodt and domdt through xfact. eccsq is passed on only to the
// half-day fits.
void DeepSpaceInit(Sgp4Model& m, double epochDays1950, double eccsq) {
  SatelliteAngles s{};
  s.nm = m.noUnkozai;
  s.em = m.ecco;
  const double snodm = std::sin(m.nodeo), cnodm = std::cos(m.nodeo);
  s.sinomm = std::sin(m.argpo);
  s.cosomm = std::cos(m.argpo);
  s.sinim = std::sin(m.inclo);
  s.cosim = std::cos(m.inclo);
  s.emsq = s.em * s.em;
  s.betasq = 1.0 - s.emsq;
  s.rtemsq = std::sqrt(s.betasq);

  // The Moon's node and the arguments of both bodies at the epoch.
  const double day = epochDays1950 + 18261.5;
  // Every lunar orientation value below derives from stem and ctem. zcosil always lies between
  // 0.878 and 0.950, so zsinil is positive and the divisions by it are defined.
  const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kFullTurn);
  const double stem = std::sin(xnodce), ctem = std::cos(xnodce);
  const double zcosil = 0.91375164 - 0.03568096 * ctem;
  const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
  const double zsinhl = 0.089683511 * stem / zsinil;
  const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
  const double gam = 5.8351514 + 0.0019443680 * day;
  double zx = 0.39785416 * stem / zsinil;
  const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
  // atan2 gives the full-quadrant angle, which is then shifted by gam and measured back from
  // xnodce.
  zx = std::atan2(zx, zy);
  zx = gam + zx - xnodce;

  // The Sun's g and i are fixed. Its h slot holds the satellite's own node. The Moon's h slot
  // holds cos and sin of the satellite node minus the Moon's, expanded from the sum formulas.
  const BodyOrbit sunOrbit{0.1945905, -0.98088458, 0.91744867,  0.39785416,
                           cnodm,     snodm,       2.9864797e-6};
  const BodyOrbit moonOrbit{std::cos(zx),
                            std::sin(zx),
                            zcosil,
                            zsinil,
                            zcoshl * cnodm + zsinhl * snodm,
                            snodm * zcoshl - cnodm * zsinhl,
                            4.7968065e-7};
  const BodyTerms sun = BodyGeometry(sunOrbit, s);
  const BodyTerms moon = BodyGeometry(moonOrbit, s);

  // These are the epoch anomalies. DeepSpacePeriodics advances them by kZnl and kZns per minute.
  m.zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kFullTurn);
  m.zmos = std::fmod(6.2565837 + 0.017201977 * day, kFullTurn);

  // Periodic coefficients: solar, then lunar.
  m.se2 = 2.0 * sun.s1 * sun.s6;
  // Each solar coefficient has a lunar twin below, built the same way from the Moon's terms with
  // kZel in place of kZes. DeepSpacePeriodics weights each pair with f2, f3 and sin zf.
  m.se3 = 2.0 * sun.s1 * sun.s7;
  m.si2 = 2.0 * sun.s2 * sun.z12;
  m.si3 = 2.0 * sun.s2 * (sun.z13 - sun.z11);
  m.sl2 = -2.0 * sun.s3 * sun.z2;
  m.sl3 = -2.0 * sun.s3 * (sun.z3 - sun.z1);
  m.sl4 = -2.0 * sun.s3 * (-21.0 - 9.0 * s.emsq) * kZes;
  m.sgh2 = 2.0 * sun.s4 * sun.z32;
  m.sgh3 = 2.0 * sun.s4 * (sun.z33 - sun.z31);
  m.sgh4 = -18.0 * sun.s4 * kZes;
  m.sh2 = -2.0 * sun.s2 * sun.z22;
  m.sh3 = -2.0 * sun.s2 * (sun.z23 - sun.z21);
  m.ee2 = 2.0 * moon.s1 * moon.s6;
  m.e3 = 2.0 * moon.s1 * moon.s7;
  m.xi2 = 2.0 * moon.s2 * moon.z12;
  m.xi3 = 2.0 * moon.s2 * (moon.z13 - moon.z11);
  m.xl2 = -2.0 * moon.s3 * moon.z2;
  m.xl3 = -2.0 * moon.s3 * (moon.z3 - moon.z1);
  m.xl4 = -2.0 * moon.s3 * (-21.0 - 9.0 * s.emsq) * kZel;
  m.xgh2 = 2.0 * moon.s4 * moon.z32;
  m.xgh3 = 2.0 * moon.s4 * (moon.z33 - moon.z31);
  m.xgh4 = -18.0 * moon.s4 * kZel;
  m.xh2 = -2.0 * moon.s2 * moon.z22;
  m.xh3 = -2.0 * moon.s2 * (moon.z23 - moon.z21);
  // The periodics are measured from their value at the epoch, which the
  // published code leaves at zero.
  m.peo = m.pinco = m.plo = m.pgho = m.pho = 0.0;

  // Secular rates from both bodies.
  m.irez = 0;
  // irez 1 needs a mean motion strictly between 0.0034906585 and 0.0052359877 rad/min. irez 2
  // needs 8.26e-3..9.24e-3 inclusive and e of at least 0.5. The bands do not overlap, so at most
  // one test sets irez.
  if (s.nm < 0.0052359877 && s.nm > 0.0034906585) m.irez = 1;
  if (s.nm >= 8.26e-3 && s.nm <= 9.24e-3 && s.em >= 0.5) m.irez = 2;

  const double ses = sun.s1 * kZns * sun.s5;
  const double sis = sun.s2 * kZns * (sun.z11 + sun.z13);
  const double sls = -kZns * sun.s3 * (sun.z1 + sun.z3 - 14.0 - 6.0 * s.emsq);
  const double sghs = sun.s4 * kZns * (sun.z31 + sun.z33 - 6.0);
  double shs = -kZns * sun.s2 * (sun.z21 + sun.z23);
  // The node rate is undefined for equatorial orbits (3 degrees of 0 or 180).
  const bool equatorial = m.inclo < 5.2359877e-2 || m.inclo > kHalfTurn - 5.2359877e-2;
  if (equatorial) shs = 0.0;
  // A sine of exactly zero skips the division and leaves shs at the zero the equatorial test
  // already gave it.
  if (s.sinim != 0.0) shs = shs / s.sinim;
  // sgs uses shs after the division, so the perigee rate loses cos i times the node rate.
  const double sgs = sghs - s.cosim * shs;

  m.dedt = ses + moon.s1 * kZnl * moon.s5;
  m.didt = sis + moon.s2 * kZnl * (moon.z11 + moon.z13);
  m.dmdt = sls - kZnl * moon.s3 * (moon.z1 + moon.z3 - 14.0 - 6.0 * s.emsq);
  const double sghl = moon.s4 * kZnl * (moon.z31 + moon.z33 - 6.0);
  double shll = -kZnl * moon.s2 * (moon.z21 + moon.z23);
  if (equatorial) shll = 0.0;
  // The lunar parts join the same way as the solar ones. When sin i is zero, the lunar node part
  // is left out of both rates.
  m.domdt = sgs + sghl;
  m.dnodt = shs;
  if (s.sinim != 0.0) {
    m.domdt = m.domdt - s.cosim / s.sinim * shll;
    m.dnodt = m.dnodt + shll / s.sinim;
  }

  // Non-resonant orbits stop here, leaving xlamo, xfact and the d and del coefficients untouched.
  if (m.irez == 0) return;
  const double theta = std::fmod(m.gsto, kFullTurn);
  const double aonv = std::pow(s.nm / Xke(), kTwoThirds);
  if (m.irez == 2)
    HalfDayResonance(m, s.cosim, s.sinim, eccsq, aonv, s.nm, theta);
  else
    OneDayResonance(m, s.cosim, s.sinim, s.emsq, aonv, s.nm, theta);
}

namespace {

// These are phase offsets inside the resonance sines: the kFasx values for irez 1 and the kG
// values for irez 2.
constexpr double kFasx2 = 0.13130908, kFasx4 = 2.8843198, kFasx6 = 0.37448087;
constexpr double kG22 = 5.7686396, kG32 = 0.95240898, kG44 = 1.8014998;
constexpr double kG52 = 1.0508330, kG54 = 4.4108898;

// The resonance integrator's rates at the point it has reached.
void ResonanceRates(const Sgp4Model& m, Sgp4Resonance& r) {
  // Any irez other than 2 takes this branch. xndt is a sum of three harmonics of xli. xnddt is its
  // derivative with respect to xli times xldot, which gives the time derivative of xndt.
  if (m.irez != 2) {
    r.xndt = m.del1 * std::sin(r.xli - kFasx2) + m.del2 * std::sin(2.0 * (r.xli - kFasx4)) +
             m.del3 * std::sin(3.0 * (r.xli - kFasx6));
    r.xldot = r.xni + m.xfact;
    r.xnddt = m.del1 * std::cos(r.xli - kFasx2) + 2.0 * m.del2 * std::cos(2.0 * (r.xli - kFasx4)) +
              3.0 * m.del3 * std::cos(3.0 * (r.xli - kFasx6));
    r.xnddt *= r.xldot;
    return;
  }
  // The argument of perigee is advanced at its secular rate to the integrator's own time atime,
  // not to t.
  const double xomi = m.argpo + m.argpdot * r.atime;
  const double x2omi = xomi + xomi;
  const double x2li = r.xli + r.xli;
  r.xndt = m.d2201 * std::sin(x2omi + r.xli - kG22) + m.d2211 * std::sin(r.xli - kG22) +
           m.d3210 * std::sin(xomi + r.xli - kG32) + m.d3222 * std::sin(-xomi + r.xli - kG32) +
           m.d4410 * std::sin(x2omi + x2li - kG44) + m.d4422 * std::sin(x2li - kG44) +
           m.d5220 * std::sin(xomi + r.xli - kG52) + m.d5232 * std::sin(-xomi + r.xli - kG52) +
           m.d5421 * std::sin(xomi + x2li - kG54) + m.d5433 * std::sin(-xomi + x2li - kG54);
  r.xldot = r.xni + m.xfact;
  // The 44xx and 54xx terms carry a factor of 2 because their angles contain 2·xli.
  r.xnddt =
      m.d2201 * std::cos(x2omi + r.xli - kG22) + m.d2211 * std::cos(r.xli - kG22) +
      m.d3210 * std::cos(xomi + r.xli - kG32) + m.d3222 * std::cos(-xomi + r.xli - kG32) +
      m.d5220 * std::cos(xomi + r.xli - kG52) + m.d5232 * std::cos(-xomi + r.xli - kG52) +
      2.0 * (m.d4410 * std::cos(x2omi + x2li - kG44) + m.d4422 * std::cos(x2li - kG44) +
             m.d5421 * std::cos(xomi + x2li - kG54) + m.d5433 * std::cos(-xomi + x2li - kG54));
  r.xnddt *= r.xldot;
}

}  // namespace

// t is in minutes since epoch. For example, with t = 1500 and a fresh r, two 720-minute steps
// bring atime to 1440. The Taylor terms below then cover the remaining ft = 60.
void DeepSpaceSecular(const Sgp4Model& m, double t, Sgp4Resonance& r, DeepSpaceMean& mean) {
  constexpr double kStep = 720.0;                // minutes
  constexpr double kStepSquaredHalf = 259200.0;  // 720^2 / 2

  mean.em += m.dedt * t;
  mean.inclm += m.didt * t;
  mean.argpm += m.domdt * t;
  mean.nodem += m.dnodt * t;
  mean.mm += m.dmdt * t;
  if (m.irez == 0) return;
  const double theta = ReduceTurns(m.gsto + t * kEarthRate);

  // The integrator runs from the epoch toward t; it starts afresh when t lies
  // on the other side of the epoch or behind the point reached. The rates at
  // the point reached are kept with it.
  if (!r.started || (r.atime != 0.0 && (t * r.atime <= 0.0 || std::fabs(t) < std::fabs(r.atime)))) {
    // Restarting puts the integrator back at the epoch values. For example, if atime is 1440 and t
    // = 700, then |t| < |atime|, so it restarts. t = -100 after atime 720 restarts too. An atime
    // of 0 never forces a restart.
    r.started = true;
    r.atime = 0.0;
    r.xni = m.noUnkozai;
    r.xli = m.xlamo;
    ResonanceRates(m, r);
  }
  // The step sign follows t. The loop runs while at least 720 minutes remain, so ft ends inside
  // (-720, 720).
  const double delt = t > 0.0 ? kStep : -kStep;
  while (std::fabs(t - r.atime) >= kStep) {
    // This is a second-order step. xli uses xldot and xndt (the derivative of xldot), and xni uses
    // xndt and xnddt. The rates are recomputed at each new point before the next step.
    r.xli += r.xldot * delt + r.xndt * kStepSquaredHalf;
    r.xni += r.xndt * delt + r.xnddt * kStepSquaredHalf;
    r.atime += delt;
    ResonanceRates(m, r);
  }

  const double ft = t - r.atime;
  const double nm = r.xni + r.xndt * ft + r.xnddt * ft * ft * 0.5;
  const double xl = r.xli + r.xldot * ft + r.xndt * ft * ft * 0.5;
  // This inverts the xlamo combination of the matching resonance.
  if (m.irez != 1)
    mean.mm = xl - 2.0 * mean.nodem + 2.0 * theta;
  else
    mean.mm = xl - mean.nodem - mean.argpm + theta;
  mean.nm = m.noUnkozai + (nm - m.noUnkozai);
}

// This adds the periodic lunar-solar terms to e. For example, t = 370 gives floor(1.54 + 0.5) = 2,
// so the anchor is 480 and fromAnchor = -110. |fromAnchor| never exceeds 120.
void DeepSpacePeriodics(const Sgp4Model& m, double t, Sgp4Resonance& c, DeepSpaceOsculating& e) {
  // The bodies' mean anomalies zm and the arguments zf, turned by the series
  // from their values at the nearest anchor time, a whole multiple of four
  // hours (the Moon's anomaly moves less than 0.02 rad in two hours). The
  // anchor's sines are kept for the next time near it; a propagation without
  // them computes the same anchor and arrives at the same bits.
  constexpr double kAnchorStep = 240.0;  // minutes
  const double anchor = std::floor(t / kAnchorStep + 0.5) * kAnchorStep;
  if (!c.anchored || c.anchorTime != anchor) {
    const double zms = m.zmos + kZns * anchor;
    c.sinZms = std::sin(zms);
    c.cosZms = std::cos(zms);
    const double zfs = zms + 2.0 * kZes * c.sinZms;
    c.sinZfs = std::sin(zfs);
    c.cosZfs = std::cos(zfs);
    const double zml = m.zmol + kZnl * anchor;
    c.sinZml = std::sin(zml);
    c.cosZml = std::cos(zml);
    const double zfl = zml + 2.0 * kZel * c.sinZml;
    c.sinZfl = std::sin(zfl);
    c.cosZfl = std::cos(zfl);
    c.anchorTime = anchor;
    c.anchored = true;
  }
  const double fromAnchor = t - anchor;
  double sinzms = c.sinZms, coszms = c.cosZms, sinzfs = c.sinZfs, coszfs = c.cosZfs;
  double sinzml = c.sinZml, coszml = c.cosZml, sinzfl = c.sinZfl, coszfl = c.cosZfl;
  if (fromAnchor != 0.0) {
    const double dzms = kZns * fromAnchor;
    AddSmallAngle(sinzms, coszms, dzms);
    // zf's step is zm's step plus the change of 2e sin zm since the anchor. That change needs
    // sinzms already turned to t, which is why zm is turned first.
    AddSmallAngle(sinzfs, coszfs, dzms + 2.0 * kZes * (sinzms - c.sinZms));
    const double dzml = kZnl * fromAnchor;
    AddSmallAngle(sinzml, coszml, dzml);
    AddSmallAngle(sinzfl, coszfl, dzml + 2.0 * kZel * (sinzml - c.sinZml));
  }

  // Solar terms.
  double sinzf = sinzfs;
  // f2 and f3 depend only on zf and take the same form for the Moon below.
  double f2 = 0.5 * sinzf * sinzf - 0.25;
  double f3 = -0.5 * sinzf * coszfs;
  const double ses = m.se2 * f2 + m.se3 * f3;
  const double sis = m.si2 * f2 + m.si3 * f3;
  const double sls = m.sl2 * f2 + m.sl3 * f3 + m.sl4 * sinzf;
  const double sghs = m.sgh2 * f2 + m.sgh3 * f3 + m.sgh4 * sinzf;
  const double shs = m.sh2 * f2 + m.sh3 * f3;
  // Lunar terms.
  sinzf = sinzfl;
  f2 = 0.5 * sinzf * sinzf - 0.25;
  f3 = -0.5 * sinzf * coszfl;
  const double sel = m.ee2 * f2 + m.e3 * f3;
  const double sil = m.xi2 * f2 + m.xi3 * f3;
  const double sll = m.xl2 * f2 + m.xl3 * f3 + m.xl4 * sinzf;
  const double sghl = m.xgh2 * f2 + m.xgh3 * f3 + m.xgh4 * sinzf;
  const double shll = m.xh2 * f2 + m.xh3 * f3;

  // The epoch values peo..pho are subtracted here. DeepSpaceInit sets them to zero.
  const double pe = ses + sel - m.peo;
  const double pinc = sis + sil - m.pinco;
  const double pl = sls + sll - m.plo;
  double pgh = sghs + sghl - m.pgho;
  double ph = shs + shll - m.pho;

  // The inclination and eccentricity are perturbed first, because the perturbed inclination picks
  // the form below and its sine divides ph.
  e.inclp += pinc;
  e.ep += pe;
  const double sinip = std::sin(e.inclp);
  const double cosip = std::cos(e.inclp);
  e.sinip = sinip;
  e.cosip = cosip;

  // Below 0.2 rad (11.46 degrees) of the perturbed inclination the node and
  // perigee are not well separated: apply the terms in Lyddane's form.
  if (e.inclp >= 0.2) {
    // ph over sin ip gives the node change. The perigee then loses cos ip times that change, as
    // sgs does in DeepSpaceInit.
    ph = ph / sinip;
    pgh = pgh - cosip * ph;
    e.argpp += pgh;
    e.nodep += ph;
    e.mp += pl;
  } else {
    const double sinop = std::sin(e.nodep);
    const double cosop = std::cos(e.nodep);
    // Here the node is carried as the vector (sin i sin Ω, sin i cos Ω). The perturbations are
    // added to that vector, and atan2 recovers the node.
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    const double dalf = ph * cosop + pinc * cosip * sinop;
    const double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp += dalf;
    betdp += dbet;
    e.nodep = ReduceTurns(e.nodep);
    // xls = M + ω + cos i·Ω is perturbed as a whole by dls. The perigee is then recovered from it.
    double xls = e.mp + e.argpp + cosip * e.nodep;
    const double dls = pl + pgh - pinc * e.nodep * sinip;
    xls += dls;
    const double xnoh = e.nodep;
    e.nodep = std::atan2(alfdp, betdp);
    // atan2 returns a value within half a turn of zero, so a jump of more than half a turn is
    // undone. For example, xnoh = 6.2 and atan2 = 0.1 differ by 6.1, and a full turn is added to
    // give 6.383.
    if (std::fabs(xnoh - e.nodep) > kHalfTurn) {
      if (e.nodep < xnoh)
        e.nodep += kFullTurn;
      else
        e.nodep -= kFullTurn;
    }
    e.mp += pl;
    // This recovers the perigee from the perturbed sum, using the new node and mean anomaly.
    e.argpp = xls - e.mp - cosip * e.nodep;
  }
}

}  // namespace satwatch::sgp4_detail
