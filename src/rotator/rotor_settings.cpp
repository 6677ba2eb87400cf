#include "rotator/rotor_settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/line_scanner.h"
#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/rotctld_client.h"

namespace satwatch {
namespace {

constexpr char kStop = ';';
constexpr std::size_t kPortNameCapacity = 4;
// Beam widths and scale offsets are angles within one turn either way.
constexpr Real kFullCircle = 360;

// A value whose letters must keep their case (a device path, a host name): the
// scanner has turned the line into capitals, so the same columns are taken
// from the line as it stood in the file.
std::string ReadCaseKeptText(LineScanner& scanner, std::string_view original,
                             std::string_view message) {
  scanner.SkipSeparators();
  const auto start = static_cast<std::size_t>(scanner.cursor - 1);
  std::string capitals;
  ReadTextValue(scanner, capitals, kScannerColumns, message, kStop);
  return std::string(Trimmed(original.substr(start, capitals.size())));
}

void ReadSetting(LineScanner& scanner, RotatorConfig& config, std::string_view key,
                 std::string_view original) {
  const auto Say = [&](std::string_view english, std::string_view german) {
    return satwatch::Say(scanner.english, english, german);
  };
  std::int32_t number = 0;
  if (key == "PORT") {
    ReadTextValue(scanner, config.portName, kPortNameCapacity,
                  Say("PORT expected or invalid!!!", "PORT falsch oder fehlend!!!"), kStop);
  } else if (key == "HORIZONTAL") {
    ReadRealValue(scanner, config.horizontal, Say("Bad HORIZONTAL!!!", "HORIZONTAL falsch!!!"),
                  kStop, -kFullCircle, kFullCircle);
  } else if (key == "VERTICAL") {
    ReadRealValue(scanner, config.vertical, Say("Bad VERTICAL!!!", "VERTICAL falsch!!!"), kStop,
                  -kFullCircle, kFullCircle);
  } else if (key == "OFFSET_VERTICAL") {
    ReadRealValue(scanner, config.elevationOffset,
                  Say("Bad OFFSET_VERTICAL!!!", "OFFSET_VERTICAL falsch!!!"), kStop, -kFullCircle,
                  kFullCircle);
  } else if (key == "OFFSET_HORIZONTAL") {
    ReadRealValue(scanner, config.azimuthOffset,
                  Say("Bad OFFSET_HORIZONTAL!!!", "OFFSET_HORIZONTAL falsch!!!"), kStop,
                  -kFullCircle, kFullCircle);
  } else if (key == "MODE") {
    ReadIntegerValue(scanner, number, Say("Bad MODE!!", "MODE falsch!!!"), kStop);
    config.updateMode = std::min(std::abs(number), 2);
  } else if (key == "TIMER") {
    ReadIntegerValue(scanner, number, Say("Bad TIMER!!", "TIMER falsch!!!"), kStop);
    config.updateInterval = std::abs(number);
  } else if (key == "SOUTH") {
    ReadSwitchValue(scanner, config.south, Say("Bad SOUTH!!!", "SOUTH falsch!!!"), kStop);
  } else if (key == "DEVICE") {
    config.device = ReadCaseKeptText(scanner, original, Say("Bad DEVICE!!!", "DEVICE falsch!!!"));
  } else if (key == "ROTCTLD") {
    const std::string_view message =
        Say("Bad ROTCTLD!!! (host:port)", "ROTCTLD falsch!!! (Rechner:Port)");
    const std::string address = ReadCaseKeptText(scanner, original, message);
    if (!ParseRotctldAddress(address)) scanner.Fail(message);
    config.rotctld = address;
  }
}

}  // namespace

std::optional<FileProblem> ReadRotorSettings(std::string_view text, RotatorConfig& config,
                                             bool english) {
  LineScanner scanner;
  scanner.Begin(text, std::string(kRotorFileName));
  scanner.english = english;
  const auto problem = CatchLineFailure([&] {
    while (scanner.ReadLine()) {
      const std::string original(scanner.Columns());
      scanner.ToCapitals();
      if (!scanner.SkipBlanks()) continue;
      if (scanner.Current() == '#') continue;
      const std::string key = scanner.ReadWord();
      ReadSetting(scanner, config, key, original);
    }
  });
  if (problem) return problem;
  if (config.portName == "LPT1") config.portNumber = 1;
  if (config.portName == "LPT2") config.portNumber = 2;
  return std::nullopt;
}

std::optional<FileProblem> LoadRotorSettings(const Files& files, RotatorConfig& config,
                                             bool english) {
  const Files::Text read = files.Read(kRotorFileName);
  if (!read.text) return ReadFailureProblem(english, kRotorFileName, read);
  return ReadRotorSettings(*read.text, config, english);
}

}  // namespace satwatch
