/*
 * Counts the table's stale element sets and words the notice about them in English or German.
 */
#include "elements/element_age.h"

#include "platform/number_text.h"

namespace satwatch {

int CountStaleSets(const SatelliteTable& table, DayNumber t, Real staleDays) {
  int stale = 0;
  // Runs over slots 1..count, so slot 0, the built-in Sun, is left out.
  for (int i = 1; i <= table.count; ++i) stale += SetStale(table[i], t, staleDays);
  return stale;
}

std::string StaleNoticeText(const SatelliteTable& table, DayNumber t, Real staleDays,
                            bool english) {
  const int stale = CountStaleSets(table, t, staleDays);
  if (stale == 0) return {};
  const std::string days =
      Fixed(staleDays, 0, staleDays == static_cast<long long>(staleDays) ? 0 : 1);
  return english ? std::to_string(stale) + " of " + std::to_string(table.count) +
                       " element sets older than " + days + " days: Ctrl+U updates"
                 : std::to_string(stale) + " von " + std::to_string(table.count) +
                       " Elements\x84tzen \x84lter als " + days + " Tage: Strg+U";
}

}  // namespace satwatch
