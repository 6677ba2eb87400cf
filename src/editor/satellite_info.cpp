#include "editor/satellite_info.h"

#include <string>

#include "config/observer_list_file.h"
#include "editor/run_editor.h"
#include "elements/element_import.h"
#include "platform/number_text.h"
#include "ui/ask_yes_no.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/signals.h"
#include "ui/windows.h"

namespace satwatch {
namespace {

constexpr int kEditorWidth = 64;
constexpr int kEditorHeight = 20;
// Free memory below which the observer list makes room for the editor.
constexpr std::size_t kEditorRoom = 20000;

// The element screen's interior, active again when the notes close.
void ActivateElementScreenArea(Platform& platform) { platform.screen.SetWindow(4, 6, 57, 19); }

// A one-line message in the error box, until a key or a mouse button.
void ShowErrorBox(ProgramState& state, Platform& platform, int top, int bottom,
                  const std::string& first, const std::string& second) {
  const bool english = state.settings.english;
  const bool mono = state.settings.monochrome;
  HideMousePointer(state, platform);
  Tone(platform, 1000, 200);
  if (mono)
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  else
    SetColours(state, platform, Colour(state, kWhite), Colour(state, kRed));
  TextWindow box;
  OpenTextWindow(platform, box, english ? " Error!!! " : " Achtung!!! ", 20, top, 60, bottom);
  platform.screen.GotoXY(4, 2);
  platform.screen.Write(first);
  if (!second.empty()) {
    if (!mono) platform.screen.SetForeground(Colour(state, kYellow));
    platform.screen.GotoXY(6, 3);
    platform.screen.Write(second);
  }
  FlushKeyboard(platform);
  char key = 0;
  int buttons = 0, x = 0, y = 0;
  WaitKeyOrMouse(state, platform, key, buttons, x, y);
  FlushKeyboard(platform);
  CloseTextWindow(platform, box);
}

void EditNotes(ProgramState& state, Platform& platform, const std::filesystem::path& file,
               TextBuffer& notes, EditorCursor cursor) {
  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kWhite), Colour(state, mono ? kBlack : kBlue));
  TextWindow window;
  OpenTextWindow(platform, window, " Info ", 15, 3, 80, 24);
  SetCursorShape(platform, CursorShape::kNormal);
  HideMousePointer(state, platform);
  if (MemoryAvailable(&platform.heap) < kEditorRoom)
    DropObserverList(state.observers, platform.heap);

  const EditorOutcome edited =
      RunEditor(state, platform, notes, cursor, kEditorWidth, kEditorHeight, true);

  ShowMousePointer(state, platform);
  SetCursorShape(platform, CursorShape::kHidden);
  const bool failed = edited.textChanged && !edited.memoryShort &&
                      SaveTextBuffer(file, notes) == SaveResult::kFailed;
  FreeTextBuffer(notes);
  CloseTextWindow(platform, window);
  if (failed) {
    const std::string name = file.filename().string();
    ShowErrorBox(state, platform, 9, 11,
                 name + (state.settings.english ? " not saved!" : " nicht gespeichert!"), "");
    ShowMousePointer(state, platform);
  }
  if (mono)
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  else
    SetColours(state, platform, Colour(state, kYellow), Colour(state, kBlue));
  ActivateElementScreenArea(platform);
}

}  // namespace

std::string_view NotesFileName(bool english) { return english ? "SATINFO.ENG" : "SATINFO.TXT"; }

int FindNoteSection(const TextBuffer& notes, std::string_view name) {
  int number = 0;
  for (const std::string& line : notes.Lines()) {
    ++number;
    if (NameLineMatches(line, name)) return number;
  }
  return 0;
}

int AddNoteSection(TextBuffer& notes, const SatelliteTable& table, int satellite) {
  // The first section of a later satellite, in table order.
  int before = 0;
  for (int i = satellite + 1; i <= table.count && before == 0; ++i)
    before = FindNoteSection(notes, table[i].name);
  TextBuffer::Line anchor =
      before == 0 ? notes.Last() : notes.Prev(notes.At(static_cast<std::size_t>(before)));
  int number = before == 0 ? static_cast<int>(notes.LineCount()) + 1 : before;
  const bool blankBefore = anchor == notes.End() || Trimmed(*anchor).empty();
  // A file that ended with a line end keeps it after a section added at its end.
  const bool finalLineEnd = before == 0 && anchor != notes.End() && anchor->empty();
  if (!blankBefore) {
    anchor = notes.InsertAfter(anchor, "");
    ++number;
  }
  const ElementSet& entry = table[satellite];
  anchor = notes.InsertAfter(
      anchor, std::string(TrimmedEnd(entry.nameLine.empty() ? entry.name : entry.nameLine)));
  anchor = notes.InsertAfter(anchor, "  ");
  // A section that a later one follows ends with a blank line, as the others.
  if (before != 0 || finalLineEnd) notes.InsertAfter(anchor, "");
  return number + 1;
}

void ShowSatelliteInfo(ProgramState& state, Platform& platform, int satellite) {
  const bool english = state.settings.english;
  const std::string_view fileName = NotesFileName(english);
  const std::filesystem::path file = platform.files.PathFor(fileName);
  TextBuffer notes(&platform.heap);
  if (!platform.files.Find(fileName)) {
    platform.files.WriteAtomically(fileName, "");
  } else if (!LoadTextBuffer(file, notes)) {
    notes.SetLoss(TextLoss::kUnreadable);  // there but unreadable: never written over
  }
  SetMouseCell(state.ui, platform.input, 40, 25);

  const int section = FindNoteSection(notes, state.satellites[satellite].name);
  if (section != 0) {
    EditNotes(state, platform, file, notes, {1, 1, section});
  } else {
    // Without a section the question comes at once; only notes cut short,
    // where nothing can be added, are told as having nothing.
    if (notes.Truncated()) {
      ShowErrorBox(
          state, platform, 9, 14,
          english ? "   No information available!!!" : "keine Informationen verf\x81gbar!!!",
          english ? "(  see file \"SATINFO.ENG\")" : "(siehe Datei \"SATINFO.TXT\")");
      ActivateElementScreenArea(platform);
    }
    bool add = false;
    if (!notes.Truncated()) {
      // The question's box goes again when it is answered.
      TextWindow under = SaveArea(platform, 1, 8, kScreenColumns, 12);
      add = AskYesNo(state, platform,
                     english ? "  Add a section? (Y/N) " : "  Abschnitt anlegen? (J/N) ");
      RestoreArea(platform, under);
    }
    ActivateElementScreenArea(platform);
    if (add) {
      // The new section counts as a change: leaving asks whether to keep it.
      const int line = AddNoteSection(notes, state.satellites, satellite);
      state.editor.startsChanged = true;
      // The section's name on the window's first row, the cursor on its note.
      EditNotes(state, platform, file, notes, {1, 2, line});
    } else {
      // The editor opens at the end, where the satellite's section can begin.
      EditNotes(state, platform, file, notes, {1, 1, static_cast<int>(notes.LineCount()) + 1});
    }
    ShowMousePointer(state, platform);
  }
  FlushKeyboard(platform);
}

}  // namespace satwatch
