/*
 * Reads the settings text into a Settings line by line. Each line is turned to capitals and blank
 * and '#' lines are skipped; the first word picks the field, and the value behind it, up to ';',
 * is checked and stored. SettingsReader binds the scanner, the settings and the result so that the
 * key handlers share one cursor. A bad value throws out of the loop and becomes result.problem.
 * Only after a clean read does ResolveSites fill in the site positions.
 */
#include "config/settings_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "config/line_scanner.h"
#include "core/locator.h"
#include "core/math_functions.h"
#include "core/observer_site.h"
#include "platform/files.h"
#include "platform/rotctld_client.h"

namespace satwatch {
namespace {

// The stop of every value here, so a ';' cannot be part of a call sign, locator or path.
constexpr char kStop = ';';
constexpr std::size_t kCallSignCapacity = 13;
constexpr std::size_t kLocatorLength = 6;
constexpr std::size_t kListNameLength = 11;
// The prediction form shows the step in minutes in five characters.
constexpr Real kMaxIncrementSeconds = 9999 * 60;
// Doppler frequencies in MHz, up to a terahertz.
constexpr Real kMaxDopplerMegahertz = 1e6;
constexpr std::size_t kRadioTextCapacity = 64;
constexpr Real kLargestRigStep = 100000;

// Starts again at column 1; a line counts as a comment only when '#' is its first non-blank
// character.
bool IsBlankOrComment(LineScanner& scanner) {
  scanner.cursor = 1;
  return !scanner.SkipBlanks() || scanner.Current() == '#';
}

// SEQUENCE / ORDER / FOLGE: one name per line up to a word containing END; a
// 33rd name is dropped and ends the list. Lists only ever grow.
void ReadNameList(LineScanner& scanner, std::vector<std::string>& names) {
  // Shares the main loop's scanner, so the listed lines and the END line never reach ApplyKey; if
  // the text ends before END, the main loop ends with it.
  while (scanner.ReadLine()) {
    scanner.ToCapitals();
    if (IsBlankOrComment(scanner)) continue;
    const std::string word = scanner.ReadWord();
    if (word.find("END") != std::string::npos) return;
    // Returning here leaves the scanner on the dropped name's line, so the following lines are
    // read as key lines again, and a name spelt like a key is taken as that key.
    if (names.size() >= static_cast<std::size_t>(kMaxNameListEntries)) return;
    names.push_back(word.substr(0, kListNameLength));
  }
}

// Holds references to one read's scanner, settings and result; it lives only inside
// ReadSettingsText.
struct SettingsReader {
  LineScanner& scanner;
  Settings& s;
  SettingsFileResult& result;

  std::string_view Say(std::string_view english, std::string_view german) const {
    return satwatch::Say(s.english, english, german);
  }

  void ReadLocator(std::string& field, std::string_view invalidEnglish,
                   std::string_view invalidGerman) {
    // ReadTextValue cuts the value to 6 characters before LocatorValid sees it, so JO62QM12 is
    // checked as JO62QM.
    ReadTextValue(scanner, field, kLocatorLength, Say("LOCATOR expected!!!", "Locator fehlt!!!"),
                  kStop);
    if (!LocatorValid(field)) scanner.Fail(Say(invalidEnglish, invalidGerman));
  }

  void ReadSwitch(bool& field, std::string_view english, std::string_view german) {
    // Only the low 8 bits decide, so 256 switches off and 257 on.
    ReadSwitchValue(scanner, field, Say(english, german), kStop);
  }

  void ReadReal(Real& field, std::string_view english, std::string_view german,
                Real min = std::numeric_limits<Real>::lowest(),
                Real max = std::numeric_limits<Real>::max()) {
    ReadRealValue(scanner, field, Say(english, german), kStop, min, max);
  }

  // A path keeps its letters as written: the line before it was turned to
  // capitals. The value runs from the cursor to ';' or the end of the line.
  void ReadPath(std::string& field, std::string_view rawLine) {
    // For the raw line Update = d:/keps/all.txt ; the cursor is on column 7, so at starts at index
    // 6 and the skip stops at index 9.
    std::size_t at = static_cast<std::size_t>(std::max(scanner.cursor, 1) - 1);
    while (at < rawLine.size() && (rawLine[at] == ' ' || rawLine[at] == '=')) ++at;
    const std::string_view rest = rawLine.substr(std::min(at, rawLine.size()));
    // Without a ';' the rest of the line is taken; nothing behind the key gives an empty field
    // rather than a problem.
    field = std::string(TrimmedEnd(rest.substr(0, rest.find(kStop))));
  }

