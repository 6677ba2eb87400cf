/*
 * Builds the text of a prediction listing as strings for the caller to write, and keeps its page
 * and announcement bookkeeping in the ListingState it is handed. PredictionHeadText starts each
 * page and resets the line count. ListingStepText breaks the page once the count reaches
 * kListingPageLines. It then either writes a step line after the new-date and new-orbit
 * announcements or, in pass form, feeds FollowSamples and PassPieces, which build one pass line
 * across several steps. ListingVerdictText and ListingEndText close the listing.
 */
#include "shell/listing/listing_text.h"

#include <cmath>

#include "core/pass_search.h"
#include "core/units.h"
#include "platform/number_text.h"
#include "shell/main_screen/main_layout.h"

namespace satwatch {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kFormFeed = "\f\r\n";
// With fewer lines left on a page the end line is left out.
constexpr int kRoomForEndLine = 59;

void Line(std::string& out, const std::string& text) {
  out += text;
  out += kLineEnd;
}

std::string SiteLine(const std::string& label, Real latitude, Real longitude,
                     const std::string& locator) {
  return label + Fixed(latitude, 6, 2) + kDegree + "Lat. " + Fixed(longitude, 6, 2) + kDegree +
         "Long. (" + locator + ")";
}

// The pass form has one column line in both languages; only the two step forms change with
// english. kOneSite breaks out of the switch to the shared one-site line at the end.
std::string HeadColumns(const ListingHead& head) {
  switch (head.form) {
    case ListingForm::kPasses:
      return "           AOS   Az.  Mode  max.   Az. Elev.   LOS   Az.  Mode";
    case ListingForm::kTwoSites:
      return head.english ? " Time      Az.    El.    QRB     Az.    El.    QRB  Height  Mode"
                          : " Zeit      Az.    El.    QRB     Az.    El.    QRB   Hoehe  Mode";
    case ListingForm::kOneSite:
      break;
  }
  return head.english ? " Time      Az.     El. Phase  SSB   SSL    QRB Height Mode Vis."
                      : " Zeit      Az.     El. Phase  SSB   SSL    QRB  Hoehe Mode Vis.";
}

// The rise, maximum and set pieces of a pass-listing line.
bool StepFinite(const ListingStep& step) {
  // Each of the twelve numbers must be finite; a single NaN or infinity makes the whole step
  // unprintable. Date, clock, mode and visibility are not checked.
  for (const Real value : {step.elevation, step.previousElevation, step.azimuth, step.range,
                           step.height, step.phase, step.subLatitude, step.subLongitude,
                           step.orbitNumber, step.azimuth2, step.elevation2, step.range2}) {
    if (!std::isfinite(static_cast<double>(value))) return false;
  }
  return true;
}

// The points of the pass as its samples show them, where the precise search
// has not given them: the sample that rose, the highest sample so far, the
// sample that set.
void FollowSamples(const ListingStep& step, ListedPass& pass) {
  const Real e = step.elevation;
  const ListedPoint sample{step.date, step.clock, step.azimuth, e};
  // A rise sample also starts the peak, so the peak begins at the rise elevation and every higher
  // sample after it raises it. Refined points are never overwritten. Example: elevations -2, 3, 7,
  // 5, -1 give the rise at 3, the peak at 7 and the set at the -1 sample.
  if (e >= 0 && step.previousElevation < 0) {
    if (!pass.riseRefined) pass.rise = sample;
    if (!pass.peakRefined) pass.peak = sample;
  } else if (e >= 0 && !pass.peakRefined && e > pass.peak.elevation) {
    pass.peak = sample;
  }
  if (e < 0 && step.previousElevation >= 0 && !pass.setRefined) pass.set = sample;
}

// The rise, maximum and set pieces of a pass-listing line: the points of the
// pass, written as the samples rise above the horizon, fall from the highest
// one and set. A pass whose samples never fell above the horizon gets its
// highest point before its set.
void PassPieces(const ListingStep& step, ListingState& listing, std::string& out) {
  const Real e = step.elevation;
  const Real previous = step.previousElevation;
  FollowSamples(step, listing.pass);
  const ListedPass& pass = listing.pass;
  const auto minutes = [](const std::string& clock) { return clock.substr(0, 5); };
  // At a rise, an empty line separates passes on different dates; passes on the same date follow
  // each other directly.
  if (e >= 0 && previous < 0) {
    if (pass.rise.date != listing.lastPassDate) {
      out += kLineEnd;
      ++listing.lineCount;
      listing.lastPassDate = pass.rise.date;
    }
    out += pass.rise.date + " " + minutes(pass.rise.clock) + Fixed(pass.rise.azimuth, 6, 1) + " " +
           RightAligned(step.mode, 4) + " ";
    listing.maxWritten = false;
  }
  const auto writePeak = [&] {
    out += minutes(pass.peak.clock) + Fixed(pass.peak.azimuth, 6, 1) +
           Fixed(pass.peak.elevation, 5, 1) + kDegree + "  ";
    listing.maxWritten = true;
  };
  // The peak goes out at the first step whose elevation falls while still above the horizon: with
  // samples 3, 7, 5 it is written at the 5 step, carrying the stored peak of 7. If the pass sets
  // without such a fall (3, 7, -1), the set step writes the peak first.
  if (previous > e && !listing.maxWritten && e >= 0) writePeak();
  if (e < 0 && previous >= 0) {
    if (!listing.maxWritten) writePeak();
    out += minutes(pass.set.clock) + Fixed(pass.set.azimuth, 6, 1) + RightAligned(step.mode, 5) +
           kLineEnd;
    ++listing.lineCount;
    listing.maxWritten = false;
  }
}

// The announcements of a step listing: a new day, a new orbit, a new pass.
void Announcements(const ListingStep& step, ListingState& listing, bool english, std::string& out) {
  // Each announcement puts an empty line on both sides of its text and adds three lines to the
  // count.
  if (step.date != listing.lastDate) {
    out += kLineEnd;
    Line(out, RightAligned(
                  (english ? " ***  new date: " : " *** neues Datum: ") + step.date + "  ***", 53));
    out += kLineEnd;
    listing.lineCount += 3;
    listing.lastDate = step.date;
  }
  if (step.orbitNumber != listing.lastOrbit) {
    out += kLineEnd;
    Line(out, RightAligned("*** Orbit-Nr. ", 40) + Fixed(step.orbitNumber, 0, 0) + " ***");
    out += kLineEnd;
    listing.lineCount += 3;
    listing.lastOrbit = step.orbitNumber;
  } else if (step.elevation >= 0 && step.previousElevation < 0) {
    out += kLineEnd;
    ++listing.lineCount;
  }
}

}  // namespace

