#include "dialogs/element_import_dialog.h"

#include <string>

#include "elements/element_import.h"
#include "elements/element_parsers.h"
#include "platform/control_keys.h"
#include "ui/ask_yes_no.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace satwatch {
namespace {

constexpr int kFileNameLength = 32;
constexpr int kMessageMs = 1000;

// The file name as typed; empty when the user gave none (or pressed Esc).
std::string ReadImportFileName(ProgramState& state, Platform& platform) {
  TextScreen& screen = platform.screen;
  const int x = screen.WhereX();
  LineEditor line(LineKind::kText, "", kFileNameLength);
  for (;;) {
    screen.GotoXY(x, 2);
    screen.Write(line.Text() + " ");
    screen.GotoXY(x + line.Cursor() - 1, 2);
    const LineEnd end =
        line.HandleKey(static_cast<unsigned char>(ReadEditKey(state, platform))).end;
    if (end == LineEnd::kEnter) return line.Text();
    if (end == LineEnd::kEsc) return {};
  }
}

void ShowImportMessage(ProgramState& state, Platform& platform, std::string_view message) {
  platform.screen.ClearWindow();
  // Set directly: the one saved colour slot keeps the caller's colours.
  const bool mono = state.settings.monochrome;
  const int foreground = Colour(state, mono ? kWhite : kRed);
  const int background = Colour(state, mono ? kLightGrey : kWhite);
  platform.screen.SetAttribute(static_cast<std::uint8_t>(background * 16 + foreground));
  platform.screen.GotoXY(2, 2);
  platform.screen.Write(message);
  platform.clock.Sleep(kMessageMs);
}

// The problem found, or nothing when the set was taken over (or the user
// kept the set the table has).
std::string_view Import(ProgramState& state, Platform& platform, int satellite,
                        const std::string& fileName) {
  const bool english = state.settings.english;
  const OutsideRead read = ReadOutsideFile(platform.files.PathFor(fileName), kElementSourceLimit);
  if (!read.bytes) return english ? "no such file!!! " : "Datei nicht gefunden!!! ";
  std::string_view text = *read.bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  ElementSet& entry = state.satellites[satellite];
  const std::string nameLine = MatchNameOf(entry);
  const ImportedSet found =
      FindImportSet(text, entry.catalogNumber, nameLine, state.settings.checksumEnabled);
  if (found.result == ImportFind::kNoSatellite)
    return english ? "no such satellite!!! " : "Satellit nicht gefunden!!! ";
  // The message stands for every condition the set fails, the model's included.
  if (found.result == ImportFind::kBadPair)
    return english ? "bad checksum!!! " : "Checksumme falsch!!! ";
  if (found.record.set.epoch < entry.epoch &&
      !AskYesNo(state, platform,
                english ? "Older set than now: take it?" : "\x8Elterer Satz: trotzdem?"))
    return {};
  // The table changes only once the new element file is safely written.
  // The set goes into the element file as it is under the directory's writer
  // lock, so a change another writer made meanwhile stays.
  const ReplaceResult written = ChangeElementFile(
      platform.files, [&](std::string_view current) -> std::optional<std::string> {
        return RewriteElementFile(current, entry.catalogNumber, nameLine, found.record,
                                  state.settings.checksumEnabled);
      });
  if (written == ReplaceResult::kFailed)
    return english ? "ELEMENTE.DAT not written!!! " : "ELEMENTE.DAT nicht geschrieben!!! ";
  TakeElements(entry, found.record.set);
  // The program's own write is no change on disk to offer; one made before
  // it (not yet read into the table) still is.
  state.run.elementFileStamp = platform.files.Stamp("elemente.dat");
  return {};
}

}  // namespace

void ImportElementSet(ProgramState& state, Platform& platform, int satellite) {
  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kBlack), Colour(state, mono ? kLightGrey : kCyan));
  TextWindow window;
  OpenTextWindow(platform, window, " Input ", 20, 10, 60, 14);
  platform.screen.GotoXY(2, 2);
  platform.screen.Write("Filename : ");
  if (!mono) platform.screen.SetForeground(Colour(state, kBlue));
  const std::string fileName = ReadImportFileName(state, platform);
  if (!fileName.empty()) {
    FlushKeyboard(platform);
    const std::string_view problem = Import(state, platform, satellite, fileName);
    if (!problem.empty()) ShowImportMessage(state, platform, problem);
  }
  RestoreColours(state, platform);
  CloseTextWindow(platform, window);
}

}  // namespace satwatch
