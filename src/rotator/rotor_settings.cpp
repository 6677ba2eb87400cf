/*
 * Reads the rotator settings text line by line into a RotatorConfig. ReadRotorSettings keeps each
 * line as written, turns the scanner's copy into capitals, skips blank and '#' lines, and hands
 * the first word as the key to ReadSetting. ReadSetting reads that key's value up to ';' within
 * its bounds. Values whose case matters (device, rotctld address, hook commands) are cut from the
 * kept copy at the same columns. After all lines, the azimuth end stops are checked against each
 * other, and the PORT name sets the port number.
 */
#include "rotator/rotor_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/line_scanner.h"
#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/rotctld_client.h"
#include "rotator/hook_command.h"

namespace satwatch {
namespace {

// Every value ends at a ';'.
constexpr char kStop = ';';
// The capacity ReadTextValue gets for PORT; "LPT1" and "LPT2", the names that set a port number,
// have four characters.
constexpr std::size_t kPortNameCapacity = 4;
// Beam widths and scale offsets are angles within one turn either way.
constexpr Real kFullCircle = 360;
// End stops lie within two turns either side of north.
constexpr Real kLowestAzimuthStop = -720;
constexpr Real kHighestAzimuthStop = 720;
// The smallest SPEED accepted, in degrees per second, which keeps the speed above zero.
constexpr Real kSlowestSpeed = 0.01L;
// PREPOSITION is capped at one day: 24 * 60 = 1440 minutes.
constexpr std::int32_t kMostPrepositionMinutes = 24 * 60;

// A value whose letters must keep their case (a device path, a host name): the
// scanner has turned the line into capitals, so the same columns are taken
// from the line as it stood in the file.
std::string ReadCaseKeptText(LineScanner& scanner, std::string_view original,
                             std::string_view message) {
  // The scanner's cursor counts columns from 1, so after skipping the separators, cursor - 1 is
  // the 0-based index of the value's first character in original.
  scanner.SkipSeparators();
  const auto start = static_cast<std::size_t>(scanner.cursor - 1);
  std::string capitals;
  ReadTextValue(scanner, capitals, kScannerColumns, message, kStop);
  // The capitalised value is as long as its original, so its length says how many characters to
  // take from original; Trimmed then drops surrounding blanks.
  return std::string(Trimmed(original.substr(start, capitals.size())));
}

// "az,el" (or "az el"); with a comma as the decimal point the four parts of
// "180,5,10,0" are two numbers.
bool ParsePark(std::string_view text, Real& azimuth, Real& elevation) {
  std::vector<std::string> parts;
  std::string part;
  // Commas, blanks and tabs all separate; runs of them count as one because empty parts are never
  // pushed.
  for (const char c : text) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  // Four parts mean decimal commas: "180,5,10,0" becomes "180.5" and "10.0"; any count other than
  // two after this step is refused.
  if (parts.size() == 4) parts = {parts[0] + "." + parts[1], parts[2] + "." + parts[3]};
  if (parts.size() != 2) return false;
  const auto az = ParseRealText(parts[0]);
  const auto el = ParseRealText(parts[1]);
  if (!az || !el || !std::isfinite(*az) || !std::isfinite(*el)) return false;
  // Azimuth must lie within one turn either way; elevation runs from -90 up to 180, so positions
  // over the top are accepted.
  if (*az < -kFullCircle || *az > kFullCircle || *el < -90 || *el > 180) return false;
  azimuth = *az;
  elevation = *el;
  return true;
}

// A hook's program and arguments, kept as written; text that does not split
// into a program and its arguments (an unclosed quote) or that runs past the
// line's 80 columns is refused here.
std::string ReadHookCommand(LineScanner& scanner, std::string_view original,
                            std::string_view message) {
  std::string command = ReadCaseKeptText(scanner, original, message);
  // A command cut off at the end of the 80 columns would run something else
  // than written: the ';' must stand within them.
  if (scanner.Current() != kStop) scanner.Fail(message);
  if (!SplitHookCommand(command)) {
    // A ';' inside the command (in quotes, say) ended the value before its end.
    const auto past = std::min(static_cast<std::size_t>(scanner.cursor), original.size());
    // Text left after that ';' means the ';' stood inside the command, and the message says so;
    // otherwise the split failed for another reason, such as an unclosed quote.
    if (!Trimmed(original.substr(past)).empty())
      scanner.Fail(
          std::string(message) +
          std::string(Say(scanner.english, " (the ';' ends the value; none may stand in it)",
                          " (das ';' beendet den Wert; keins darf darin stehen)")));
    scanner.Fail(message);
  }
  return command;
}

// Where the range keys were read, to name the line of a range that is empty.
struct RangeLines {
  // Zero means the key was not read; ReadRotorSettings compares these to choose which line to
  // name.
  int azimuthMin = 0, azimuthMax = 0;
};

void ReadSetting(LineScanner& scanner, RotatorConfig& config, std::string_view key,
                 std::string_view original, RangeLines& lines) {
  // This lambda shadows satwatch::Say so that each message below picks its language from
  // scanner.english.
  const auto Say = [&](std::string_view english, std::string_view german) {
    return satwatch::Say(scanner.english, english, german);
  };
  std::int32_t number = 0;
  // Each key reads its own value; a key matching no branch falls through them all and is ignored,
  // with its value left unread.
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
    // MODE drops its sign and is capped at 2: -1 becomes 1, 5 becomes 2.
    config.updateMode = std::min(std::abs(number), 2);
  } else if (key == "TIMER") {
    ReadIntegerValue(scanner, number, Say("Bad TIMER!!", "TIMER falsch!!!"), kStop);
    // TIMER is in seconds; a negative value counts as its size.
    config.updateInterval = std::abs(number);
  } else if (key == "SOUTH") {
    ReadSwitchValue(scanner, config.south, Say("Bad SOUTH!!!", "SOUTH falsch!!!"), kStop);
  } else if (key == "DEVICE") {
    config.device = ReadCaseKeptText(scanner, original, Say("Bad DEVICE!!!", "DEVICE falsch!!!"));
  } else if (key == "ROTCTLD") {
    const std::string_view message =
        Say("Bad ROTCTLD!!! (host:port)", "ROTCTLD falsch!!! (Rechner:Port)");
    const std::string address = ReadCaseKeptText(scanner, original, message);
    // The address must parse as host:port before it is stored; what is stored is the text as
    // written, not the parsed form.
    if (!ParseRotctldAddress(address)) scanner.Fail(message);
    config.rotctld = address;
  } else if (key == "AZMIN") {
    ReadRealValue(scanner, config.azimuthMin, Say("Bad AZMIN!!!", "AZMIN falsch!!!"), kStop,
                  kLowestAzimuthStop, kHighestAzimuthStop);
    // The line is recorded so that an empty range can be reported at the later of the two end-stop
    // lines.
    lines.azimuthMin = scanner.lineNumber;
  } else if (key == "AZMAX") {
    ReadRealValue(scanner, config.azimuthMax, Say("Bad AZMAX!!!", "AZMAX falsch!!!"), kStop,
                  kLowestAzimuthStop, kHighestAzimuthStop);
    lines.azimuthMax = scanner.lineNumber;
  } else if (key == "ELMAX") {
    ReadRealValue(scanner, config.elevationMax,
                  Say("Bad ELMAX!!! (1..180)", "ELMAX falsch!!! (1..180)"), kStop, 1, 180);
  } else if (key == "SPEED") {
    ReadRealValue(scanner, config.speed, Say("Bad SPEED!!! (deg/s)", "SPEED falsch!!! (Grad/s)"),
                  kStop, kSlowestSpeed, kFullCircle);
  } else if (key == "PREPOSITION") {
    ReadIntegerValue(scanner, number,
                     Say("Bad PREPOSITION!!! (minutes)", "PREPOSITION falsch!!! (Minuten)"), kStop,
                     0, kMostPrepositionMinutes);
    config.prepositionMinutes = number;
  } else if (key == "PARK") {
    const std::string_view message = Say("Bad PARK!!! (az,el)", "PARK falsch!!! (Az,El)");
    std::string text;
    ReadTextValue(scanner, text, kScannerColumns, message, kStop);
    if (!ParsePark(text, config.parkAzimuth, config.parkElevation)) scanner.Fail(message);
    // Marks that a PARK line was read and parsed into the park position.
    config.parkSet = true;
  } else if (key == "PARKONEXIT") {
    ReadSwitchValue(scanner, config.parkOnExit, Say("Bad PARKONEXIT!!!", "PARKONEXIT falsch!!!"),
                    kStop);
  } else if (key == "MASKFLOOR") {
    ReadSwitchValue(scanner, config.maskFloor, Say("Bad MASKFLOOR!!!", "MASKFLOOR falsch!!!"),
                    kStop);
  } else if (key == "ONAOS") {
    // Hook commands keep their case and quotes as written; ReadHookCommand checks that they split
    // and end within the columns.
    config.onAos = ReadHookCommand(scanner, original, Say("Bad ONAOS!!!", "ONAOS falsch!!!"));
  } else if (key == "ONLOS") {
    config.onLos = ReadHookCommand(scanner, original, Say("Bad ONLOS!!!", "ONLOS falsch!!!"));
  } else if (key == "ONPREPOSITION") {
    config.onPreposition =
        ReadHookCommand(scanner, original, Say("Bad ONPREPOSITION!!!", "ONPREPOSITION falsch!!!"));
  }
}

}  // namespace