  // The radio keys; the scanner has turned the line into capitals, and Hamlib
  // spells its VFO names Main, Sub, VFOA, VFOB.
  void ApplyRadioKey(const std::string& key) {
    RadioLinkSettings& radio = s.radio;
    std::string text;
    // Reads into the shared text, cut to 64 characters, and stores it through Trimmed, so the
    // checks below see the trimmed value.
    const auto readText = [&](std::string_view english, std::string_view german) {
      ReadTextValue(scanner, text, kRadioTextCapacity, Say(english, german), kStop);
      text = std::string(Trimmed(text));
    };
    if (key == "RIGCTLD" || key == "RIGCTLD_UP") {
      readText("Bad RIGCTLD!!! (host:port)", "RIGCTLD falsch!!! (Rechner:Port)");
      // The address is checked while still in capitals and then stored in lower case.
      if (!text.empty() && !ParseRotctldAddress(text))
        scanner.Fail(Say("Bad RIGCTLD!!! (host:port)", "RIGCTLD falsch!!! (Rechner:Port)"));
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      (key == "RIGCTLD" ? radio.rigctld : radio.rigctldUp) = text;
    } else if (key == "RIGSPLIT") {
      ReadSwitch(radio.split, "Bad RIGSPLIT!!!", "RIGSPLIT falsch!!!");
    } else if (key == "RIGVFO_DOWN" || key == "RIGVFO_UP") {
      readText("Bad RIGVFO!!! (VFOA, VFOB, MAIN, SUB)", "RIGVFO falsch!!! (VFOA, VFOB, MAIN, SUB)");
      // MAIN and SUB get the spelling Hamlib uses; VFOA, VFOB and any other run of letters and
      // digits stay in capitals.
      if (text == "MAIN") text = "Main";
      if (text == "SUB") text = "Sub";
      const bool word = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
      });
      // A value holding any character other than a letter or digit, such as a blank, fails.
      if (!word)
        scanner.Fail(Say("Bad RIGVFO!!! (VFOA, VFOB, MAIN, SUB)",
                         "RIGVFO falsch!!! (VFOA, VFOB, MAIN, SUB)"));
      (key == "RIGVFO_DOWN" ? radio.vfoDown : radio.vfoUp) = text;
    } else if (key == "RIGSTEP") {
      Real step = 0;
      ReadReal(step, "Bad RIGSTEP!!! (1..100000 Hz)", "RIGSTEP falsch!!! (1..100000 Hz)", 1,
               kLargestRigStep);
      // The fraction is dropped: 12,5 is read as 12.5 and stored as 12 Hz.
      radio.step = static_cast<std::int64_t>(step);
    } else if (key == "RIGLATENCY") {
      Real latency = 0;
      ReadReal(latency, "Bad RIGLATENCY!!! (0..2000 ms)", "RIGLATENCY falsch!!! (0..2000 ms)", 0,
               2000);
      radio.latencyMs = static_cast<int>(latency);
    } else if (key == "HOLD") {
      readText("Bad HOLD!!! (DOWNLINK or NONE)", "HOLD falsch!!! (DOWNLINK oder NONE)");
      if (text != "DOWNLINK" && text != "NONE")
        scanner.Fail(Say("Bad HOLD!!! (DOWNLINK or NONE)", "HOLD falsch!!! (DOWNLINK oder NONE)"));
      radio.holdDownlink = text == "DOWNLINK";
    }
  }

