#include "core/pass_summary.h"

#include "core/observer.h"
#include "core/pass_search.h"

namespace satwatch {

namespace {

PassPoint PointAt(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
                  DayNumber t) {
  const SatState seen = StateSeenFrom(math, elements, site, t);
  return {t, seen.azimuth, seen.elevation};
}

}  // namespace

std::optional<PassSummary> SummariseNextPass(const MathFunctions& math, const Elements& elements,
                                             const ObserverSite& site, DayNumber from,
                                             bool precise) {
  const auto search = [&](DayNumber start) {
    return FindNextPass(math, elements, site, start, {}, nullptr, precise);
  };
  const PassSearchResult first = search(from);
  if (first.verdict != PassVerdict::kNone) return std::nullopt;
  PassSummary summary;
  if (first.setSearched) {
    summary.set = PointAt(math, elements, site, ToReal48(first.los));
    return summary;
  }
  summary.risen = true;
  summary.rise = PointAt(math, elements, site, ToReal48(first.aos));
  summary.peak = PointAt(math, elements, site, first.maxElevationTime);
  // The search's own highest elevation: refined, it lies between samples the
  // state above was not computed at.
  summary.peak.elevation = first.maxElevation;
  const PassSearchResult second = search(first.maxElevationTime);
  if (second.verdict != PassVerdict::kNone) return summary;
  // A pass whose highest sample lies exactly on the horizon ends there.
  const DayNumber los = second.setSearched ? ToReal48(second.los) : first.maxElevationTime;
  summary.set = PointAt(math, elements, site, los);
  return summary;
}

}  // namespace satwatch
