/*
 * Renders the map screen's first frame to a PNG file without a terminal. The arguments give the
 * satellite, the instant (now by default), the site, and whether the sky view replaces the world
 * map. Once the output path passes the write check, the data files are loaded and the satellite
 * and sun states at that instant are computed from the own site. A MapFrameInput gathers these
 * with the display settings. The opening frame is drawn, then the panel texts and a freshly
 * started event list, and the surface is encoded and written; map data, encoder and write failures
 * end with the data-file exit code.
 */
#include "shell/batch/batch_map.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "config/line_scanner.h"
#include "core/observer.h"
#include "map/map_event_list.h"
#include "map/map_frame.h"
#include "map/world_map.h"
#include "platform/cp437.h"
#include "platform/png_file.h"
#include "platform/printable_text.h"
#include "platform/signal_cleanup.h"
#include "platform/write_guard.h"
#include "shell/batch/batch_common.h"
#include "shell/batch/site_argument.h"
#include "shell/map_screen/map_instant_texts.h"

namespace satwatch {
namespace {

// sky chooses the sky view instead of the world map; png is non-empty whenever ParseArguments
// returns a value.
struct MapArguments {
  std::string satellite;
  std::optional<std::int64_t> at;
  std::optional<SiteArgument> site;  // the own site unless given
  BatchWords words;
  bool sky = false;
  std::filesystem::path png;
};

std::optional<MapArguments> ParseArguments(std::vector<std::string> args, std::string& error) {
  MapArguments out;
  // Only the first --sky is removed before ParseBatchWords sees the words.
  const auto sky = std::find(args.begin(), args.end(), "--sky");
  if (sky != args.end()) {
    out.sky = true;
    args.erase(sky);
  }
  const auto takeValue = [&out](std::string_view option, const std::string& value,
                                std::string& why) {
    if (option == "--at") return (out.at = ParseInstantValue(option, value, why)).has_value();
    if (option == "--png") {
      out.png = value;
      // An empty file name makes the option fail.
      return !value.empty();
    }
    // Any other value option is taken as the site.
    return (out.site = ParseSiteArgument(option, value, why)).has_value();
  };
  const auto words = ParseBatchWords(args, SyntaxOf("map"), takeValue, error);
  if (!words) return std::nullopt;
  // ParseBatchWords can report --json, but a picture has no JSON form, so it is refused here.
  if (words->json) {
    error = "--json: the map command writes a picture";
    return std::nullopt;
  }
  if (out.png.empty()) {
    error = "--png FILE names the picture to write";
    return std::nullopt;
  }
  out.satellite = words->satellite;
  out.words = *words;
  return out;
}

MapBody BodyOf(const SatState& s) {
  // Narrows the model's Real values to double in the order MapBody takes them: sub-satellite
  // longitude and latitude, height, azimuth, elevation.
  return {static_cast<double>(s.subLongitude), static_cast<double>(s.subLatitude),
          static_cast<double>(s.height), static_cast<double>(s.azimuth),
          static_cast<double>(s.elevation)};
}

}  // namespace

int RunMapCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string error;
  const auto arguments = ParseArguments(args, error);
  if (!arguments) return ReportUsageError("map", error, UsageOf("map"));
  // The picture never takes the place of a data file, a folder or a block
  // device, also through a link.
  const WriteCheck check = CheckWrite(arguments->png, WriteJob::kBatchOutput);
  if (!check.Allowed())
    return ReportUsageError(
        "map", "--png: " + PrintableText(arguments->png.string()) + " " + RefusalText(check, true),
        UsageOf("map"));
  // Set up before any file work, so a signal during loading or writing removes the temporary
  // files.
  const TemporaryFilesRemovedOnSignals cleanup;

