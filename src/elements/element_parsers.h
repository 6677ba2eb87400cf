#pragma once
// The two notations of the element file as pure functions on text: the NASA
// two-line sets (check digits, acceptance, fixed-column fields) and the pieces
// of the AMSAT verbose notation that need no line scanner (key and epoch).

#include <string>
#include <string_view>

#include "core/day_number.h"
#include "elements/element_set.h"

namespace satwatch {

// A two-line set's lines hold at most 69 characters.
inline constexpr std::size_t kTwoLineLength = 69;
inline constexpr std::size_t kTableNameLength = 11;
// Up to 99999 in digits, beyond in the Alpha-5 form (elements/catalog_number.h).
inline constexpr std::int32_t kMaxCatalogNumber = 339999;

// The check digit of one line: digits add their value and '-' adds 1 over
// columns 1-68; the sum modulo 10 must equal the digit in column 69. A short
// line fails. With the test switched off every line passes.
bool LineCheckOk(std::string_view line, bool checksumEnabled);

// Both check digits, the line numbers '1' and '2', the same catalogue-number
// text in columns 3-7, and the decimal points and the element-set type column
// where the format puts them.
bool TwoLineSetOk(std::string_view line1, std::string_view line2, bool checksumEnabled);
// What is wrong with a two-line set, naming the line and the column or the
// check digit with what was expected and what was found ("check digit wrong
// on line 2: 7 expected, 3 found", "line 1 has 52 characters, 69 expected"),
// in English or German; empty when TwoLineSetOk holds.
std::string TwoLineSetProblem(std::string_view line1, std::string_view line2, bool checksumEnabled,
                              bool english = true);

// Columns first..last (1-based, inclusive) read as a number, every blank read
// as '0'; a field that does not convert gives 0.
Real TwoLineField(std::string_view line, int first, int last);

// Fills the Keplerian fields of `entry` from an accepted pair of lines (the
// name and the working fields stay as they are).
void ParseTwoLineSet(std::string_view line1, std::string_view line2, ElementSet& entry);

// The model can only propagate closed orbits: 0 <= e < 1 and a mean motion
// no lower than any orbit about the Earth can have (one revolution in almost
// three years lies beyond the Earth's sphere of influence; a denormal such as
// 1e-320 would give an orbit of infinite size). Sets outside are refused when
// read.
inline constexpr Real kMinMeanMotion = 0.001L;  // revolutions a day
bool EccentricityUsable(Real eccentricity);
bool MeanMotionUsable(Real meanMotion);
// Values beyond what the two-line fields can hold are refused in both
// notations: angles of three digits before the point, a mean motion of two,
// a decay rate below one revolution a day squared, a revolution count of
// at most seven digits and an epoch within the model's calendar.
inline constexpr Real kMaxElementAngle = 1000;    // degrees
inline constexpr Real kMaxMeanMotion = 100;       // revolutions a day
inline constexpr Real kMaxDecayRate = 1;          // revolutions a day squared
inline constexpr Real kMaxEpochRevolution = 1e7;  // revolutions
bool AngleUsable(Real degrees);
bool DecayRateUsable(Real decayRate);
bool EpochRevolutionUsable(Real revolution);
// The drag term B* (per Earth radius) of real sets stays well below 1; one of
// 10 (-99999+1) would lift a satellite a hundred million kilometres.
inline constexpr Real kMaxDragTerm = 1;
bool DragTermUsable(Real bstar);
// Every field of the set within the above: what the model can move.
bool OrbitSolvable(const ElementSet& entry);

// Verbose notation. The key is the text from the first non-blank column up
// to, not including, the first ':' (or column 80); valueColumn is the column
// behind the ':' (81 when there is none).
struct VerboseKey {
  std::string key;
  int valueColumn = 81;
};
VerboseKey VerboseKeyOf(std::string_view columns);

// "EPOCH TIME" value text: blanks skipped, two characters of year, then the
// day of year up to the next blank ("18020.92882759" is 2018, day 20.93).
// A part that does not convert gives 0.
struct EpochValue {
  Real epochYear = 0;
  Real dayOfYear = 0;
};
EpochValue ParseEpochText(std::string_view text);

// The name as the table holds it after loading: cut or padded with blanks to
// exactly 11 characters.
std::string PaddedName(std::string_view name);

// The SEQUENCE / ORDER match: the list name occurs inside the name as read, or
// inside the catalogue number's decimal text; an empty list name matches nothing.
bool ListNameMatches(std::string_view listName, const ElementSet& entry);

}  // namespace satwatch
