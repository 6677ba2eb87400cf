/*
 * Draws the main screen's tracking table: a frame of title, header, rule, list names and scroll
 * marks, then one live row per shown satellite. state.run.twoSiteMode chooses the layout of both
 * the frame and the rows, so they must be drawn in the same mode. DrawTableFrame clears the screen
 * and restarts the range rate of every shown satellite before rows are refreshed. Each RefreshRow
 * tracks one satellite, colours the row by elevation and trend, and writes its numbers, next-pass
 * column, mode and visibility. The listed satellite of a prediction written to a file also feeds
 * the listing its step.
 */
#include "shell/main_screen/tracking_table.h"

#include <cmath>
#include <string>

#include "core/observer.h"
#include "core/pass_search.h"
#include "core/time_base.h"
#include "shell/listing/prediction_control.h"
#include "shell/listing/prediction_listing.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/pass_tick.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// A range or height this large would break its column; it is left blank.
constexpr Real kTooFar = 999999;
// A satellite less than this far below the horizon and climbing stands out.
constexpr Real kAboutToRise = -3;

// Sets the text colour to palette entry colour, as Colour resolves it for the current settings.
void Foreground(ProgramState& state, Platform& platform, int colour) {
  platform.screen.SetForeground(Colour(state, colour));
}

// The widths of the one-site row's numbers: the classic ones, or those of a
// wide screen, where large distances and orbit numbers keep a blank before
// them.
struct RowWidths {
  // Classic widths. A wide screen adds one column to phase, range, height and mode and two to
  // orbit: six columns in all.
  int azimuth = 6, elevation = 6, phase = 4, latitude = 6, longitude = 7, range = 7, height = 6,
      orbit = 6, rangeRate = 6, aos = 6, mode = 4;
};

RowWidths WidthsFor(const MainLayout& layout) {
  if (!layout.wide) return {};
  RowWidths widths;
  widths.phase = 5;
  widths.range = 8;
  widths.height = 7;
  widths.orbit = 8;
  widths.mode = 5;
  return widths;
}

// The header of the wide one-site table: each label over its column.
std::string WideHeader(bool english, const MainLayout& layout) {
  // The labels use the row's own widths, so each label lines up over its number. Phase gets one
  // extra column because the row writes the trend character just before the phase.
  const RowWidths w = WidthsFor(layout);
  std::string header = english ? "Satellite" : "Satellit";
  // The name part is padded to the gap between the name column and the fields column, so "Az."
  // starts where the azimuth does.
  header.resize(static_cast<std::size_t>(layout.fieldsColumn - kNameColumn), ' ');
  header += RightAligned("Az.", w.azimuth) + RightAligned("El.", w.elevation) +
            RightAligned("Phase", 1 + w.phase) + RightAligned("SSB", w.latitude) +
            RightAligned("SSL", w.longitude) + RightAligned("QRB", w.range) +
            RightAligned(english ? "Height" : "H\x94he", w.height) +
            RightAligned("Orbit", w.orbit) + RightAligned("Vrel", w.rangeRate) +
            RightAligned("AOS", w.aos) + RightAligned("Mode", w.mode);
  return header;
}

void DrawOneSiteTitle(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  const bool mono = state.settings.monochrome;
  TextScreen& screen = platform.screen;
  auto blue = [&] {
    if (!mono) Foreground(state, platform, kBlue);
  };
  auto black = [&] { SetNormalColours(state, platform); };

  // The call sign and locator are written in blue unless the screen is monochrome.
  WriteAt(platform, 2, kTitleRow, english ? "Sat-Tracking for " : "Bahnverfolgung f\x81r ");
  blue();
  screen.Write(state.settings.callSign);
  black();
  screen.Write(" in ");
  blue();
  screen.Write(state.settings.locator);

  // The colour set for the locator still holds here, so the satellite count is written in blue too
  // before the text returns to normal colours.
  screen.GotoXY(2, kCountRow);
  screen.Write(std::to_string(state.satellites.count));
  black();
  screen.Write(english ? " stored satellites" : " Satelliten gespeichert");

  const MainLayout layout = CurrentMainLayout(screen);
  if (layout.wide) {
    WriteAt(platform, 2, kHeaderRow, WideHeader(english, layout));
    return;
  }
  // Classic header as fixed text; the German variants keep the English widths so the labels stay
  // over their columns.
  WriteAt(platform, 2, kHeaderRow, english ? "Satellite" : "Satellit ");
  screen.Write("     Az.   El. Phase  SSB   SSL    QRB ");
  screen.Write(english ? " Height" : "  H\x94he ");
  screen.Write("Orbit  Vrel  AOS  Mode");
}

