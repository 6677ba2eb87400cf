#pragma once
// Where things stand on the main screen, its two colour schemes and the
// fixed-width number texts of the table.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/day_number.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

inline constexpr int kTitleRow = 1;
inline constexpr int kCountRow = 2;
inline constexpr int kHeaderRow = 3;
inline constexpr int kRuleRow = 4;
inline constexpr int kFirstListRow = 5;
inline constexpr int kListRows = 16;
inline constexpr int kLastListRow = kFirstListRow + kListRows - 1;  // 20
inline constexpr int kDownMarkRow = kLastListRow + 1;               // 21
inline constexpr int kMenuRow = 22;
inline constexpr int kCountColumn = 2;
inline constexpr int kHelpRow = 24;
inline constexpr int kRotorRow = 25;
inline constexpr int kRotorColumn = 50;
inline constexpr int kNameColumn = 2;
inline constexpr int kFieldsColumn = 13;   // first computed column of a row
inline constexpr int kSiteTwoColumn = 35;  // site 2 in the two-site form
inline constexpr int kMenuEntries = 6;

// Where the parts of the main screen stand on a screen of a given size. On
// 80 x 25 it is the classic screen; on 80 x 24 the blank row above the help
// line goes; a taller screen gives the list more rows, and from 100 columns
// the name column shows the whole name line and the numbers get room.
struct MainLayout {
  int columns = kScreenColumns, rows = kScreenRows;
  int listRows = kListRows;
  int lastListRow = kLastListRow;
  int downMarkRow = kDownMarkRow;
  int menuRow = kMenuRow;
  int helpRow = kHelpRow;
  int rotorRow = kRotorRow;
  bool wide = false;
  int nameWidth = 11;                // characters of the name column
  int fieldsColumn = kFieldsColumn;  // first computed column of a row
  int tableRight = kScreenColumns;   // last column the table uses
  int clockColumn = 57;
};

// Columns from which the wide layout is used.
inline constexpr int kWideColumns = 100;
inline constexpr int kWideNameWidth = 24;

MainLayout MainLayoutFor(int columns, int rows);
// The layout of the main screen as the text screen stands now.
MainLayout CurrentMainLayout(const TextScreen& screen);
// The area of a wide screen that the table leaves free (right of it, from
// the first list row down to the down mark); empty (zero width) when the
// table takes the width. A panel of its own may use it.
ScreenRect FreeTableArea(const MainLayout& layout);

// The name a list row shows: the table name, or on a wide screen the whole
// name line, padded to the name column.
std::string ListName(const ElementSet& entry, const MainLayout& layout);

inline constexpr char kArrowUp = '\x18';    // code page 437 24
inline constexpr char kArrowDown = '\x19';  // code page 437 25
inline constexpr char kDegree = '\xF8';

// background * 16 + foreground, both taken through the colour table.
std::uint8_t TableAttribute(const ProgramState& state, int foreground, int background);
void SetTableColours(ProgramState& state, Platform& platform, int foreground, int background);

// The screen's normal colours: black on light grey, monochrome white on black.
std::uint8_t NormalAttribute(const ProgramState& state);

// Whether the satellite's element set is older than STALE days at the time
// the table shows (the simulated one during a prediction).
bool ShownStale(ProgramState& state, Platform& platform, int satellite);
// The colours of a name in the list: a stale set's name in red (yellow when
// highlighted); in monochrome the names keep their colours and the row
// carries a mark instead (kStaleMark in the first column of the fields).
std::uint8_t ListNameAttribute(ProgramState& state, Platform& platform, int satellite,
                               bool highlighted);
inline constexpr char kStaleMark = '!';
void SetNormalColours(ProgramState& state, Platform& platform);

// Satellites shown in the list: min(N, rows of the list).
int ShownRows(const ProgramState& state, const TextScreen& screen);
// Whether index names a satellite of the table (1..N).
bool IsSatellite(const ProgramState& state, int index);
// Screen row of a satellite in the list as it is scrolled now.
int ListRowOf(const ProgramState& state, int satellite);

// An orbit number in a column of width: whole where it fits with a blank
// before it, else in thousands ("  670k").
std::string OrbitNumberText(Real orbit, int width);

// Resizes the text screen to the terminal it is shown in (at least 80 x 24)
// when the sizes differ; true when it did (everything must be drawn again).
bool FitScreenToTerminal(Platform& platform);

// While it lives, the screens and dialogs opened from the main screen see
// the classic 80 x 25 stage, centred on a larger screen; the stage before
// comes back afterwards.
class ClassicStage {
 public:
  ClassicStage(ProgramState& state, Platform& platform);
  ~ClassicStage();
  ClassicStage(const ClassicStage&) = delete;
  ClassicStage& operator=(const ClassicStage&) = delete;

 private:
  ProgramState& state_;
  Platform& platform_;
  bool wasWhole_;
};

// Fixed (value right-aligned in width with decimals, as the table writes
// numbers) comes from platform/number_text.h.
std::string RightAligned(std::string_view text, int width);

// Writes text at column, row of the active window (the whole screen on the
// main screen) in the current colours.
void WriteAt(Platform& platform, int column, int row, std::string_view text);

}  // namespace satwatch