std::optional<FileProblem> ReadRotorSettings(std::string_view text, RotatorConfig& config,
                                             bool english) {
  LineScanner scanner;
  // The file name is given so that problems name the file.
  scanner.Begin(text, std::string(kRotorFileName));
  scanner.english = english;
  RangeLines lines;
  // When a line fails, the problem comes back here and the range check below is skipped.
  const auto problem = CatchLineFailure([&] {
    while (scanner.ReadLine()) {
      // The line as written, copied before ToCapitals, for the values that keep their case.
      const std::string original(scanner.Columns());
      scanner.ToCapitals();
      if (!scanner.SkipBlanks()) continue;
      // A line whose first non-blank character is '#' is a comment.
      if (scanner.Current() == '#') continue;
      const std::string key = scanner.ReadWord();
      ReadSetting(scanner, config, key, original, lines);
    }
  });
  if (problem) return problem;
  // AZMAX must lie strictly above AZMIN, so equal stops are refused too.
  if (config.azimuthMax <= config.azimuthMin) {
    const bool maxLater = lines.azimuthMax >= lines.azimuthMin;
    return LineProblem(
        english, kRotorFileName, maxLater ? lines.azimuthMax : lines.azimuthMin,
        maxLater ? Say(english, "Bad AZMAX!!! (AZMAX > AZMIN)", "AZMAX falsch!!! (AZMAX > AZMIN)")
                 : Say(english, "Bad AZMIN!!! (AZMIN < AZMAX)", "AZMIN falsch!!! (AZMIN < AZMAX)"));
  }
  // Only the names LPT1 and LPT2 set a port number; any other PORT leaves portNumber at its
  // default.
  if (config.portName == "LPT1") config.portNumber = 1;
  if (config.portName == "LPT2") config.portNumber = 2;
  return std::nullopt;
}

std::optional<FileProblem> LoadRotorSettings(const Files& files, RotatorConfig& config,
                                             bool english) {
  const Files::Text read = files.Read(kRotorFileName);
  // A file that cannot be read is reported with the reason the read gave, before any parsing.
  if (!read.text) return ReadFailureProblem(english, kRotorFileName, read);
  return ReadRotorSettings(*read.text, config, english);
}

}  // namespace satwatch