std::string PredictionHeadText(const ListingHead& head, const std::string& date,
                               ListingState& listing) {
  std::string out;
  Line(out, (head.english ? "Sat-Tracking for " : "Bahnverfolgung fuer ") + head.callSign + " in " +
                head.locator);
  Line(out, (head.english ? "Satellite: " : "Satellit: ") + head.satelliteName);
  out += kLineEnd;
  // Zeroing the announced orbit makes the first step of each page repeat its orbit line, unless
  // that orbit number is itself 0.
  listing.lastOrbit = 0;
  if (head.form == ListingForm::kPasses) {
    Line(out, HeadColumns(head));
    Line(out, std::string(63, '-'));
    // Pass form counts the call sign, satellite, empty, column and rule lines, which makes 5. It
    // writes no date line, because its pass lines carry their own dates.
    listing.lineCount = 5;
    return out;
  }
  if (head.form == ListingForm::kTwoSites) {
    Line(out, SiteLine("QTH 1: ", head.latitude1, head.longitude1, head.locator));
    Line(out, SiteLine("QTH 2: ", head.latitude2, head.longitude2, head.secondLocator) + " " +
                  head.secondName);
    Line(out, "QRB  : " + Fixed(ShownDistance(head.distance, head.useMiles), 6, 0) +
                  std::string(DistanceUnit(head.useMiles)));
    out += kLineEnd;
    Line(out, HeadColumns(head));
    Line(out, std::string(66, '-'));
    listing.lineCount = 9;
  } else {
    Line(out, HeadColumns(head));
    Line(out, std::string(63, '-'));
    listing.lineCount = 5;
  }
  out += kLineEnd;
  Line(out, RightAligned("*** " + date + " ***", 46));
  return out;
}

