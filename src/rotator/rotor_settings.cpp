#include "rotator/rotor_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/line_scanner.h"
#include "platform/rotctld_client.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/windows.h"

namespace satwatch {
namespace {

constexpr std::string_view kFileName = "rotor.ini";
constexpr char kStop = ';';
constexpr std::size_t kPortNameCapacity = 4;
constexpr int kKeyWaitMs = 500;

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// A value whose letters must keep their case (a device path, a host name): the
// scanner has turned the line into capitals, so the same columns are taken
// from the line as it stood in the file.
std::string ReadCaseKeptText(ProgramState& state, Platform& platform, std::string_view original,
                             std::string_view message) {
  LineScanner& scanner = state.scanner;
  scanner.SkipSeparators();
  const auto start = static_cast<std::size_t>(scanner.cursor - 1);
  std::string capitals;
  ReadTextValue(state, platform, capitals, kScannerColumns, message, kStop);
  return Trimmed(original.substr(start, capitals.size()));
}

void ReadSetting(ProgramState& state, Platform& platform, std::string_view key,
                 std::string_view original) {
  RotatorConfig& config = state.rotator;
  std::int32_t number = 0;
  if (key == "PORT") {
    ReadTextValue(state, platform, config.portName, kPortNameCapacity,
                  Say(state, "PORT expected or invalid!!!", "PORT falsch oder fehlend!!!"), kStop);
  } else if (key == "HORIZONTAL") {
    ReadRealValue(state, platform, config.horizontal,
                  Say(state, "Bad HORIZONTAL!!!", "HORIZONTAL falsch!!!"), kStop);
  } else if (key == "VERTICAL") {
    ReadRealValue(state, platform, config.vertical,
                  Say(state, "Bad VERTICAL!!!", "VERTICAL falsch!!!"), kStop);
  } else if (key == "OFFSET_VERTICAL") {
    ReadRealValue(state, platform, config.elevationOffset,
                  Say(state, "Bad OFFSET_VERTICAL!!!", "OFFSET_VERTICAL falsch!!!"), kStop);
  } else if (key == "OFFSET_HORIZONTAL") {
    ReadRealValue(state, platform, config.azimuthOffset,
                  Say(state, "Bad OFFSET_HORIZONTAL!!!", "OFFSET_HORIZONTAL falsch!!!"), kStop);
  } else if (key == "MODE") {
    ReadIntegerValue(state, platform, number, Say(state, "Bad MODE!!", "MODE falsch!!!"), kStop);
    config.updateMode = std::min(std::abs(number), 2);
  } else if (key == "TIMER") {
    ReadIntegerValue(state, platform, number, Say(state, "Bad TIMER!!", "TIMER falsch!!!"), kStop);
    config.updateInterval = std::abs(number);
  } else if (key == "SOUTH") {
    ReadSwitchValue(state, platform, config.south, Say(state, "Bad SOUTH!!!", "SOUTH falsch!!!"),
                    kStop);
  } else if (key == "DEVICE") {
    config.device = ReadCaseKeptText(state, platform, original,
                                     Say(state, "Bad DEVICE!!!", "DEVICE falsch!!!"));
  } else if (key == "ROTCTLD") {
    const std::string_view message =
        Say(state, "Bad ROTCTLD!!! (host:port)", "ROTCTLD falsch!!! (Rechner:Port)");
    const std::string address = ReadCaseKeptText(state, platform, original, message);
    if (!ParseRotctldAddress(address))
      ReportLineError(state, platform, kFileName, state.scanner.lineNumber, message);
    config.rotctld = address;
  }
}

// Fixed point with one decimal, right-aligned in 5 characters, whatever the locale.
std::string Degrees(Real value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                       std::chars_format::fixed, 1);
  std::string digits = ec == std::errc() ? std::string(text, end) : std::string("?");
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), ' ');
  return digits + "\xF8";
}

}  // namespace

void ReadRotorSettings(ProgramState& state, Platform& platform, std::string_view text) {
  LineScanner& scanner = state.scanner;
  scanner.Begin(text, std::string(kFileName));
  while (scanner.ReadLine()) {
    const std::string original(scanner.Columns());
    scanner.ToCapitals();
    if (!scanner.SkipBlanks()) continue;
    if (scanner.Current() == '#') continue;
    const std::string key = scanner.ReadWord();
    ReadSetting(state, platform, key, original);
  }
  RotatorConfig& config = state.rotator;
  if (config.portName == "LPT1") config.portNumber = 1;
  if (config.portName == "LPT2") config.portNumber = 2;
}

void LoadRotorSettings(ProgramState& state, Platform& platform) {
  const auto text = platform.files.ReadAll(kFileName);
  if (!text) {
    platform.screen.Write("rotor.ini ");
    ReportLineError(state, platform, kFileName, 0, Say(state, "not found!", "nicht gefunden!"));
  }
  ReadRotorSettings(state, platform, *text);

  platform.clock.Sleep(kKeyWaitMs);
  if (platform.input.KeyPressed()) ShowAntennaData(state, platform);
}

void ShowAntennaData(ProgramState& state, Platform& platform) {
  const RotatorConfig& config = state.rotator;
  TextScreen& screen = platform.screen;
  SetColours(state, platform, Colour(state, kWhite), Colour(state, kBlue));
  DrawFramedWindow(platform, " Rotor ", 20, 7, 60, 18);

  const std::string antenna(Say(state, "antenna system", "Antennendaten"));
  std::string mode;
  switch (config.updateMode) {
    case 0:
      mode = "TIMER";
      break;
    case 1:
      mode = antenna;
      break;
    default:
      mode = "TIMER + " + antenna;
      break;
  }
  screen.WriteLine("");
  screen.WriteLine(" Port              : " + config.portName);
  screen.WriteLine(" MODE              : " + mode);
  screen.WriteLine(" HORIZONTAL        : " + Degrees(config.horizontal));
  screen.WriteLine(" VERTICAL          : " + Degrees(config.vertical));
  screen.WriteLine(" OFFSET_HORIZONTAL : " + Degrees(config.azimuthOffset));
  screen.WriteLine(" OFFSET_VERTICAL   : " + Degrees(config.elevationOffset));
  screen.WriteLine(" TIMER             : " + std::to_string(config.updateInterval) + "sec");
  // The last line has no line end: with the long mode text of mode 2 the window
  // is full, and a line end would scroll the first line away.
  screen.Write(std::string(" SOUTH             : ") +
               std::string(config.south ? Say(state, "Yes", "Ja") : Say(state, "No", "Nein")));

  FlushKeyboard(platform);
  platform.input.ReadKey();
  FlushKeyboard(platform);
  screen.SetWindow(1, 2, kScreenColumns, kScreenRows);
  RestoreColours(state, platform);
}

}  // namespace satwatch
