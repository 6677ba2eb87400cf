#pragma once
// Run-time state shared by the screens that is not a setting, and the values
// of the prediction dialog.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/day_number.h"
#include "platform/atomic_file_writer.h"

namespace satwatch {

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
  bool aosSaved = false;
  // The map screen shows the world map (on) or the sky chart (off); the
  // caller sets it, Tab in the screen switches it and it stays.
  bool mapView = true;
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
