#pragma once
// Run-time state shared by the screens that is not a setting, and the values
// of the prediction dialog.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/day_number.h"
#include "platform/atomic_file_writer.h"
#include "platform/files.h"

namespace satwatch {

// A point of a pass as the pass listing writes it: the clock time, azimuth
// and elevation.
struct ListedPoint {
  std::string date;   // "21 JAN 18"
  std::string clock;  // "22:18:34"
  Real azimuth = 0;
  Real elevation = -90;
};

// The pass the pass listing is writing: its rise, its highest point so far
// (or the refined culmination) and its set.
struct ListedPass {
  ListedPoint rise, peak, set;
  bool riseRefined = false;  // the rise of the precise search, not a sample
  bool peakRefined = false;  // the culmination of the precise search, not a sample
  bool setRefined = false;   // the set of the precise search, not a sample
};

// Where the prediction listing stands, kept for the whole listing.
struct ListingState {
  int lineCount = 0;         // lines counted on the current page
  std::string lastDate;      // the date last announced in a step listing
  std::string lastPassDate;  // the date of the last pass-listing line group
  Real lastOrbit = 0;        // the orbit number last announced; 0 at each page head
  bool maxWritten = false;   // the current pass's maximum is in the pass listing
  // The elevation of the listed satellite's previous step (site 2's in
  // two-site mode); below the horizon before the first step.
  Real previousStepElevation = -90;
  DayNumber previousStepTime = 0;  // the instant of that step; 0 before the first
  ListedPass pass;
};

struct RunState {
  bool twoSiteMode = false;
  bool rotorTracking = false;
  int rotorTarget = 1;
  // A prediction runs the live views in simulated time (the clock override).
  bool predictionRunning = false;
  bool predictionToFile = false;
  bool passListForm = false;
  int predictionSatellite = 0;
  std::string predictionFile;  // name of the open listing; empty when closed
  // The listing being written: a temporary file renamed over predictionFile
  // when the listing ends.
  std::shared_ptr<AtomicFileWriter> listingFile;
  ListingState listing;
  // Why the last listing stopped early; shown on the status line while its
  // prediction goes on.
  std::string listingProblem;
  // The system's reason the listing file failed ("No space left on device").
  std::string listingError;
  // A message for the main screen's status line (settings saved, element
  // sets refused), shown instead of the help until the next key.
  std::string notice;
  // The element sets the reader refused at start, each with its reason; the
  // main screen lists them on F2.
  std::vector<std::string> refusedSets;
  int firstVisible = 1;
  int selectedSatellite = 1;
  int menuItem = 1;                     // 1..6
  DayNumber timeStep = 1.0L / 8640.0L;  // 10 seconds
  // The map screen is open: its panel shows the next pass of its satellite
  // whatever the AOS setting says.
  bool mapOpen = false;
  // The map screen shows the world map (on) or the sky chart (off); the
  // caller sets it, Tab in the screen switches it and it stays.
  bool mapView = true;
  // The file the last update of all element sets was taken from in this run.
  std::string lastUpdateFile;
  // ELEMENTE.DAT as the table was read from it (or as the program last wrote
  // it); a different stamp on disk is offered for reloading.
  std::optional<FileStamp> elementFileStamp;
  bool elementFileChanged = false;
  // What the status line tells about the element sets (their stale count
  // after the start, an update or a reload) until the next key.
  std::string elementNotice;
};

struct PredictionParameters {
  std::string dayText, monthText, yearText;  // 2 characters each
  std::string startHourText, startMinuteText;
  std::string durationDaysText = "01";
  std::string durationHoursText = "00";
  std::string durationMinutesText = "00";
  Real incrementMinutes = 1;
  Real elevationMin = 0;
  Real elevationMax = 90;
  bool shortOutput = false;
  std::string outputFileName;  // at most 8 characters, empty for none
  // Not a field of the form: the end of the period the dialog set last.
  DayNumber periodEnd = 0;
};

}  // namespace satwatch