// Latitudes of both sites go on the title row, and longitude and locator go on the count row. The
// second site's line is cut to fit the screen: with 80 columns, at most 80 - 34 + 1 = 47
// characters, ending at column 80.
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
  second.resize(std::min<std::size_t>(
      second.size(), static_cast<std::size_t>(screen.Columns() - kSecondColumn + 1)));
  WriteAt(platform, kSecondColumn, kCountRow, second);

  label();
  WriteAt(platform, 1, kHeaderRow, settings.english ? " Satellite" : " Satellit ");
  // On a wide screen the labels are moved right by the same shift that RefreshTwoSiteRow applies
  // to the numbers.
  const int shift = CurrentMainLayout(screen).fieldsColumn - kFieldsColumn;
  screen.Write(std::string(static_cast<std::size_t>(shift), ' '));
  screen.Write("     Az.    El.    QRB     Az.   El.    QRB   ");
  screen.Write(settings.english ? "Height" : " H\x94he ");
  screen.Write(" Orbit Phase Mode");
  SetNormalColours(state, platform);
}

// The colours of a row from column 13 on, from the elevation and the trend
// of one site.
void SetRowColours(ProgramState& state, Platform& platform, Real elevation, char trend) {
  const bool mono = state.settings.monochrome;
  // A prediction's rows are toned down: grey for white, dark grey for black.
  if (!mono && state.run.predictionRunning) {
    // Three cases: above the horizon; within kAboutToRise below it and rising (-2.5 with the trend
    // up qualifies, -3.5 does not); and everything else.
    if (elevation > 0)
      SetTableColours(state, platform, kLightGrey, kRed);
    else if (elevation > kAboutToRise && trend == kTrendUp)
      SetTableColours(state, platform, kLightGrey, kMagenta);
    else
      SetTableColours(state, platform, kDarkGrey, kLightGrey);
    return;
  }
  // The same three cases at full strength. Monochrome uses light grey where colour uses red or
  // magenta, and black for the rising satellite's text.
  if (elevation > 0)
    SetTableColours(state, platform, kWhite, mono ? kLightGrey : kRed);
  else if (elevation > kAboutToRise && trend == kTrendUp)
    SetTableColours(state, platform, mono ? kBlack : kWhite, mono ? kLightGrey : kMagenta);
  else
    SetNormalColours(state, platform);
}

// Values at or above kTooFar become blanks of the same width, so the columns after them stay in
// place. Example: 1200000 at width 7 gives seven spaces.
std::string DistanceText(Real value, int width) {
  return value >= kTooFar ? std::string(static_cast<std::size_t>(width), ' ')
                          : Fixed(value, width, 0);
}

// No pass search gives dashes. A verdict text is written in yellow. A satellite already up shows
// its set time in yellow. Otherwise the rise time is written plain.
void WriteAosColumn(ProgramState& state, Platform& platform, const NextPass& pass, Real elevation) {
  TextScreen& screen = platform.screen;
  const bool mono = state.settings.monochrome;
  if (!PassSearchOn(state)) {
    screen.Write(RightAligned("-----", 6));
  } else if (IsPassVerdict(pass.aosText)) {
    if (!mono) Foreground(state, platform, kYellow);
    screen.Write(RightAligned(pass.aosText, 6));
    if (!mono) Foreground(state, platform, kBlack);
  } else if (elevation > 0) {
    if (!mono) Foreground(state, platform, kYellow);
    screen.Write(RightAligned(pass.losText, 6));
    // White restores the above-horizon text colour for the mode and visibility written after this
    // column.
    Foreground(state, platform, kWhite);
  } else {
    screen.Write(RightAligned(pass.aosText, 6));
  }
}