std::string ListingStepText(const ListingHead& head, const ListingStep& step,
                            ListingState& listing) {
  std::string out;
  // In two-site form, a step with site 2 below the horizon adds nothing, not even a page break.
  if (head.form == ListingForm::kTwoSites && step.elevation2 < 0) return out;
  // The page breaks before the step once the count has reached kListingPageLines. A step's
  // announcements can therefore carry a page a few lines past that count.
  if (listing.lineCount >= kListingPageLines) {
    out += kFormFeed;
    out += PredictionHeadText(head, step.date, listing);
  }
  if (head.form == ListingForm::kPasses) {
    // In pass form, a step with any unplaceable number is skipped silently; the samples of the
    // pass simply lack it.
    if (StepFinite(step)) PassPieces(step, listing, out);
    return out;
  }
  if (!StepFinite(step)) {
    // A state the model could not place is named, never printed as a number.
    Line(out, step.clock + "  " + std::string(kVerdictDecay));
    ++listing.lineCount;
    return out;
  }
  Announcements(step, listing, head.english, out);
  std::string line = step.clock + Fixed(step.azimuth, 7, 1) + Fixed(step.elevation, 6, 1);
  if (head.form == ListingForm::kTwoSites) {
    line += Fixed(step.range, 8, 0) + " " + Fixed(step.azimuth2, 7, 1) +
            Fixed(step.elevation2, 6, 1) + Fixed(step.range2, 8, 0) + " " +
            Fixed(step.height, 6, 0);
  } else {
    line += Fixed(step.phase, 6, 0) + Fixed(step.subLatitude, 6, 1) +
            Fixed(step.subLongitude, 7, 1) + Fixed(step.range, 7, 0) + Fixed(step.height, 6, 0) +
            " ";
  }
  line += RightAligned(step.mode, 5) + RightAligned(std::string(1, step.visibility), 2);
  Line(out, line);
  ++listing.lineCount;
  return out;
}

std::string ListingVerdictText(bool english, const std::string& aosText) {
  std::string out = kLineEnd;
  if (english) {
    // English has one message for every verdict; only the German text tells a geostationary or
    // decayed satellite apart from one that is merely not seen.
    Line(out, "Satellite unvisible during the computed period!!!");
  } else if (aosText == kVerdictGeo) {
    Line(out, "Satellit ist wahrscheinlich geostation\x84r und im betrachteten");
    Line(out, "Zeitraum nicht sichtbar!!!");
  } else if (aosText == kVerdictDecay) {
    Line(out, "Satellit befindet sich auf keiner Umlaufbahn mehr!!!");
  } else {
    Line(out, "Satellit wird im betrachteten Zeitraum nicht sichtbar!!!");
  }
  return out;
}

std::string ListingEndText(bool english, const ListingState& listing) {
  std::string out;
  // The end line is left out once the count reaches 59, but the form feed always closes the page.
  if (listing.lineCount < kRoomForEndLine) {
    out += kLineEnd;
    Line(out, english ? RightAligned("*** End of Prediction ***", 53)
                      : RightAligned("*** Ende der Vorhersage ***", 51));
  }
  out += kFormFeed;
  return out;
}

}  // namespace satwatch
