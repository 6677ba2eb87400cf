#include "platform/symbol_overlay.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/cp437.h"

namespace satwatch {

namespace {

// Below this row of pixels the panels begin; above it lies the map or the
// sky chart, whose few labels keep their places.
constexpr int kPanelTop = 360;
// The panels left of this column; the event list and the buttons right of it.
constexpr int kPanelSplit = 365;
// Lines of text this close (in pixels) are one line.
constexpr int kSameLine = 2;

struct MarkStyle {
  char32_t symbol;
  int foreground;
  int background;  // -1: the background of the cell beneath
};

MarkStyle StyleOf(SurfaceMarkKind kind) {
  switch (kind) {
    case SurfaceMarkKind::kTerminator:
      return {U'\u2022', 0, -1};  // bullet, black as the night side's edge
    case SurfaceMarkKind::kTrackBelow:
      return {U'\u2022', 4, -1};
    case SurfaceMarkKind::kTrack:
      return {U'\u2022', 14, -1};
    case SurfaceMarkKind::kFootprint:
      return {U'\u2022', 15, -1};
    case SurfaceMarkKind::kSite:
      return {U'\u25C6', 12, -1};  // diamond
    case SurfaceMarkKind::kSun:
      return {U'\u263C', 14, -1};  // sun
    case SurfaceMarkKind::kSatellite:
      break;
  }
  return {U'\u25CF', 15, 4};  // a white disc on red
}

// Characters side by side on one line of text.
struct Run {
  int x = 0;
  std::string text;
  std::vector<std::pair<int, int>> colours;  // foreground, background per character
};

struct Line {
  int y = 0;
  std::vector<Run> runs;
};

std::vector<Line> LinesOf(std::vector<SurfaceGlyph> glyphs) {
  std::sort(glyphs.begin(), glyphs.end(), [](const SurfaceGlyph& a, const SurfaceGlyph& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::vector<Line> lines;
  for (const SurfaceGlyph& g : glyphs) {
    if (lines.empty() || g.y - lines.back().y > kSameLine) lines.push_back({g.y, {}});
  }
  // Each glyph to its line, then each line's glyphs by column into runs.
  std::vector<std::vector<SurfaceGlyph>> byLine(lines.size());
  std::size_t line = 0;
  for (const SurfaceGlyph& g : glyphs) {
    while (line + 1 < lines.size() && g.y >= lines[line + 1].y) ++line;
    byLine[line].push_back(g);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::sort(byLine[i].begin(), byLine[i].end(),
              [](const SurfaceGlyph& a, const SurfaceGlyph& b) { return a.x < b.x; });
    for (const SurfaceGlyph& g : byLine[i]) {
      std::vector<Run>& runs = lines[i].runs;
      if (runs.empty() || g.x != runs.back().x + 8 * static_cast<int>(runs.back().text.size()))
        runs.push_back({g.x, {}, {}});
      runs.back().text += g.ch;
      runs.back().colours.emplace_back(g.foreground, g.background);
    }
  }
  return lines;
}

// The run with blanks in a row taken down to one, when room is short.
void CollapseBlanks(Run& run) {
  Run out{run.x, {}, {}};
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    if (run.text[i] == ' ' && i > 0 && run.text[i - 1] == ' ') continue;
    out.text += run.text[i];
    out.colours.push_back(run.colours[i]);
  }
  run = std::move(out);
}

int MostCommonBackground(const std::vector<Line>& lines) {
  std::array<int, 16> counts{};
  for (const Line& line : lines)
    for (const Run& run : line.runs)
      for (const auto& colours : run.colours)
        ++counts[static_cast<std::size_t>(colours.second & 15)];
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Lays one zone's lines out as text cells between firstColumn and
// lastColumn (exclusive). A panel zone is cleared to its background first
// and moved up as far as its lines need to fit the picture.
void LayOutZone(std::vector<Line> lines, int firstColumn, int lastColumn, int columns, int rows,
                bool panel, std::vector<OverlayCell>& out) {
  if (lines.empty() || lastColumn <= firstColumn) return;
  std::vector<int> at;
  for (const Line& line : lines) {
    const int natural = OverlayRow(line.y + 4, rows);
    at.push_back(at.empty() ? natural : std::max(natural, at.back() + 1));
  }
  const int naturalFirst = OverlayRow(lines.front().y, rows);
  if (panel) {
    const int overflow = at.back() - (rows - 1);
    if (overflow > 0)
      for (int& row : at) row -= std::min(overflow, at.front());
    const int background = MostCommonBackground(lines);
    for (int row = std::min(at.front(), naturalFirst); row <= std::min(at.back(), rows - 1); ++row)
      for (int column = firstColumn; column < lastColumn; ++column)
        out.push_back({column, row, {U' ', 0, background}, false});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = at[i];
    if (row < 0 || row >= rows) continue;
    std::vector<Run>& runs = lines[i].runs;
    int width = 0;
    for (const Run& run : runs) width += static_cast<int>(run.text.size()) + 1;
    if (width > lastColumn - firstColumn) {
      // Room is short: the line as one run, blanks in a row taken down to one.
      Run line{runs.front().x, {}, {}};
      for (const Run& run : runs) {
        if (!line.text.empty()) {
          line.text += ' ';
          line.colours.push_back(line.colours.back());
        }
        line.text += run.text;
        line.colours.insert(line.colours.end(), run.colours.begin(), run.colours.end());
      }
      CollapseBlanks(line);
      runs = {line};
    }
    int next = firstColumn;   // the first column free on this line
    int previousEnd = -1000;  // the pixel column after the previous run
    for (const Run& run : runs) {
      int column = std::max(OverlayColumn(run.x, columns), next);
      if (run.x >= previousEnd + 8 && column == next && next > firstColumn) ++column;
      for (std::size_t k = 0; k < run.text.size() && column < lastColumn; ++k, ++column) {
        const auto [foreground, background] = run.colours[k];
        out.push_back(
            {column,
             row,
             {Cp437ToUnicode(static_cast<unsigned char>(run.text[k])), foreground, background},
             false});
      }
      next = column;
      previousEnd = run.x + 8 * static_cast<int>(run.text.size());
    }
  }
}

}  // namespace

int OverlayColumn(int x, int columns) {
  return std::clamp(x * columns / kSurfaceWidth, 0, columns - 1);
}

int OverlayRow(int y, int rows) { return std::clamp(y * rows / kSurfaceHeight, 0, rows - 1); }

std::vector<OverlayCell> SymbolOverlay(const std::vector<SurfaceMark>& marks,
                                       const std::vector<SurfaceGlyph>& glyphs, int columns,
                                       int rows) {
  std::vector<OverlayCell> out;
  if (columns <= 0 || rows <= 0) return out;
  // One mark per cell, the most important one.
  std::map<std::pair<int, int>, SurfaceMarkKind> cells;
  for (const SurfaceMark& mark : marks) {
    if (mark.at.x < 0 || mark.at.y < 0 || mark.at.x >= kSurfaceWidth || mark.at.y >= kSurfaceHeight)
      continue;
    const std::pair<int, int> cell{OverlayRow(mark.at.y, rows), OverlayColumn(mark.at.x, columns)};
    const auto found = cells.find(cell);
    if (found == cells.end() || found->second < mark.kind) cells[cell] = mark.kind;
  }
  for (const auto& [cell, kind] : cells) {
    const MarkStyle style = StyleOf(kind);
    out.push_back({cell.second,
                   cell.first,
                   {style.symbol, style.foreground, std::max(style.background, 0)},
                   style.background < 0});
  }

  std::vector<SurfaceGlyph> map, left, right;
  for (const SurfaceGlyph& g : glyphs) {
    if (g.y < kPanelTop)
      map.push_back(g);
    else
      (g.x < kPanelSplit ? left : right).push_back(g);
  }
  const int split = OverlayColumn(kPanelSplit, columns);
  LayOutZone(LinesOf(map), 0, columns, columns, rows, false, out);
  LayOutZone(LinesOf(left), 0, split, columns, rows, true, out);
  LayOutZone(LinesOf(right), split, columns, columns, rows, true, out);
  return out;
}

void ApplySymbolOverlay(std::vector<SymbolCell>& cells, int columns, int rows,
                        const std::vector<OverlayCell>& overlay) {
  if (cells.size() != static_cast<std::size_t>(columns * rows)) return;
  for (const OverlayCell& o : overlay) {
    if (o.column < 0 || o.column >= columns || o.row < 0 || o.row >= rows) continue;
    SymbolCell& cell = cells[static_cast<std::size_t>(o.row * columns + o.column)];
    SymbolCell laid = o.cell;
    // The colour the converted cell mostly shows: a full block shows its
    // foreground, anything else mostly its background.
    if (o.keepBackground)
      laid.background = cell.symbol == U'\u2588' ? cell.foreground : cell.background;
    if (o.keepBackground && laid.background == laid.foreground)
      laid.foreground = laid.foreground ^ 8;
    cell = laid;
  }
}

}  // namespace satwatch
