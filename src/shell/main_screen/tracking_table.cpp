#include "shell/main_screen/tracking_table.h"

#include <cmath>
#include <string>

#include "core/pass_search.h"
#include "core/time_base.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/pass_tick.h"
#include "shell/listing/prediction_control.h"
#include "shell/listing/prediction_listing.h"
#include "ui/colours.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// A range or height this large would break its column; it is left blank.
constexpr Real kTooFar = 999999;
// A satellite less than this far below the horizon and climbing stands out.
constexpr Real kAboutToRise = -3;

void Foreground(ProgramState& state, Platform& platform, int colour) {
  platform.screen.SetForeground(Colour(state, colour));
}

void DrawOneSiteTitle(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  const bool mono = state.settings.monochrome;
  TextScreen& screen = platform.screen;
  auto blue = [&] {
    if (!mono) Foreground(state, platform, kBlue);
  };
  auto black = [&] { SetNormalColours(state, platform); };

  WriteAt(platform, 2, kTitleRow, english ? "Sat-Tracking for " : "Bahnverfolgung f\x81r ");
  blue();
  screen.Write(state.settings.callSign);
  black();
  screen.Write(" in ");
  blue();
  screen.Write(state.settings.locator);

  screen.GotoXY(2, kCountRow);
  screen.Write(std::to_string(state.satellites.count));
  black();
  screen.Write(english ? " stored satellites" : " Satelliten gespeichert");

  WriteAt(platform, 2, kHeaderRow, english ? "Satellite" : "Satellit ");
  screen.Write("     Az.   El. Phase  SSB   SSL    QRB ");
  screen.Write(english ? " Height" : "  H\x94he ");
  screen.Write("Orbit  Vrel  AOS  Mode");
}

void DrawTwoSiteTitle(ProgramState& state, Platform& platform) {
  const Settings& settings = state.settings;
  TextScreen& screen = platform.screen;
  auto label = [&] { SetNormalColours(state, platform); };
  auto value = [&] { Foreground(state, platform, settings.monochrome ? kLightGrey : kBlue); };
  const std::string lat = std::string(1, kDegree) + "Lat.";
  const std::string lon = std::string(1, kDegree) + "Long. (";

  label();
  WriteAt(platform, 3, kTitleRow, "QTH 1: ");
  value();
  screen.Write(Fixed(settings.ownSite.latitude, 6, 2) + lat);
  WriteAt(platform, 10, kCountRow,
          Fixed(settings.ownSite.longitude, 6, 2) + lon + settings.locator + ")");

  label();
  WriteAt(platform, 27, kTitleRow, "QTH 2: ");
  value();
  screen.Write(Fixed(settings.secondSite.latitude, 6, 2) + lat);
  std::string second = Fixed(settings.secondSite.longitude, 6, 2) + lon + settings.secondLocator +
                       ") " + settings.secondSite.name;
  constexpr int kSecondColumn = 34;
  second.resize(std::min<std::size_t>(second.size(), kScreenColumns - kSecondColumn + 1));
  WriteAt(platform, kSecondColumn, kCountRow, second);

  label();
  WriteAt(platform, 1, kHeaderRow, settings.english ? " Satellite" : " Satellit ");
  screen.Write("     Az.    El.    QRB     Az.   El.    QRB   ");
  screen.Write(settings.english ? "Height" : " H\x94he ");
  screen.Write(" Orbit Phase Mode");
  SetNormalColours(state, platform);
}

// The colours of a row from column 13 on, from the elevation and the trend
// of one site.
void SetRowColours(ProgramState& state, Platform& platform, Real elevation, char trend) {
  const bool mono = state.settings.monochrome;
  if (elevation > 0)
    SetTableColours(state, platform, kWhite, mono ? kLightGrey : kRed);
  else if (elevation > kAboutToRise && trend == kTrendUp)
    SetTableColours(state, platform, mono ? kBlack : kWhite, mono ? kLightGrey : kMagenta);
  else
    SetNormalColours(state, platform);
}

std::string DistanceText(Real value, int width) {
  return value >= kTooFar ? std::string(static_cast<std::size_t>(width), ' ')
                          : Fixed(value, width, 0);
}

void WriteAosColumn(ProgramState& state, Platform& platform, const NextPass& pass, Real elevation) {
  TextScreen& screen = platform.screen;
  const bool mono = state.settings.monochrome;
  if (!state.settings.aosEnabled) {
    screen.Write(RightAligned("-----", 6));
  } else if (IsPassVerdict(pass.aosText)) {
    if (!mono) Foreground(state, platform, kYellow);
    screen.Write(RightAligned(pass.aosText, 6));
    if (!mono) Foreground(state, platform, kBlack);
  } else if (elevation > 0) {
    if (!mono) Foreground(state, platform, kYellow);
    screen.Write(RightAligned(pass.losText, 6));
    Foreground(state, platform, kWhite);
  } else {
    screen.Write(RightAligned(pass.aosText, 6));
  }
}