// A satellite that was already up when its next pass was searched has only
// its set time; the highest elevation of the pass it is in is found once,
// stepping back to its rise and on to its set.
void FindCurrentPassHighest(ProgramState& state, Platform& platform, int index, Real elevation) {
  // A positive maxElevation means the search already ran for this pass, so this runs once per
  // pass. A verdict or the search being off also skips it.
  ElementSet& entry = state.satellites[index];
  NextPass& pass = entry.pass;
  if (!PassSearchOn(state) || elevation <= 0 || pass.maxElevation > 0 ||
      IsPassVerdict(pass.aosText) || IsPassVerdict(pass.losText))
    return;
  // At most kMostSteps samples of kPassStep1Minute each way.
  constexpr int kMostSteps = 2 * 1440;  // two days of minutes either way
  const DayNumber now = CurrentDayNumber(state, platform);
  const auto at = [&](DayNumber t) {
    return ElevationAndHeightSeenFrom(*state.math, entry, state.settings.ownSite, t).elevation;
  };
  Real highest = elevation;
  DayNumber when = now;
  // Both walks start at now: first backward until the satellite is at or below the horizon, then
  // forward the same way. highest and when keep the peak found over both.
  for (const int direction : {-1, 1}) {
    DayNumber t = now;
    Real e = at(t);
    for (int step = 0; e > 0 && step < kMostSteps; ++step) {
      if (e > highest) {
        highest = e;
        when = t;
      }
      t += direction * kPassStep1Minute;
      e = at(t);
    }
  }
  // Storing a positive maximum makes later calls return early at the first check.
  pass.maxElevation = highest;
  pass.maxElevationTime = when;
}

TrackedRow RefreshOneSiteRow(ProgramState& state, Platform& platform, TablePass pass, int row,
                             int index) {
  TextScreen& screen = platform.screen;
  const TrackedRow tracked =
      TrackOneSite(state, platform, pass, index, StatusLineReporter(state, platform));
  const SatState shown = InShownUnits(state, tracked.site1.seen);
  const Real elevation = shown.elevation;

  screen.GotoXY(CurrentMainLayout(screen).fieldsColumn, row);
  SetRowColours(state, platform, elevation, tracked.site1.trendBefore);
  SoundPassEvents(state, platform, tracked);
  // The test uses the model's own elevation, not the shown units; only its sign matters to the
  // search.
  if (!tracked.site1.seen.modelFailed)
    FindCurrentPassHighest(state, platform, index, tracked.site1.seen.elevation);

  const MainLayout layout = CurrentMainLayout(screen);
  const RowWidths w = WidthsFor(layout);
  std::string fields;
  fields += Fixed(shown.azimuth, w.azimuth, 1);
  fields += Fixed(elevation, w.elevation, 1);
  // The trend character sits between elevation and phase, which is why the header widens the Phase
  // label by one.
  fields += tracked.site1.trend;
  fields += Fixed(shown.phase, w.phase, 0);
  fields += Fixed(shown.subLatitude, w.latitude, 1);
  fields += Fixed(shown.subLongitude, w.longitude, 1);
  fields += DistanceText(shown.range, w.range);
  fields += DistanceText(shown.height, w.height);
  fields += OrbitNumberText(shown.orbitNumber, w.orbit);
  fields += Fixed(tracked.rangeRate, w.rangeRate, 2);
  // Elements the model cannot carry to this instant give no position: the
  // row shows no numbers, and the next-pass column says why.
  if (tracked.site1.seen.modelFailed) fields.assign(fields.size(), ' ');
  screen.GotoXY(layout.fieldsColumn, row);
  screen.Write(fields);
  WriteAosColumn(state, platform, tracked.pass, elevation);
  screen.Write(RightAligned(tracked.mode, w.mode));
  screen.Write(" ");
  screen.Write(std::string(1, tracked.visibility));
  // The last character is the pass's highest elevation divided by ten and rounded: 47 gives 5, and
  // 44 gives 4. It is white while the satellite is up. A satellite below the horizon whose next
  // pass is not yet searched shows "*" instead.
  if (PassSearchOn(state)) {
    if (elevation > 0)
      Foreground(state, platform, kWhite);
    else
      Foreground(state, platform, state.settings.monochrome ? kWhite : kBlue);
    // The next pass not searched yet: no "next pass 0" before it has been.
    const NextPass& next = state.satellites[index].pass;
    screen.Write(elevation <= 0 && next.aosText == kNoPassText
                     ? std::string("*")
                     : std::to_string(static_cast<long>(std::lround(next.maxElevation / 10))));
  }
  return tracked;
}

