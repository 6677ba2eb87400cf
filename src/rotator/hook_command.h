#pragma once
// The programs ROTOR.INI names for the events of a pass (ONAOS, ONLOS,
// ONPREPOSITION): the command split into a program and its arguments the way
// a simple command line is, without a shell, and the pass described in
// environment variables. Satellite names and other data from files reach the
// program only as the values of those variables, never as command text.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/day_number.h"
#include "rotator/rotator_pass.h"

namespace satwatch {

// Words separated by blanks or tabs; '...' and "..." keep blanks within a word
// (the quotes themselves are dropped). nullopt for an empty command or an
// unclosed quote.
std::optional<std::vector<std::string>> SplitHookCommand(std::string_view command);

// An instant as ISO 8601 UTC to the second: 2018-01-21T18:00:00Z.
std::string IsoUtc(DayNumber t);

// What a program learns of a pass.
struct PassFacts {
  std::string name;  // as the element file names the satellite
  long catalog = 0;
  DayNumber aos = 0, los = 0, culmination = 0;
  Real maxElevation = 0;
  Real aosAzimuth = 0, losAzimuth = 0;
};
PassFacts FactsOf(std::string_view name, long catalog, const RotatorPass& pass);

using Environment = std::vector<std::pair<std::string, std::string>>;

// SATWATCH_EVENT (AOS, LOS or PREPOSITION), SATWATCH_NAME, SATWATCH_CATALOG,
// SATWATCH_AOS, SATWATCH_LOS, SATWATCH_CULMINATION (ISO 8601 UTC),
// SATWATCH_MAX_ELEVATION, SATWATCH_AOS_AZIMUTH, SATWATCH_LOS_AZIMUTH (degrees,
// one decimal) and SATWATCH_DURATION (seconds).
Environment HookEnvironment(std::string_view event, const PassFacts& facts);

// One decimal, as the variables and the JSON pass list write degrees.
std::string OneDecimal(Real value);

}  // namespace satwatch
