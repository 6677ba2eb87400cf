/*
 * Works out where each part of the main screen stands for a given text screen size, and picks the
 * attributes of the table and the list names. CurrentMainLayout recomputes the layout from the
 * screen on every call, so each caller sees a resize at once. FitScreenToTerminal matches the text
 * screen to the terminal. ClassicStage narrows the screen and the mouse range to a centred 80 x 25
 * stage for dialogs and restores both when it is destroyed. Small helpers map satellites to list
 * rows and pad texts.
 */
#include "shell/main_screen/main_layout.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/time_base.h"
#include "elements/element_age.h"
#include "platform/presenter.h"
#include "state/program_clock.h"
#include "ui/colours.h"
#include "ui/mouse.h"

namespace satwatch {

// Background in the high nibble and foreground in the low one, each masked to four bits after the
// colour table; a background that maps to 7 and a foreground that maps to 1 give 0x71.
std::uint8_t TableAttribute(const ProgramState& state, int foreground, int background) {
  return static_cast<std::uint8_t>(((Colour(state, background) & 0x0F) << 4) |
                                   (Colour(state, foreground) & 0x0F));
}

void SetTableColours(ProgramState& state, Platform& platform, int foreground, int background) {
  platform.screen.SetAttribute(TableAttribute(state, foreground, background));
}

std::uint8_t NormalAttribute(const ProgramState& state) {
  return state.settings.monochrome ? TableAttribute(state, kWhite, kBlack)
                                   : TableAttribute(state, kBlack, kLightGrey);
}

// Out-of-range indices count as not stale; the age is measured against CurrentDayNumber and the
// staleDays setting.
bool ShownStale(ProgramState& state, Platform& platform, int satellite) {
  if (satellite < 1 || satellite > state.satellites.count) return false;
  return SetStale(state.satellites[satellite], CurrentDayNumber(state, platform),
                  state.settings.staleDays);
}

std::uint8_t ListNameAttribute(ProgramState& state, Platform& platform, int satellite,
                               bool highlighted) {
  const bool mono = state.settings.monochrome;
  // In monochrome staleness never changes the colours, so the set's age is not looked up.
  const bool stale = !mono && ShownStale(state, platform, satellite);
  if (highlighted)
    return mono ? TableAttribute(state, kBlack, kLightGrey)
                : TableAttribute(state, stale ? kYellow : kWhite, kMagenta);
  return stale ? TableAttribute(state, kRed, kLightGrey) : NormalAttribute(state);
}

void SetNormalColours(ProgramState& state, Platform& platform) {
  platform.screen.SetAttribute(NormalAttribute(state));
}

// On 80 x 25: 16 list rows ending at 20, down mark 21, menu 22, help 24, rotor 25, clock column
// 57. On 120 x 40: 31 list rows ending at 35, down mark 36, menu 37, help 39, rotor 40, clock 97,
// and wide, with fields from column 27 and the table ending at 100.
MainLayout MainLayoutFor(int columns, int rows) {
  MainLayout layout;
  layout.columns = std::max(columns, kScreenColumns);
  layout.rows = std::max(rows, kMinScreenRows);
  // Nine rows go to the title, count, header, rule, down mark, menu and bottom lines; the list
  // never gets fewer than kListRows.
  layout.listRows = std::max(layout.rows - 9, kListRows);
  layout.lastListRow = kFirstListRow + layout.listRows - 1;
  layout.downMarkRow = layout.lastListRow + 1;
  layout.menuRow = layout.downMarkRow + 1;
  layout.helpRow = layout.rows - 1;
  layout.rotorRow = layout.rows;
  layout.clockColumn = layout.columns - 23;
  if (layout.columns >= kWideColumns) {
    layout.wide = true;
    layout.nameWidth = kWideNameWidth;
    layout.fieldsColumn = kNameColumn + kWideNameWidth + 1;
    layout.tableRight = kWideColumns;
  }
  return layout;
}

MainLayout CurrentMainLayout(const TextScreen& screen) {
  return MainLayoutFor(screen.Columns(), screen.Rows());
}

// The table ends at tableRight and one blank column follows. At 120 columns the free area runs
// from column 102 to 120. At 80 or 100 columns left passes the last column, so the returned right
// edge lies one before the left.
ScreenRect FreeTableArea(const MainLayout& layout) {
  // A zero-width rectangle when nothing is free.
  const int left = layout.tableRight + 2;
  if (left > layout.columns)
    return {layout.columns + 1, kFirstListRow, layout.columns, kFirstListRow};
  return {left, kFirstListRow, layout.columns, layout.downMarkRow};
}

// Narrow rows show the table name as it is; wide rows fall back to it when there is no name line,
// and resize both pads and cuts to the name width.
std::string ListName(const ElementSet& entry, const MainLayout& layout) {
  if (!layout.wide) return entry.name;
  std::string name = entry.nameLine.empty() ? entry.name : entry.nameLine;
  name.resize(static_cast<std::size_t>(layout.nameWidth), ' ');
  return name;
}

// The whole number is kept only when it fills the width with a blank in front; with width 6, 12345
// stays " 12345", while 670123 becomes "  670k".
std::string OrbitNumberText(Real orbit, int width) {
  const std::string whole = Fixed(orbit, width, 0);
  if (static_cast<int>(whole.size()) == width && whole.front() == ' ') return whole;
  return RightAligned(std::to_string(static_cast<long long>(orbit / 1000)) + "k", width);
}

// Nothing changes without a presenter or a known terminal size; sizes are raised to at least 80
// columns and the minimum row count before being compared.
bool FitScreenToTerminal(Platform& platform) {
  if (platform.presenter == nullptr) return false;
  const std::optional<TerminalCells> size = platform.presenter->TerminalSize();
  if (!size) return false;
  TextScreen& screen = platform.screen;
  const int columns = std::max(size->columns, kScreenColumns);
  const int rows = std::max(size->rows, kMinScreenRows);
  if (columns == screen.ScreenColumns() && rows == screen.ScreenRows()) return false;
  // Whole-screen use is read before the resize and set again after it, so a whole-screen view
  // stays whole at the new size.
  const bool whole = screen.WholeScreen();
  screen.Resize(columns, rows);
  if (whole) screen.UseWholeScreen();
  return true;
}

// Acts only when the screen was in whole-screen use; otherwise construction and destruction do
// nothing, so a stage opened inside another stays inert.
ClassicStage::ClassicStage(ProgramState& state, Platform& platform)
    : state_(state), platform_(platform), wasWhole_(platform.screen.WholeScreen()) {
  if (!wasWhole_) return;
  platform.screen.UseCentredStage();
  SetMouseCellRange(state, platform, 1, 1, kScreenColumns, kScreenRows);
}

// The mouse range is set from the screen's current size, which may differ from the size when the
// stage was entered.
ClassicStage::~ClassicStage() {
  if (!wasWhole_) return;
  TextScreen& screen = platform_.screen;
  screen.UseWholeScreen();
  SetMouseCellRange(state_, platform_, 1, 1, screen.Columns(), screen.Rows());
}

// With 10 satellites and 16 list rows, 10 rows are shown.
int ShownRows(const ProgramState& state, const TextScreen& screen) {
  return std::min(state.satellites.count, CurrentMainLayout(screen).listRows);
}

bool IsSatellite(const ProgramState& state, int index) {
  return index >= 1 && index <= state.satellites.count;
}

// With firstVisible 15, satellite 20 stands on row 20 - 15 + 5 = 10; the result can fall outside
// the list, and callers check it.
int ListRowOf(const ProgramState& state, int satellite) {
  return satellite - state.run.firstVisible + kFirstListRow;
}

// Text at or over the width comes back whole, not cut.
std::string RightAligned(std::string_view text, int width) {
  const int length = static_cast<int>(text.size());
  if (length >= width) return std::string(text);
  return std::string(static_cast<std::size_t>(width - length), ' ') + std::string(text);
}

void WriteAt(Platform& platform, int column, int row, std::string_view text) {
  platform.screen.GotoXY(column, row);
  platform.screen.Write(text);
}

}  // namespace satwatch
