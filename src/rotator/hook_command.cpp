/*
 * Builds what a hook program is given for a pass. SplitHookCommand turns the configured command
 * into the program and its arguments, FactsOf gathers the pass data, and HookEnvironment writes
 * those facts as SATWATCH_* variables, using IsoUtc for instants and OneDecimal for degrees.
 */
#include "rotator/hook_command.h"

#include <cmath>
#include <cstdio>

#include "core/time_base.h"
#include "platform/civil_date.h"

namespace satwatch {

std::optional<std::vector<std::string>> SplitHookCommand(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  // Inside quotes every character, blanks and the other quote included, joins the word. Opening a
  // quote starts a word, so '' gives an empty argument; e.g. a "b c"'d' gives "a" and "b cd".
  for (const char c : command) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote) return std::nullopt;
  if (inWord) words.push_back(word);
  // An empty first word, as from a leading '', cannot name a program.
  if (words.empty() || words.front().empty()) return std::nullopt;
  return words;
}

std::string IsoUtc(DayNumber t) {
  const DayNumber origin = DayNumberOfDate(1, 1, 1970);
  // Seconds since 1970, rounded to the nearest second.
  const Real seconds = std::round((t - origin) * kSecondsPerDay);
  // A NaN or infinite instant gives an empty string.
  if (!std::isfinite(seconds)) return {};
  const auto total = static_cast<std::int64_t>(seconds);
  std::int64_t days = total / 86400;
  std::int64_t rest = total % 86400;
  // Division rounded toward minus infinity for instants before 1970: -1 s gives day -1 and 86399
  // s, which is 1969-12-31T23:59:59Z.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const CalendarDate date = CivilFromDays(days);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year, date.month,
                date.day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return text;
}

std::string OneDecimal(Real value) {
  char text[32];
  // A non-finite value is written as 0.0.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::isfinite(value) ? value : 0));
  return text;
}

PassFacts FactsOf(std::string_view name, long catalog, const RotatorPass& pass) {
  PassFacts facts;
  // Only spaces are trimmed; a name of spaces alone leaves facts.name empty.
  const auto first = name.find_first_not_of(' ');
  const auto last = name.find_last_not_of(' ');
  if (first != std::string_view::npos)
    facts.name = std::string(name.substr(first, last - first + 1));
  facts.catalog = catalog;
  facts.aos = pass.aos;
  facts.los = pass.los;
  facts.culmination = pass.culmination;
  facts.maxElevation = pass.maxElevation;
  facts.aosAzimuth = pass.aosAzimuth;
  facts.losAzimuth = pass.losAzimuth;
  return facts;
}

// SATWATCH_DURATION is LOS minus AOS rounded to whole seconds.
Environment HookEnvironment(std::string_view event, const PassFacts& facts) {
  return {
      {"SATWATCH_EVENT", std::string(event)},
      {"SATWATCH_NAME", facts.name},
      {"SATWATCH_CATALOG", std::to_string(facts.catalog)},
      {"SATWATCH_AOS", IsoUtc(facts.aos)},
      {"SATWATCH_LOS", IsoUtc(facts.los)},
      {"SATWATCH_CULMINATION", IsoUtc(facts.culmination)},
      {"SATWATCH_MAX_ELEVATION", OneDecimal(facts.maxElevation)},
      {"SATWATCH_AOS_AZIMUTH", OneDecimal(facts.aosAzimuth)},
      {"SATWATCH_LOS_AZIMUTH", OneDecimal(facts.losAzimuth)},
      {"SATWATCH_DURATION",
       std::to_string(std::lround(static_cast<double>((facts.los - facts.aos) * kSecondsPerDay)))},
  };
}

}  // namespace satwatch