TrackedRow RefreshOneSiteRow(ProgramState& state, Platform& platform, TablePass pass, int row,
                             int index) {
  TextScreen& screen = platform.screen;
  const TrackedRow tracked =
      TrackOneSite(state, platform, pass, index, StatusLineReporter(state, platform));
  const SatState shown = InShownUnits(state, tracked.site1.seen);
  const Real elevation = shown.elevation;

  screen.GotoXY(kFieldsColumn, row);
  SetRowColours(state, platform, elevation, tracked.site1.trendBefore);
  SoundPassEvents(state, platform, tracked);

  std::string fields;
  fields += Fixed(shown.azimuth, 6, 1);
  fields += Fixed(elevation, 6, 1);
  fields += tracked.site1.trend;
  fields += Fixed(shown.phase, 4, 0);
  fields += Fixed(shown.subLatitude, 6, 1);
  fields += Fixed(shown.subLongitude, 7, 1);
  fields += DistanceText(shown.range, 7);
  fields += DistanceText(shown.height, 6);
  fields += Fixed(shown.orbitNumber, 6, 0);
  fields += Fixed(tracked.rangeRate, 6, 2);
  // Elements the model cannot carry to this instant give no position: the
  // row shows no numbers, and the next-pass column says why.
  if (tracked.site1.seen.modelFailed) fields.assign(fields.size(), ' ');
  screen.GotoXY(kFieldsColumn, row);
  screen.Write(fields);
  WriteAosColumn(state, platform, tracked.pass, elevation);
  screen.Write(RightAligned(tracked.mode, 4));
  screen.Write(" ");
  screen.Write(std::string(1, tracked.visibility));
  if (state.settings.aosEnabled) {
    if (elevation > 0)
      Foreground(state, platform, kWhite);
    else
      Foreground(state, platform, state.settings.monochrome ? kWhite : kBlue);
    screen.Write(std::to_string(static_cast<long>(std::lround(tracked.pass.maxElevation / 10))));
  }
  return tracked;
}

TrackedRow RefreshTwoSiteRow(ProgramState& state, Platform& platform, TablePass pass, int row,
                             int index) {
  TextScreen& screen = platform.screen;
  const TrackedRow tracked = TrackTwoSites(state, platform, pass, index);
  const SatState siteOne = InShownUnits(state, tracked.site1.seen);
  const SatState siteTwo = InShownUnits(state, tracked.site2.seen);

  screen.GotoXY(kFieldsColumn, row);
  SetRowColours(state, platform, siteOne.elevation, tracked.site1.trendBefore);
  SoundPassEvents(state, platform, tracked);
  // Without a position (the model failed) the numbers are left blank.
  const bool failed = tracked.site1.seen.modelFailed;
  const auto numbers = [failed](std::string text) {
    if (failed) text.assign(text.size(), ' ');
    return text;
  };
  screen.Write(numbers(Fixed(siteOne.azimuth, 6, 1) + Fixed(siteOne.elevation, 7, 1) +
                       tracked.site1.trend + DistanceText(siteOne.range, 7)));

  SetNormalColours(state, platform);
  screen.GotoXY(kSiteTwoColumn, row);
  SetRowColours(state, platform, siteTwo.elevation, tracked.site2.trendBefore);
  screen.Write(numbers(Fixed(siteTwo.azimuth, 6, 1) + Fixed(siteTwo.elevation, 7, 1) +
                       tracked.site2.trend + DistanceText(siteTwo.range, 7)));
  SetNormalColours(state, platform);
  screen.Write(numbers(DistanceText(siteTwo.height, 6) + Fixed(siteTwo.orbitNumber, 7, 0) +
                       Fixed(siteTwo.phase, 5, 0)) +
               RightAligned(tracked.mode, 4) + " " + tracked.visibility);
  return tracked;
}

// The listed satellite's step of a prediction written to a file.
void WriteListingStep(ProgramState& state, Platform& platform, const TrackedRow& tracked) {
  switch (PredictionFileStep(state, platform, tracked, StatusLineReporter(state, platform))) {
    case ListingStepResult::kEnded:
      EndFilePrediction(state, platform);
      break;
    case ListingStepResult::kFailed:
      ShowStatus(state, platform, state.run.listingProblem);
      break;
    case ListingStepResult::kGoesOn:
      break;
  }
}

}  // namespace

void DrawTableFrame(ProgramState& state, Platform& platform, int first) {
  TextScreen& screen = platform.screen;
  screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  SetNormalColours(state, platform);
  screen.ClearWindow();
  // The cleared screen no longer shows the remembered status text.
  state.ui.statusLine.clear();

  if (state.run.twoSiteMode)
    DrawTwoSiteTitle(state, platform);
  else
    DrawOneSiteTitle(state, platform);
  SetNormalColours(state, platform);

  WriteAt(platform, 1, kRuleRow, " " + std::string(78, '-'));
  const int count = state.satellites.count;
  for (int i = first; i <= first + kListRows - 1 && i <= count; ++i) {
    ElementSet& entry = state.satellites[i];
    screen.SetAttribute(ListNameAttribute(state, platform, i, false));
    WriteAt(platform, kNameColumn, i - first + kFirstListRow, entry.name);
    SetNormalColours(state, platform);
    entry.track.RestartRangeRate();
  }

  SetCursorShape(platform, CursorShape::kHidden);
  WriteAt(platform, 1, kRuleRow, first > 1 ? std::string(1, kArrowUp) : " ");
  WriteAt(platform, 1, kDownMarkRow, count - first >= kListRows ? std::string(1, kArrowDown) : " ");
}

void RefreshRow(ProgramState& state, Platform& platform, TablePass pass, int k, int index) {
  const int row = kFirstListRow + k - 1;
  SetNormalColours(state, platform);
  WriteAt(platform, 1, row, state.satellites[index].selected ? "*" : " ");
  const TrackedRow tracked = state.run.twoSiteMode
                                 ? RefreshTwoSiteRow(state, platform, pass, row, index)
                                 : RefreshOneSiteRow(state, platform, pass, row, index);
  SetNormalColours(state, platform);
  // Monochrome has no colour for a stale set: the blank before the azimuth
  // carries a mark.
  if (state.settings.monochrome && ShownStale(state, platform, index))
    WriteAt(platform, kFieldsColumn, row, std::string(1, kStaleMark));
  const RunState& run = state.run;
  if (PredictionRunning(state) && run.predictionToFile && index == run.predictionSatellite)
    WriteListingStep(state, platform, tracked);
  SetNormalColours(state, platform);
}

}  // namespace satwatch