  // Reads the value of one key line; unknown keys are ignored.
  void ApplyKey(const std::string& key, std::string_view rawLine) {
    // Branches are tried in this order, so the RIG prefix test only sees keys not matched above; a
    // RIG key ApplyRadioKey does not know is ignored.
    if (key == "CALL") {
      ReadTextValue(scanner, s.callSign, kCallSignCapacity,
                    Say(BadCallMessage(true), BadCallMessage(false)), kStop);
    } else if (key == "LOCATOR") {
      ReadLocator(s.locator, BadLocatorMessage(true), BadLocatorMessage(false));
    } else if (key == "LOCATOR2") {
      ReadLocator(s.secondLocator, "Bad LOCATOR2!!! (AA00AA..RR99XX)",
                  "LOCATOR2 falsch!!! (AA00AA..RR99XX)");
    } else if (key == "HEIGHT") {
      ReadReal(s.ownSite.height, "Bad HEIGHT!!!", "H\x94he falsch!!!",
               std::numeric_limits<Real>::lowest(), kMaxSiteHeight);
      // The range check allows any height below the maximum, so a negative one is refused here
      // with its own message.
      if (s.ownSite.height < 0) scanner.Fail(Say("HEIGHT to small!!!", "H\x94he zu klein!!!"));
    } else if (key == "LONGITUDE") {
      ReadReal(s.ownSite.longitude, "Bad LONGITUDE!!!", "L\x84nge falsch!!!", -kMaxSiteLongitude,
               kMaxSiteLongitude);
    } else if (key == "LATITUDE") {
      ReadReal(s.ownSite.latitude, "Bad LATITUDE!!!", "Breite falsch!!!", -kMaxSiteLatitude,
               kMaxSiteLatitude);
    } else if (key == "POINTS" || key == "PUNKTE") {
      std::int32_t points = 0;
      ReadIntegerValue(scanner, points, Say("Bad POINTS!!", "POINTS falsch!!!"), kStop);
      // Outside 25..255 the value is clamped, not refused: 10 gives 25, 300 gives 255; only a
      // value outside the 16-bit range or not a number fails.
      s.mapPoints = std::clamp(points, 25, 255);
    } else if (key == "TIME" || key == "ZEIT") {
      Real hours = 0;
      ReadReal(hours, "Bad Timeshift!!!", "Zeitverschiebung falsch!!!");
      if (hours < -12 || hours > 12)
        scanner.Fail(
            Say("Timeshift to large (-12..+12)", "Zeitverschiebung zu gro\xE1 (-12..+12)"));
      // Whole hours only, stored as days: 5.7 gives 5/24, about 0.208, and -3.5 gives -3/24 =
      // -0.125.
      s.timeShift = std::trunc(hours) / 24;
    } else if (key == "INCREMENT") {
      Real seconds = 0;
      ReadReal(seconds, "Bad INCREMENT!!!", "INCREMENT falsch!!!", -kMaxIncrementSeconds,
               kMaxIncrementSeconds);
      // Given in seconds and kept in minutes: 90 gives 1.5; the bound of 9999 minutes is 599940
      // seconds.
      result.incrementMinutes = seconds / 60;
    } else if (key == "AOS") {
      ReadSwitch(s.aosEnabled, "Bad AOS!!!", "AOS falsch!!!");
    } else if (key == "SOUND") {
      ReadSwitch(s.soundEnabled, "Bad SOUND!!!", "SOUND falsch!!!");
    } else if (key == "TRACK" || key == "SPUR") {
      ReadSwitch(s.trackEnabled, "Bad TRACK!!!", "SPUR falsch!!!");
    } else if (key == "FOOTPRINT" || key == "FLECK") {
      ReadSwitch(s.footprintEnabled, "Bad FOOTPRINT!!!", "FLECK falsch!!!");
    } else if (key == "CHECKSUM" || key == "CHECKSUMME") {
      ReadSwitch(s.checksumEnabled, "Bad CHECKSUM!!!", "CHECKSUMME falsch!!!");
    } else if (key == "COPRO387") {
      ReadSwitch(s.coprocessorMath, "Bad COPRO387!!!", "COPRO387 falsch!!!");
    } else if (key == "MILES" || key == "MEILEN") {
      ReadSwitch(s.useMiles, "Bad MILES!!!", "MILEN falsch!!!");
    } else if (key == "ENGLISH") {
      ReadSwitch(s.english, "Bad ENGLISH!!!", "ENGLISH falsch!!!");
      scanner.english = s.english;  // later lines report in the new language
    } else if (key == "MONO") {
      ReadSwitch(s.monochrome, "Bad MONO!!!", "MONO falsch!!!");
    } else if (key == "TERMINATOR") {
      ReadSwitch(s.terminatorEnabled, "Bad TERMINATOR!!!", "TERMINATOR falsch!!!");
    } else if (key == "ROTOR") {
      ReadSwitch(s.rotorEnabled, "Bad ROTOR!!!", "ROTOR falsch!!!");
    } else if (key == "SGP4") {
      ReadSwitch(s.sgp4Model, "Bad SGP4!!!", "SGP4 falsch!!!");
    } else if (key == "PRECISE") {
      ReadSwitch(s.precisePasses, "Bad PRECISE!!!", "PRECISE falsch!!!");
    } else if (key == "DOPPLER1") {
      ReadReal(s.dopplerFrequency[0], "Bad DOPPLER1!!!", "DOPPLER1 falsch!!!",
               -kMaxDopplerMegahertz, kMaxDopplerMegahertz);
    } else if (key == "DOPPLER2") {
      ReadReal(s.dopplerFrequency[1], "Bad DOPPLER2!!!", "DOPPLER2 falsch!!!",
               -kMaxDopplerMegahertz, kMaxDopplerMegahertz);
    } else if (key == "DOPPLER3") {
      ReadReal(s.dopplerFrequency[2], "Bad DOPPLER3!!!", "DOPPLER3 falsch!!!",
               -kMaxDopplerMegahertz, kMaxDopplerMegahertz);
    } else if (key == "UPDATE") {
      ReadPath(s.updateFile, rawLine);
    } else if (key == "STALE") {
      ReadReal(s.staleDays, "Bad STALE!!!", "STALE falsch!!!", 0, 36500);
    } else if (key.starts_with("RIG") || key == "HOLD") {
      ApplyRadioKey(key);
    } else if (key == "SEQUENCE") {
      ReadNameList(scanner, s.selectionNames);
    } else if (key == "ORDER" || key == "FOLGE") {
      ReadNameList(scanner, s.orderNames);
    }
  }
};

