#include "elements/element_parsers.h"

#include <cmath>
#include <string>

#include "config/line_scanner.h"
#include "core/time_base.h"
#include "elements/catalog_number.h"
#include "elements/tle_sgp4.h"

namespace satwatch {
namespace {

char Column(std::string_view line, int column) {
  const auto index = static_cast<std::size_t>(column - 1);
  return index < line.size() ? line[index] : ' ';
}

// Columns first..last with every blank read as '0' (an empty field is "0").
std::string FieldText(std::string_view line, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    const char c = Column(line, column);
    text += c == ' ' ? '0' : c;
  }
  return text;
}

// Columns first..last as they stand, blanks where the line is short.
std::string ColumnsText(std::string_view line, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += Column(line, column);
  return text;
}

}  // namespace

bool LineCheckOk(std::string_view line, bool checksumEnabled) {
  if (!checksumEnabled) return true;
  int sum = 0;
  for (int column = 1; column <= 68; ++column) {
    const char c = Column(line, column);
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  const char check = Column(line, 69);
  return check >= '0' && check <= '9' && sum % 10 == check - '0';
}

bool TwoLineSetOk(std::string_view line1, std::string_view line2, bool checksumEnabled) {
  return TwoLineSetProblem(line1, line2, checksumEnabled).empty();
}

std::string_view TwoLineSetProblem(std::string_view line1, std::string_view line2,
                                   bool checksumEnabled) {
  if (!LineCheckOk(line1, checksumEnabled)) return "check digit wrong on line 1";
  if (!LineCheckOk(line2, checksumEnabled)) return "check digit wrong on line 2";
  if (Column(line1, 1) != '1') return "line 1 does not begin with 1";
  if (Column(line2, 1) != '2') return "line 2 does not begin with 2";
  for (int column = 3; column <= 7; ++column)
    if (Column(line1, column) != Column(line2, column))
      return "the catalogue numbers of the two lines differ";
  if (Column(line1, 24) != '.' || Column(line1, 35) != '.') return "line 1 out of its columns";
  if (Column(line1, 62) != ' ' || Column(line1, 63) != '0' || Column(line1, 64) != ' ')
    return "line 1 out of its columns";
  for (int column : {12, 21, 38, 47, 55})
    if (Column(line2, column) != '.') return "line 2 out of its columns";
  return {};
}

Real TwoLineField(std::string_view line, int first, int last) {
  return ParseRealText(FieldText(line, first, last)).value_or(0);
}

void ParseTwoLineSet(std::string_view line1, std::string_view line2, ElementSet& entry) {
  entry.catalogNumber = ParseCatalogColumns(ColumnsText(line1, 3, 7)).value_or(0);
  entry.epochYear = TwoLineField(line1, 19, 20);
  entry.epoch = EpochDayNumber(entry.epochYear, TwoLineField(line1, 21, 32));
  entry.decayRate = TwoLineField(line1, 34, 43);
  entry.inclination = TwoLineField(line2, 9, 16);
  entry.raan = TwoLineField(line2, 18, 25);
  entry.eccentricity = TwoLineField(line2, 27, 33) * 1e-7L;
  entry.argPerigee = TwoLineField(line2, 35, 42);
  entry.meanAnomaly = TwoLineField(line2, 44, 51);
  entry.meanMotion = TwoLineField(line2, 53, 63);
  entry.epochRev = TwoLineField(line2, 64, 68);
  // The drag term only the SGP4/SDP4 model uses; 0 where line 1 has none.
  const std::optional<Sgp4Elements> sgp4 = ParseSgp4Elements(line1, line2);
  entry.bstar = sgp4 ? sgp4->bstar : 0;
}

bool EccentricityUsable(Real eccentricity) { return eccentricity >= 0 && eccentricity < 1; }

bool MeanMotionUsable(Real meanMotion) {
  return meanMotion >= kMinMeanMotion && meanMotion < kMaxMeanMotion;
}

bool DragTermUsable(Real bstar) { return std::fabs(bstar) < kMaxDragTerm; }

bool AngleUsable(Real degrees) { return std::fabs(degrees) < kMaxElementAngle; }

bool DecayRateUsable(Real decayRate) { return std::fabs(decayRate) < kMaxDecayRate; }

bool EpochRevolutionUsable(Real revolution) { return std::fabs(revolution) < kMaxEpochRevolution; }

bool OrbitSolvable(const ElementSet& entry) {
  // Two-digit epoch years name 1957 to 2056; a day of the year lies within 0..367.
  const bool epochUsable =
      entry.epoch >= EpochDayNumber(57, 0) && entry.epoch <= EpochDayNumber(56, 367);
  return EccentricityUsable(entry.eccentricity) && MeanMotionUsable(entry.meanMotion) &&
         AngleUsable(entry.inclination) && AngleUsable(entry.raan) &&
         AngleUsable(entry.argPerigee) && AngleUsable(entry.meanAnomaly) &&
         DecayRateUsable(entry.decayRate) && EpochRevolutionUsable(entry.epochRev) &&
         DragTermUsable(entry.bstar) && epochUsable;
}

VerboseKey VerboseKeyOf(std::string_view columns) {
  VerboseKey result;
  std::size_t start = columns.find_first_not_of(' ');
  if (start == std::string_view::npos) return result;
  const std::size_t colon = columns.find(':', start);
  if (colon == std::string_view::npos) {
    result.key = std::string(columns.substr(start));
    return result;
  }
  result.key = std::string(columns.substr(start, colon - start));
  result.valueColumn = static_cast<int>(colon) + 2;
  return result;
}

EpochValue ParseEpochText(std::string_view text) {
  EpochValue value;
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return value;
  text.remove_prefix(start);
  value.epochYear = ParseRealText(text.substr(0, 2)).value_or(0);
  if (text.size() > 2) {
    const std::string_view rest = text.substr(2);
    value.dayOfYear = ParseRealText(rest.substr(0, rest.find(' '))).value_or(0);
  }
  return value;
}

std::string PaddedName(std::string_view name) {
  std::string padded(name.substr(0, kTableNameLength));
  padded.resize(kTableNameLength, ' ');
  return padded;
}

bool ListNameMatches(std::string_view listName, const ElementSet& entry) {
  if (listName.empty()) return false;
  return entry.name.find(listName) != std::string::npos ||
         std::to_string(entry.catalogNumber).find(listName) != std::string::npos;
}

}  // namespace satwatch
