#pragma once
// Run-time state shared by the screens that is not a setting, and the values
// of the prediction dialog.

#include <cstdio>
#include <memory>
#include <string>

#include "core/day_number.h"

namespace satwatch {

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
  int firstVisible = 1;
  int selectedSatellite = 1;
  int menuItem = 1;                     // 1..6
  DayNumber timeStep = 1.0L / 8640.0L;  // 10 seconds
  bool aosSaved = false;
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
