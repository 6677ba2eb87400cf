#include "config/settings_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/line_scanner.h"
#include "core/locator.h"
#include "core/math_functions.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

constexpr char kStop = ';';
constexpr std::size_t kCallSignCapacity = 13;
constexpr std::size_t kLocatorLength = 6;
constexpr std::size_t kListNameLength = 11;

bool IsBlankOrComment(LineScanner& scanner) {
  scanner.cursor = 1;
  return !scanner.SkipBlanks() || scanner.Current() == '#';
}

// SEQUENCE / ORDER / FOLGE: one name per line up to a word containing END; a
// 33rd name is dropped and ends the list. Lists only ever grow.
void ReadNameList(LineScanner& scanner, std::vector<std::string>& names) {
  while (scanner.ReadLine()) {
    scanner.ToCapitals();
    if (IsBlankOrComment(scanner)) continue;
    const std::string word = scanner.ReadWord();
    if (word.find("END") != std::string::npos) return;
    if (names.size() >= static_cast<std::size_t>(kMaxNameListEntries)) return;
    names.push_back(word.substr(0, kListNameLength));
  }
}

void ReadLocator(ProgramState& state, Platform& platform, std::string& field,
                 std::string_view invalidEnglish, std::string_view invalidGerman) {
  ReadTextValue(state, platform, field, kLocatorLength,
                Say(state, "LOCATOR expected!!!", "Locator fehlt!!!"), kStop);
  if (!LocatorValid(field))
    ReportLineError(state, platform, state.scanner.fileName, state.scanner.lineNumber,
                    Say(state, invalidEnglish, invalidGerman));
}

void ReadSwitch(ProgramState& state, Platform& platform, bool& field, std::string_view english,
                std::string_view german) {
  ReadSwitchValue(state, platform, field, Say(state, english, german), kStop);
}

void ReadReal(ProgramState& state, Platform& platform, Real& field, std::string_view english,
              std::string_view german) {
  ReadRealValue(state, platform, field, Say(state, english, german), kStop);
}

[[noreturn]] void Stop(ProgramState& state, Platform& platform, std::string_view english,
                       std::string_view german) {
  ReportLineError(state, platform, state.scanner.fileName, state.scanner.lineNumber,
                  Say(state, english, german));
}

