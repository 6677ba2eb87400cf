/*
 * Asks for the name of a file of two-line sets, reads it, and merges its newer sets into
 * ELEMENTE.DAT and the running satellite table. ReadFileName only collects the name;
 * RunElementUpdate does the rest in a fixed order: read the file, make the plan inside
 * ChangeElementFile's callback, then touch the table only after the write result is known. The
 * plan is filled in by that callback and read once ChangeElementFile returns. The file name is
 * remembered in the run state before it is read, so the next call offers it again even after a
 * failure.
 */
#include "dialogs/element_update_dialog.h"

#include <string>
#include <vector>

#include "core/time_base.h"
#include "elements/element_age.h"
#include "elements/element_import.h"
#include "elements/element_update.h"
#include "platform/number_text.h"
#include "state/program_clock.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/report_box.h"
#include "ui/windows.h"

namespace satwatch {
namespace {

// Corners of the file name window, in screen columns and rows.
constexpr int kLeft = 6, kTop = 10, kRight = 75, kBottom = 14;
constexpr int kFileNameLength = 56;

// The file name as typed (the offered one kept or changed); empty when the
// user gave none or pressed Esc.
std::string ReadFileName(ProgramState& state, Platform& platform, const std::string& offered) {
  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kBlack), Colour(state, mono ? kLightGrey : kCyan));
  TextWindow window;
  OpenTextWindow(platform, window,
                 state.settings.english ? " Update all element sets " : " Alle Elemente erneuern ",
                 kLeft, kTop, kRight, kBottom);
  TextScreen& screen = platform.screen;
  screen.GotoXY(2, 2);
  screen.Write(state.settings.english ? "File : " : "Datei: ");
  if (!mono) screen.SetForeground(Colour(state, kBlue));
  const int x = screen.WhereX();
  LineEditor line(LineKind::kText, offered, kFileNameLength);
  std::string name;
  for (;;) {
    screen.GotoXY(x, 2);
    std::string shown = line.Text();
    // Padding to one blank past the field clears what a longer earlier text left on the row, such
    // as the last character after a deletion.
    shown.resize(kFileNameLength + 1, ' ');
    screen.Write(shown);
    // The editor's cursor counts from 1, so cursor 1 stands on column x.
    screen.GotoXY(x + line.Cursor() - 1, 2);
    // The key goes in as unsigned char so that codes above 127 do not reach the editor as negative
    // numbers.
    const LineEnd end =
        line.HandleKey(static_cast<unsigned char>(ReadEditKey(state, platform))).end;
    if (end == LineEnd::kEnter) {
      // A name of blanks only trims to empty, which the caller treats like no name.
      name = std::string(Trimmed(line.Text()));
      break;
    }
    if (end == LineEnd::kEsc) break;
  }
  RestoreColours(state, platform);
  CloseTextWindow(platform, window);
  return name;
}

}  // namespace

int RunElementUpdate(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  // The last file named in this run is preferred over UPDATE from the settings.
  const std::string offered =
      state.run.lastUpdateFile.empty() ? state.settings.updateFile : state.run.lastUpdateFile;
  const std::string name = ReadFileName(state, platform, offered);
  if (name.empty()) return 0;
  // Remembered before the read, so a file that cannot be read is still offered next time.
  state.run.lastUpdateFile = name;
  FlushKeyboard(platform);

  const std::string title = english ? " Element update " : " Elemente erneuert ";
  const OutsideRead read = ReadOutsideFile(platform.files.PathFor(name), kElementSourceLimit);
  // Nothing is planned or written when the file cannot be read; the reader's reason goes into the
  // box.
  if (!read.bytes) {
    ShowReportBox(state, platform, title,
                  {name + (english ? ": " + read.reason + "; nothing changed."
                                   : ": nicht lesbar (" + read.reason + "); nichts ge\x84ndert.")});
    return 0;
  }
  std::string_view text = *read.bytes;
  // A leading byte order mark is dropped so the first line is read as a set.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  UpdateOptions options;
  options.checksumEnabled = state.settings.checksumEnabled;
  options.sgp4 = state.settings.sgp4Model;
  options.now = CurrentDayNumber(state, platform);
  options.math = state.math;
  // The plan is made from the element file as it is under the directory's
  // writer lock, so an update running at the same time is never lost.
  UpdatePlan plan;
  const ReplaceResult written = ChangeElementFile(
      platform.files, [&](std::string_view current) -> std::optional<std::string> {
        plan = PlanUpdate(current, {{name, text}}, options);
        // When a source gave no usable sets the callback hands back no text, and the check right
        // after it reports the first such source and returns 0.
        if (!plan.emptySources.empty()) return std::nullopt;
        return plan.newText;
      });
  if (!plan.emptySources.empty()) {
    ShowReportBox(
        state, platform, title,
        {plan.emptySources.front() + (english ? "; nothing changed." : "; nichts ge\x84ndert.")});
    return 0;
  }
  std::vector<std::string> report = UpdateReportLines(plan, english, false);

  // The table changes only once the new element file is safely written.
  int changed = 0;
  // On a failed write the table is left alone and 0 is returned, so file and table stay in step.
  if (written == ReplaceResult::kFailed) {
    report.push_back(english ? "ELEMENTE.DAT could not be written: nothing changed."
                             : "ELEMENTE.DAT nicht geschrieben: nichts ge\x84ndert.");
  } else {
    changed = ApplyUpdateToTable(state.satellites, plan);
    // The program's own write is no change on disk to offer; one made before
    // it (not yet read into the table) still is.
    state.run.elementFileStamp = platform.files.Stamp("elemente.dat");
    state.run.elementNotice =
        StaleNoticeText(state.satellites, options.now, state.settings.staleDays, english);
    // Only a real write adds the ELEMENTE.OLD line; any other result that is not a failure adds
    // nothing to the report.
    if (written == ReplaceResult::kWritten)
      report.push_back(english ? "ELEMENTE.DAT written; the previous file kept as ELEMENTE.OLD."
                               : "ELEMENTE.DAT geschrieben; die vorige Datei als ELEMENTE.OLD.");
  }
  ShowReportBox(state, platform, title, report);
  return changed;
}

}  // namespace satwatch
