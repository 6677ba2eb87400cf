// The step sequence of the next-pass search on skies of our own making: the
// elevation is a function of the minutes since the search start, so every
// sample time the search asks for can be checked.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/pass_fixture.h"

namespace satwatch {
namespace {

struct ScriptedSky {
  const char* name;
  std::function<Real(Real minutes)> elevation;
  std::vector<double> samples;  // minutes after the start of every state computed
  double rise;                  // minutes after the start
  double highest;
  Real maxElevation;
};

// Minutes since t0, rounded to the hundredth so that the sums of the decimal
// step constants compare exactly.
double Minutes(DayNumber t, DayNumber t0) {
  return std::round(static_cast<double>((t - t0) * 1440.0L) * 100.0) / 100.0;
}

std::vector<double> Range(double from, double to) {
  std::vector<double> out;
  for (double m = from; m <= to; m += 1) out.push_back(m);
  return out;
}

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<ScriptedSky> Skies() {
  return {
      {"exactly 0 at the start is a rise at once",
       [](Real m) { return m <= 10 ? 3 * m : 30 - 3 * (m - 10); }, Join({0, 0}, Range(0, 11)), 0,
       10, 30},
      {"falling: skipped in 30, then 10 minute steps until it turns",
       [](Real m) {
         if (m <= 79) return -1 - m;
         if (m <= 169) return m - 159;
         return 10 - (m - 169);
       },
       Join(Join({0,   0,   1,   31,  41,  51,  61,    71,  81,    91,  101,
                  116, 126, 132, 135, 138, 141, 142.5, 144, 145.5, 147, 148.5},
                 Range(150, 159)),
            Range(159, 170)),
       159, 169, 10},
      {"far below: 30 minutes, then 1.5 and 1 minute",
       [](Real m) { return m <= 45 ? -80 + 2 * m : 10 - (m - 45); },
       Join({0, 0, 30, 31.5, 33, 34.5, 36, 37, 38, 39, 40}, Range(40, 46)), 40, 45, 10},
      {"at -5 or above the step stays as it was",
       [](Real m) { return m <= 6 ? -12 + 5 * m : 18 - (m - 6); },
       Join({0, 0, 1.5, 3}, Range(3, 7)), 3, 6, 18},
  };
}

class PassSearchSteps : public PassFixture, public ::testing::WithParamInterface<ScriptedSky> {};

TEST_P(PassSearchSteps, SamplesWhereTheStepRulesSay) {
  const ScriptedSky sky = GetParam();
  ElementSet set;
  set.name = "SKY        ";
  set.meanMotion = 14.2L;
  const int index = Add(set);
  const DayNumber t0 = ClockNow();

  PassSearchProbe probe;
  std::vector<double> samples;
  probe.sky = [&](DayNumber t) {
    samples.push_back(Minutes(t, t0));
    return SkySample{sky.elevation(static_cast<Real>(Minutes(t, t0))), 400};
  };
  Search(index, t0, &probe);

  // The first two samples are the look at the start (steps 3 and 7).
  EXPECT_EQ(samples, Join({0, 0}, sky.samples)) << sky.name;
  EXPECT_EQ(probe.statesComputed, static_cast<long long>(samples.size()));
  const ElementSet& entry = Entry(index);
  EXPECT_EQ(Minutes(entry.pass.aosTime, t0), sky.rise);
  EXPECT_EQ(Minutes(entry.pass.maxElevationTime, t0), sky.highest);
  EXPECT_EQ(entry.pass.maxElevation, sky.maxElevation);
  EXPECT_EQ(entry.pass.losText, "*****");
  EXPECT_EQ(state.ui.statusLine, "AOS-computation for SKY        ");
}

// The search on its own, without a program state, samples the same instants
// and finds the same pass.
TEST_P(PassSearchSteps, FindNextPassSamplesTheSame) {
  const ScriptedSky sky = GetParam();
  const DayNumber t0 = ClockNow();
  PassSearchProbe probe;
  std::vector<double> samples;
  probe.sky = [&](DayNumber t) {
    samples.push_back(Minutes(t, t0));
    return SkySample{sky.elevation(static_cast<Real>(Minutes(t, t0))), 400};
  };
  Elements elements;
  elements.meanMotion = 14.2L;
  const PassSearchResult found =
      FindNextPass(*state.math, elements, state.settings.ownSite, t0, {}, &probe);
  EXPECT_EQ(samples, Join({0, 0}, sky.samples)) << sky.name;
  EXPECT_EQ(found.verdict, PassVerdict::kNone);
  EXPECT_EQ(Minutes(found.aos, t0), sky.rise);
  EXPECT_EQ(Minutes(found.maxElevationTime, t0), sky.highest);
  EXPECT_EQ(found.maxElevation, sky.maxElevation);
}

INSTANTIATE_TEST_SUITE_P(Skies, PassSearchSteps, ::testing::ValuesIn(Skies()),
                         [](const auto& info) { return "sky" + std::to_string(info.index); });

}  // namespace
}  // namespace satwatch