// Reads the value of one key line; unknown keys are ignored.
void ApplyKey(ProgramState& state, Platform& platform, const std::string& key) {
  Settings& s = state.settings;
  if (key == "CALL") {
    ReadTextValue(state, platform, s.callSign, kCallSignCapacity,
                  Say(state, "Call expacted/invalid!!!", "Call falsch/fehlend!!!"), kStop);
  } else if (key == "LOCATOR") {
    ReadLocator(state, platform, s.locator, "Bad LOCATOR!!! (AA00AA..RR99XX)",
                "LOCATOR falsch!!! (AA00AA..RR99XX)");
  } else if (key == "LOCATOR2") {
    ReadLocator(state, platform, s.secondLocator, "Bad LOCATOR2!!! (AA00AA..RR99XX)",
                "LOCATOR2 falsch!!! (AA00AA..RR99XX)");
  } else if (key == "HEIGHT") {
    ReadReal(state, platform, s.ownSite.height, "Bad HEIGHT!!!", "H\x94he falsch!!!");
    if (s.ownSite.height < 0) Stop(state, platform, "HEIGHT to small!!!", "H\x94he zu klein!!!");
  } else if (key == "LONGITUDE") {
    ReadReal(state, platform, s.ownSite.longitude, "Bad LONGITUDE!!!", "L\x84nge falsch!!!");
  } else if (key == "LATITUDE") {
    ReadReal(state, platform, s.ownSite.latitude, "Bad LATITUDE!!!", "Breite falsch!!!");
  } else if (key == "POINTS" || key == "PUNKTE") {
    std::int32_t points = 0;
    ReadIntegerValue(state, platform, points, Say(state, "Bad POINTS!!", "POINTS falsch!!!"),
                     kStop);
    s.mapPoints = std::clamp(points, 25, 255);
  } else if (key == "TIME" || key == "ZEIT") {
    Real hours = 0;
    ReadReal(state, platform, hours, "Bad Timeshift!!!", "Zeitverschiebung falsch!!!");
    if (hours < -12 || hours > 12)
      Stop(state, platform, "Timeshift to large (-12..+12)",
           "Zeitverschiebung zu gro\xE1 (-12..+12)");
    s.timeShift = std::trunc(hours) / 24;
  } else if (key == "INCREMENT") {
    Real seconds = 0;
    ReadReal(state, platform, seconds, "Bad INCREMENT!!!", "INCREMENT falsch!!!");
    state.prediction.incrementMinutes = seconds / 60;
  } else if (key == "AOS") {
    ReadSwitch(state, platform, s.aosEnabled, "Bad AOS!!!", "AOS falsch!!!");
  } else if (key == "SOUND") {
    ReadSwitch(state, platform, s.soundEnabled, "Bad SOUND!!!", "SOUND falsch!!!");
  } else if (key == "TRACK" || key == "SPUR") {
    ReadSwitch(state, platform, s.trackEnabled, "Bad TRACK!!!", "SPUR falsch!!!");
  } else if (key == "FOOTPRINT" || key == "FLECK") {
    ReadSwitch(state, platform, s.footprintEnabled, "Bad FOOTPRINT!!!", "FLECK falsch!!!");
  } else if (key == "CHECKSUM" || key == "CHECKSUMME") {
    ReadSwitch(state, platform, s.checksumEnabled, "Bad CHECKSUM!!!", "CHECKSUMME falsch!!!");
  } else if (key == "COPRO387") {
    ReadSwitch(state, platform, s.coprocessorMath, "Bad COPRO387!!!", "COPRO387 falsch!!!");
    SelectMathFunctions(state);
  } else if (key == "MILES" || key == "MEILEN") {
    ReadSwitch(state, platform, s.useMiles, "Bad MILES!!!", "MILEN falsch!!!");
  } else if (key == "ENGLISH") {
    ReadSwitch(state, platform, s.english, "Bad ENGLISH!!!", "ENGLISH falsch!!!");
    state.ui.formsEnglish = s.english;
  } else if (key == "MONO") {
    ReadSwitch(state, platform, s.monochrome, "Bad MONO!!!", "MONO falsch!!!");
  } else if (key == "TERMINATOR") {
    ReadSwitch(state, platform, s.terminatorEnabled, "Bad TERMINATOR!!!", "TERMINATOR falsch!!!");
  } else if (key == "ROTOR") {
    ReadSwitch(state, platform, s.rotorEnabled, "Bad ROTOR!!!", "ROTOR falsch!!!");
  } else if (key == "DOPPLER1") {
    ReadReal(state, platform, s.dopplerFrequency[0], "Bad DOPPLER1!!!", "DOPPLER1 falsch!!!");
  } else if (key == "DOPPLER2") {
    ReadReal(state, platform, s.dopplerFrequency[1], "Bad DOPPLER2!!!", "DOPPLER2 falsch!!!");
  } else if (key == "DOPPLER3") {
    ReadReal(state, platform, s.dopplerFrequency[2], "Bad DOPPLER3!!!", "DOPPLER3 falsch!!!");
  } else if (key == "SEQUENCE") {
    ReadNameList(state.scanner, s.selectionNames);
  } else if (key == "ORDER" || key == "FOLGE") {
    ReadNameList(state.scanner, s.orderNames);
  }
}

// A locator line wins over LONGITUDE/LATITUDE wherever it stands; the second
// site falls back to the own site.
void ResolveSites(Settings& s) {
  if (!s.locator.empty()) {
    const GeoPosition own = LocatorToPosition(s.locator);
    s.ownSite.longitude = own.longitude;
    s.ownSite.latitude = own.latitude;
  } else {
    s.locator = PositionToLocator(s.ownSite.longitude, s.ownSite.latitude);
  }
  if (!s.secondLocator.empty()) {
    const GeoPosition second = LocatorToPosition(s.secondLocator);
    s.secondSite.longitude = second.longitude;
    s.secondSite.latitude = second.latitude;
  } else {
    s.secondSite.longitude = s.ownSite.longitude;
    s.secondSite.latitude = s.ownSite.latitude;
    s.secondSite.height = s.ownSite.height;
    s.secondLocator = s.locator;
  }
}

void BeginSettings(ProgramState& state) {
  state.settings.locator.clear();
  state.settings.secondSite.longitude = 0;
  state.settings.secondSite.latitude = 0;
}

}  // namespace

void ReadSettingsText(ProgramState& state, Platform& platform, std::string_view text) {
  BeginSettings(state);
  LineScanner& scanner = state.scanner;
  scanner.Begin(text, std::string(kSettingsFileName));
  while (scanner.ReadLine()) {
    scanner.ToCapitals();
    if (IsBlankOrComment(scanner)) continue;
    ApplyKey(state, platform, scanner.ReadWord());
  }
  ResolveSites(state.settings);
  SelectMathFunctions(state);
}

void LoadSettings(ProgramState& state, Platform& platform) {
  const auto text = platform.files.ReadAll(kSettingsFileName);
  if (!text) {
    platform.screen.Write(std::string(kSettingsFileName) + " ");
    ReportLineError(state, platform, kSettingsFileName, 0,
                    Say(state, "not found!", "nicht gefunden!"));
  }
  ReadSettingsText(state, platform, *text);
}

}  // namespace satwatch