TrackedRow RefreshTwoSiteRow(ProgramState& state, Platform& platform, TablePass pass, int row,
                             int index) {
  TextScreen& screen = platform.screen;
  const TrackedRow tracked = TrackTwoSites(state, platform, pass, index);
  const SatState siteOne = InShownUnits(state, tracked.site1.seen);
  const SatState siteTwo = InShownUnits(state, tracked.site2.seen);

  // A wide screen moves the numbers right by the wider name column.
  const int shift = CurrentMainLayout(screen).fieldsColumn - kFieldsColumn;
  // Site one's block holds azimuth (6), elevation (7), trend and range (7) in its colours. Site
  // two's block follows at its own column.
  screen.GotoXY(kFieldsColumn + shift, row);
  SetRowColours(state, platform, siteOne.elevation, tracked.site1.trendBefore);
  SoundPassEvents(state, platform, tracked);
  // Without a position (the model failed) the numbers are left blank.
  const bool failed = tracked.site1.seen.modelFailed;
  // The check uses only site one's failure, and it blanks both sites' blocks and the height, orbit
  // and phase tail while keeping their widths.
  const auto numbers = [failed](std::string text) {
    if (failed) text.assign(text.size(), ' ');
    return text;
  };
  screen.Write(numbers(Fixed(siteOne.azimuth, 6, 1) + Fixed(siteOne.elevation, 7, 1) +
                       tracked.site1.trend + DistanceText(siteOne.range, 7)));

  // Normal colours between the blocks keep the gap uncoloured.
  SetNormalColours(state, platform);
  screen.GotoXY(kSiteTwoColumn + shift, row);
  SetRowColours(state, platform, siteTwo.elevation, tracked.site2.trendBefore);
  screen.Write(numbers(Fixed(siteTwo.azimuth, 6, 1) + Fixed(siteTwo.elevation, 7, 1) +
                       tracked.site2.trend + DistanceText(siteTwo.range, 7)));
  SetNormalColours(state, platform);
  // Height, orbit number and phase are written in normal colours, followed by mode and visibility,
  // which are never blanked.
  screen.Write(numbers(DistanceText(siteTwo.height, 6) + Fixed(siteTwo.orbitNumber, 7, 0) +
                       Fixed(siteTwo.phase, 5, 0)) +
               RightAligned(tracked.mode, 4) + " " + tracked.visibility);
  return tracked;
}

// The listed satellite's step of a prediction written to a file.
void WriteListingStep(ProgramState& state, Platform& platform, const TrackedRow& tracked) {
  // An ended step closes the file prediction. A failed one shows listingProblem on the status line
  // and leaves the prediction running.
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
  screen.UseWholeScreen();
  // The mouse may report any cell of the whole screen.
  SetMouseCellRange(state, platform, 1, 1, screen.Columns(), screen.Rows());
  screen.SetFullWindow();
  SetNormalColours(state, platform);
  screen.ClearWindow();
  // The cleared screen no longer shows the remembered status text.
  state.ui.statusLine.clear();
  const MainLayout layout = CurrentMainLayout(screen);

  if (state.run.twoSiteMode)
    DrawTwoSiteTitle(state, platform);
  else
    DrawOneSiteTitle(state, platform);
  SetNormalColours(state, platform);

  // The rule starts with a blank, leaving column 1 for the up mark written at the end.
  WriteAt(platform, 1, kRuleRow,
          " " + std::string(static_cast<std::size_t>(layout.tableRight - 2), '-'));
  const int count = state.satellites.count;
  // Names of the satellites first..first+listRows-1, stopping at count. Example: first 5, listRows
  // 16, count 12 writes satellites 5..12 on the first eight list rows.
  for (int i = first; i <= first + layout.listRows - 1 && i <= count; ++i) {
    ElementSet& entry = state.satellites[i];
    screen.SetAttribute(ListNameAttribute(state, platform, i, false));
    WriteAt(platform, kNameColumn, i - first + kFirstListRow, ListName(entry, layout));
    SetNormalColours(state, platform);
    // Each shown satellite's range rate starts afresh with the new frame.
    entry.track.RestartRangeRate();
  }

  SetCursorShape(platform, CursorShape::kHidden);
  // The up mark shows when satellites precede first.
  WriteAt(platform, 1, kRuleRow, first > 1 ? std::string(1, kArrowUp) : " ");
  // Example: count 20, first 5, listRows 16 gives 15, which is under 16, so all remaining
  // satellites are shown and there is no mark. With count 21 it gives 16, and the mark shows
  // because satellite 21 is hidden.
  WriteAt(platform, 1, layout.downMarkRow,
          count - first >= layout.listRows ? std::string(1, kArrowDown) : " ");
}

// Row k of the list is screen row kFirstListRow + k - 1, and column 1 marks a selected satellite
// with "*".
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
  // Only the listed satellite's row, while a prediction runs to a file, passes its tracked values
  // to the listing.
  if (PredictionRunning(state) && run.predictionToFile && index == run.predictionSatellite)
    WriteListingStep(state, platform, tracked);
  SetNormalColours(state, platform);
}

}  // namespace satwatch