  BatchSession session(dir);
  int index = 0;
  if (const int exitCode = LoadWithSatellite(session, "map", arguments->satellite, index))
    return exitCode;
  ProgramState& state = session.state();
  ApplyModelOptions(state, arguments->words);
  if (arguments->site) UseSite(state, *arguments->site);
  const Settings& settings = state.settings;
  // Without --at, the host's current time is used, in whole epoch seconds.
  const std::int64_t seconds = arguments->at.value_or(HostEpochSeconds());
  const DayNumber t = DayNumberOfEpochSeconds(seconds);
  const ObserverSite& site = settings.ownSite;

  MapFrameInput input;
  input.layout.english = settings.english;
  input.layout.mapView = !arguments->sky;
  for (std::size_t k = 0; k < 3; ++k)
    input.layout.dopplerFrequency[k] = static_cast<double>(settings.dopplerFrequency[k]);
  // Both sites' longitude and latitude, both locators and the second site's name are passed even
  // when only one site is set up.
  input.sites = {{static_cast<double>(settings.ownSite.longitude),
                  static_cast<double>(settings.ownSite.latitude)},
                 {static_cast<double>(settings.secondSite.longitude),
                  static_cast<double>(settings.secondSite.latitude)},
                 settings.locator,
                 settings.secondLocator,
                 settings.secondSite.name};
  input.satelliteName = state.satellites[index].name;
  // The model's states in kilometres, whatever the distance unit shown.
  input.satellite = BodyOf(StateSeenFrom(*state.math, state.satellites[index], site, t));
  // Entry 0 of the satellite table supplies the sun's position, seen from the same site at the
  // same instant.
  input.sun = BodyOf(StateSeenFrom(*state.math, state.satellites[0], site, t));
  input.trackEnabled = settings.trackEnabled;
  input.footprintEnabled = settings.footprintEnabled;
  input.terminatorEnabled = settings.terminatorEnabled;
  input.monochrome = settings.monochrome;
  input.mapPoints = settings.mapPoints;

  WorldMap worldMap;
  // The map view needs the world map file; the sky view reads the horizon profile instead.
  if (input.layout.mapView) {
    const WorldMapResult read =
        ReadWorldMapFile(session.files(), worldMap, session.heap(), settings.english);
    // Three failures are told apart in order: no file, a line error with its file and line, and
    // any status other than read, which is reported as lack of memory.
    if (read.status == WorldMapStatus::kMissing) {
      std::cerr << "satwatch map: no world map (" << kWorldMapFileName << ") in " << dir.string()
                << "\n";
      return kExitDataFile;
    }
    if (read.problem) {
      std::cerr << Cp437ToUtf8(LineErrorText(settings.english, read.problem->fileName,
                                             read.problem->line, read.problem->message))
                << "\n";
      return kExitDataFile;
    }
    if (read.status != WorldMapStatus::kRead) {
      std::cerr << "satwatch map: not enough memory for the world map\n";
      return kExitDataFile;
    }
    input.worldMap = &worldMap;
  } else {
    input.horizonProfile = session.files().ReadAll(kHorizonFileName);
  }

  GraphicsSurface surface;
  // The drawing gets a copy of the colour table, leaving state.ui.colourTable as loaded.
  ColourTable colours = state.ui.colourTable;
  DrawOpeningFrame(surface, colours, input);
  // The fields as the live map fills them on its first pass.
  MapCanvas canvas{surface, colours};
  DrawPanelTexts(canvas, MapInstantTexts(state, index, t, input.layout.mapView));
  EventList events;
  events.Start(settings.english);
  DrawEventLines(canvas, events);
  const auto bytes = EncodePng(surface);
  // An empty failure text means the bytes were written; a missing encoding is reported as an
  // encoder failure.
  const std::string failure =
      bytes ? WriteBatchOutput(arguments->png, *bytes) : std::string("the picture encoder failed");
  if (!failure.empty()) {
    std::cerr << "satwatch map: cannot write " << PrintableText(arguments->png.string()) << ": "
              << failure << "\n";
    return kExitDataFile;
  }
  return 0;
}

}  // namespace satwatch
