/*
 * Connects the element screen's nine-field form to a satellite's elements. ElementFormValuesOf
 * reads an entry into an array cut to 6-byte precision, and BindElementForm hands that array to
 * the form code as pointers. ApplyElementForm compares shown and edited texts, checks every value
 * with Usable and writes the entry only when all pass. SameElements then tells whether anything it
 * compares has changed.
 */
#include "dialogs/element_form.h"

#include <cmath>

#include "core/pass_search.h"  // ToReal48
#include "core/time_base.h"
#include "elements/element_geometry.h"
#include "elements/element_parsers.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

// Indices into ElementFormValues, in the order of the form's fields.
enum Field { kYear, kDay, kInclination, kRaan, kPerigee, kAnomaly, kMotion, kEccentricity, kDecay };

constexpr int kFirstRow = 3;

// Field i's value may go into the model.
bool Usable(const ElementFormValues& v, int i) {
  switch (i) {
    case kYear:
      // A two-digit year: a whole number 0..99.
      return v[kYear] >= 0 && v[kYear] < 100 && v[kYear] == std::trunc(v[kYear]);
    // A probe set with this epoch and a mean motion of 1 lets OrbitSolvable judge the epoch alone;
    // the year was already checked, since fields are tested in order.
    case kDay: {
      ElementSet probe;
      probe.epoch = EpochDayNumber(v[kYear], v[kDay]);
      probe.meanMotion = 1;
      return v[kDay] >= 0 && OrbitSolvable(probe);
    }
    case kMotion:
      return MeanMotionUsable(v[kMotion]);
    case kEccentricity:
      return EccentricityUsable(v[kEccentricity]);
    case kDecay:
      return DecayRateUsable(v[kDecay]);
    default:
      // Inclination, RAAN, argument of perigee and mean anomaly share the angle check.
      return AngleUsable(v[static_cast<std::size_t>(i)]);
  }
}

// "Epoch Year     : " gives "Epoch Year": the text before the colon, without trailing blanks.
std::string_view LabelName(const FormField& field) {
  std::string_view label = field.label;
  label = label.substr(0, label.find(':'));
  return TrimmedEnd(label);
}

}  // namespace

const std::array<FormField, kElementFieldCount>& ElementFormFields() {
  static const std::array<FormField, kElementFieldCount> fields{
      RealField(1, kFirstRow, "Epoch Year     : ", 2, 0),
      RealField(1, kFirstRow + 1, "Epoch day/year : ", 10, 6),
      RealField(1, kFirstRow + 2, "Inclination    : ", 10, 6),
      RealField(1, kFirstRow + 3, "RAAN           : ", 10, 6),
      RealField(1, kFirstRow + 4, "Arg of Perigee : ", 10, 6),
      RealField(1, kFirstRow + 5, "Meananomaly    : ", 10, 6),
      RealField(1, kFirstRow + 6, "Meanmotion     : ", 10, 6),
      RealField(1, kFirstRow + 7, "Eccentricity   : ", 13, 10),
      RealField(1, kFirstRow + 8, "Decay          : ", 13, 10),
  };
  return fields;
}

FormValues BindElementForm(ElementFormValues& values) {
  FormValues bound;
  // Each pointer refers into values, so that array must outlive the returned FormValues.
  for (Real& value : values) bound.emplace_back(&value);
  return bound;
}

ElementFormValues ElementFormValuesOf(const Elements& entry) {
  const ElementFormValues exact{entry.epochYear,   DayOfEpochYear(entry.epoch, entry.epochYear),
                                entry.inclination, entry.raan,
                                entry.argPerigee,  entry.meanAnomaly,
                                entry.meanMotion,  entry.eccentricity,
                                entry.decayRate};
  ElementFormValues cut;
  for (std::size_t i = 0; i < exact.size(); ++i) cut[i] = ToReal48(exact[i]);
  return cut;
}

ElementFormResult ApplyElementForm(const ElementFormValues& shown, const ElementFormValues& edited,
                                   ElementSet& entry) {
  const auto& fields = ElementFormFields();
  // Binding needs non-const arrays, so copies are bound and the inputs stay as given.
  ElementFormValues shownCopy = shown, editedCopy = edited;
  const FormValues shownBound = BindElementForm(shownCopy);
  const FormValues editedBound = BindElementForm(editedCopy);
  ElementFormValues v;
  for (int i = 0; i < kElementFieldCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool sameText = FormatFieldValue(fields, shownBound, i + 1, true) ==
                          FormatFieldValue(fields, editedBound, i + 1, true);
    // An eccentricity of 0.00012345678912 shows as 0.0001234568; if the edited text still reads
    // so, the unrounded shown value is kept.
    v[k] = sameText ? shown[k] : ToReal48(edited[k]);
  }
  // All nine are checked before anything is written, so a rejected form leaves the entry untouched
  // and names the first failing field.
  for (int i = 0; i < kElementFieldCount; ++i)
    if (!Usable(v, i)) return {false, LabelName(fields[static_cast<std::size_t>(i)])};

  const Elements before = entry;
  entry.epochYear = v[kYear];
  // The epoch is rebuilt from the two-digit year and the day of that year.
  entry.epoch = EpochDayNumber(v[kYear], v[kDay]);
  entry.inclination = v[kInclination];
  entry.raan = v[kRaan];
  entry.argPerigee = v[kPerigee];
  entry.meanAnomaly = v[kAnomaly];
  entry.meanMotion = v[kMotion];
  entry.eccentricity = v[kEccentricity];
  entry.decayRate = v[kDecay];
  return {!SameElements(before, entry), {}};
}

// Catalogue number, epoch revolution and bstar are compared too, although the form does not set
// them.
bool SameElements(const Elements& a, const Elements& b) {
  return a.catalogNumber == b.catalogNumber && a.raan == b.raan && a.argPerigee == b.argPerigee &&
         a.inclination == b.inclination && a.epochYear == b.epochYear &&
         a.decayRate == b.decayRate && a.epoch == b.epoch && a.eccentricity == b.eccentricity &&
         a.meanMotion == b.meanMotion && a.epochRev == b.epochRev &&
         a.meanAnomaly == b.meanAnomaly && a.bstar == b.bstar;
}

}  // namespace satwatch
