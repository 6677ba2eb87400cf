#include "config/settings_save.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "config/settings_file.h"
#include "platform/files.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

// Far more than any settings file holds.
constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 20;

// One key the setup dialog writes: its names in the file (the first is the
// one a new line gets) and its value text.
struct SavedKey {
  std::vector<std::string_view> names;
  std::function<std::string(const Settings&)> value;
};

std::string Switch(bool on) { return on ? "1" : "0"; }

// A number without needless decimals ("500", "12.5").
std::string Number(Real value) {
  std::string text = Fixed(value, 0, 3);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

const std::vector<SavedKey>& SavedKeys() {
  static const std::vector<SavedKey> keys = {
      {{"CALL"}, [](const Settings& s) { return s.callSign; }},
      {{"LOCATOR"}, [](const Settings& s) { return s.locator; }},
      {{"HEIGHT"}, [](const Settings& s) { return Number(s.ownSite.height); }},
      {{"POINTS", "PUNKTE"}, [](const Settings& s) { return std::to_string(s.mapPoints); }},
      {{"TIME", "ZEIT"}, [](const Settings& s) { return Number(std::round(s.timeShift * 24)); }},
      {{"AOS"}, [](const Settings& s) { return Switch(s.aosEnabled); }},
      {{"SOUND"}, [](const Settings& s) { return Switch(s.soundEnabled); }},
      {{"TRACK", "SPUR"}, [](const Settings& s) { return Switch(s.trackEnabled); }},
      {{"FOOTPRINT", "FLECK"}, [](const Settings& s) { return Switch(s.footprintEnabled); }},
      {{"MILES", "MEILEN"}, [](const Settings& s) { return Switch(s.useMiles); }},
      {{"ENGLISH"}, [](const Settings& s) { return Switch(s.english); }},
      {{"ROTOR"}, [](const Settings& s) { return Switch(s.rotorEnabled); }},
      {{"SGP4"}, [](const Settings& s) { return Switch(s.sgp4Model); }},
      {{"PRECISE"}, [](const Settings& s) { return Switch(s.precisePasses); }},
  };
  return keys;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first word of a line in capitals, and where it ends.
std::string FirstWord(std::string_view line, std::size_t& end) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  end = start;
  std::string word;
  while (end < line.size() && !IsBlank(line[end]) && line[end] != '=' && line[end] != ';') {
    char c = line[end++];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    word += c;
  }
  return word;
}

std::optional<std::size_t> KeyIndex(const std::string& word) {
  const std::vector<SavedKey>& keys = SavedKeys();
  for (std::size_t k = 0; k < keys.size(); ++k)
    for (std::string_view name : keys[k].names)
      if (word == name) return k;
  return std::nullopt;
}

// The line with its value replaced: what stands before the value (key,
// blanks, '=') and from the ';' on is kept.
std::string WithValue(std::string_view line, std::size_t keyEnd, const std::string& value) {
  std::size_t valueStart = keyEnd;
  while (valueStart < line.size() && (IsBlank(line[valueStart]) || line[valueStart] == '='))
    ++valueStart;
  const std::size_t stop = line.find(';', valueStart);
  std::string out(line.substr(0, valueStart));
  if (valueStart == keyEnd) out += " = ";
  out += value;
  out += stop == std::string_view::npos ? std::string(";") : std::string(line.substr(stop));
  return out;
}

bool StartsNameList(const std::string& word) {
  return word == "SEQUENCE" || word == "ORDER" || word == "FOLGE";
}

}  // namespace

std::string UpdatedSettingsText(std::string_view text, const Settings& settings) {
  const std::vector<SavedKey>& keys = SavedKeys();
  std::vector<bool> written(keys.size(), false);
  // The file's own line end is kept.
  const std::string newline = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::string out;
  bool inList = false;
  for (const std::string& line : Files::SplitLines(text)) {
    std::size_t keyEnd = 0;
    const std::string word = FirstWord(line, keyEnd);
    const bool comment = !word.empty() && word.front() == '#';
    std::string kept = line;
    if (inList) {
      if (!comment && word.find("END") != std::string::npos) inList = false;
    } else if (StartsNameList(word)) {
      inList = true;
    } else if (!comment) {
      const std::optional<std::size_t> k = KeyIndex(word);
      if (k) {
        written[*k] = true;
        // An empty call sign or locator is no value the reader takes: the
        // key is left out, and reads back as its default, empty.
        const std::string value = keys[*k].value(settings);
        if (value.empty()) continue;
        kept = WithValue(line, keyEnd, value);
      }
    }
    out += kept;
    out += newline;
  }
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (written[k] || keys[k].value(settings).empty()) continue;
    out += std::string(keys[k].names.front()) + " = " + keys[k].value(settings) + ";" + newline;
  }
  return out;
}

SettingsSaveResult SaveSettings(const Settings& settings, const Files& files) {
  // The values go into the file as it is under the directory's writer lock;
  // the backup is the file replaced, byte for byte (a byte-order mark kept on
  // both).
  const DataLock lock = files.LockData();
  std::optional<std::string> old;
  if (const auto path = files.Find(kSettingsFileName)) {
    // A file that cannot be read whole is not replaced without its backup.
    BoundedRead read = ReadFileBounded(*path, kLargestSettingsFile);
    if (!read.bytes || read.tooLarge) return SettingsSaveResult::kBackupFailed;
    old = std::move(read.bytes);
  }
  const std::string_view bytes = old ? std::string_view(*old) : std::string_view();
  const bool marked = bytes.starts_with(kByteOrderMark);
  const std::string_view text = bytes.substr(marked ? kByteOrderMark.size() : 0);
  if (old && !files.WriteAtomically(kSettingsBackupName, bytes))
    return SettingsSaveResult::kBackupFailed;
  const std::string updated =
      (marked ? std::string(kByteOrderMark) : std::string()) + UpdatedSettingsText(text, settings);
  if (!files.WriteAtomically(kSettingsFileName, updated)) return SettingsSaveResult::kWriteFailed;
  return SettingsSaveResult::kSaved;
}

}  // namespace satwatch