// A locator line wins over LONGITUDE/LATITUDE wherever it stands; the second
// site falls back to the own site.
void ResolveSites(Settings& s) {
  if (!s.locator.empty()) {
    const GeoPosition own = LocatorToPosition(s.locator);
    s.ownSite.longitude = own.longitude;
    s.ownSite.latitude = own.latitude;
  } else {
    // Without LOCATOR the locator is derived from the longitude and latitude the settings hold.
    s.locator = PositionToLocator(s.ownSite.longitude, s.ownSite.latitude);
  }
  if (!s.secondLocator.empty()) {
    // With LOCATOR2 the second site keeps the height it already had; only longitude and latitude
    // come from the locator.
    const GeoPosition second = LocatorToPosition(s.secondLocator);
    s.secondSite.longitude = second.longitude;
    s.secondSite.latitude = second.latitude;
  } else {
    // Without LOCATOR2 the second site becomes a copy of the own site, height and locator
    // included.
    s.secondSite.longitude = s.ownSite.longitude;
    s.secondSite.latitude = s.ownSite.latitude;
    s.secondSite.height = s.ownSite.height;
    s.secondLocator = s.locator;
  }
}

}  // namespace

std::string_view BadLocatorMessage(bool english) {
  return english ? "Bad LOCATOR!!! (AA00AA..RR99XX)" : "LOCATOR falsch!!! (AA00AA..RR99XX)";
}

std::string_view BadCallMessage(bool english) {
  return english ? "Call expacted/invalid!!!" : "Call falsch/fehlend!!!";
}

// True when the text holds neither ';' nor '#'; a ';' would end the CALL value early when
// ReadSettingsText reads it back.
bool CallSignStorable(std::string_view callSign) {
  return callSign.find_first_of(";#") == std::string_view::npos;
}

SettingsFileResult ReadSettingsText(std::string_view text, Settings& settings) {
  // Cleared so that a locator left from an earlier read cannot override this text's LONGITUDE and
  // LATITUDE in ResolveSites.
  settings.locator.clear();
  settings.secondSite.longitude = 0;
  settings.secondSite.latitude = 0;
  SettingsFileResult result;
  LineScanner scanner;
  scanner.Begin(text, std::string(kSettingsFileName));
  scanner.english = settings.english;
  SettingsReader reader{scanner, settings, result};
  result.problem = CatchLineFailure([&] {
    while (scanner.ReadLine()) {
      const std::string rawLine(scanner.Content());
      scanner.ToCapitals();
      if (IsBlankOrComment(scanner)) continue;
      // ReadWord leaves the cursor on the blank or '=' behind the key, where every value reader
      // starts.
      reader.ApplyKey(scanner.ReadWord(), rawLine);
    }
  });
  // After a problem ResolveSites is skipped, so the sites keep the raw values read before the
  // failing line.
  if (!result.problem) ResolveSites(settings);
  return result;
}

}  // namespace satwatch
