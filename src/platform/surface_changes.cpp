/*
 * Finds which parts of a picture changed and which terminal cells show them. ChangedBlocks
 * compares two one-byte-per-pixel surfaces row by row, then block by block only in rows that
 * differ, joining neighbouring changed blocks into rectangles. CellsShowing scales each rectangle
 * through the pane layout into display pixels, marks the cells they fall in, and reads the marks
 * back as one-row runs.
 */
#include "platform/surface_changes.h"

#include <algorithm>
#include <cstring>

namespace satwatch {
namespace {

constexpr int kBlockColumns = kSurfaceWidth / kChangeBlock;
constexpr int kBlockRows = kSurfaceHeight / kChangeBlock;

// The first display pixel (0 .. size) of a picture `size` pixels long that
// shows surface pixel `at` or a later one of a surface `length` long: the
// picture samples surface pixel d * length / size for display pixel d.
int FirstShowing(int at, int length, int size) {
  // Rounds up: for at 9, length 640 and size 320, (2880 + 639) / 640 = 5, since display pixel 5
  // samples surface pixel 10 and pixel 4 samples 8.
  return static_cast<int>((static_cast<long>(at) * size + length - 1) / length);
}

}  // namespace

std::optional<std::vector<SurfaceRect>> ChangedBlocks(const std::vector<std::uint8_t>& before,
                                                      const std::vector<std::uint8_t>& after,
                                                      int limit) {
  const auto size = static_cast<std::size_t>(kSurfaceWidth * kSurfaceHeight);
  // Surfaces of any other size give nullopt, the same answer as too many changes.
  if (before.size() != size || after.size() != size) return std::nullopt;
  std::vector<SurfaceRect> runs;
  int count = 0;
  bool changed[kBlockColumns];
  for (int blockRow = 0; blockRow < kBlockRows; ++blockRow) {
    std::fill(std::begin(changed), std::end(changed), false);
    bool any = false;
    for (int y = blockRow * kChangeBlock; y < (blockRow + 1) * kChangeBlock; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kSurfaceWidth;
      // An unchanged pixel row skips the block compares, and a block already found changed in this
      // block row is not compared again.
      if (std::memcmp(before.data() + row, after.data() + row, kSurfaceWidth) == 0) continue;
      for (int b = 0; b < kBlockColumns; ++b) {
        if (changed[b]) continue;
        const std::size_t at = row + static_cast<std::size_t>(b * kChangeBlock);
        changed[b] = std::memcmp(before.data() + at, after.data() + at, kChangeBlock) != 0;
        any = any || changed[b];
      }
    }
    if (!any) continue;
    for (int b = 0; b < kBlockColumns;) {
      if (!changed[b]) {
        ++b;
        continue;
      }
      const int first = b;
      while (b < kBlockColumns && changed[b]) ++b;
      count += b - first;
      // count runs over all block rows and is checked after a whole run is added: with limit 5,
      // runs of 3 then 4 blocks return nullopt at the second.
      if (count > limit) return std::nullopt;
      // Blocks 2 to 4 of block row 1 give left 16, top 8, right 40, bottom 16.
      runs.push_back({first * kChangeBlock, blockRow * kChangeBlock, b * kChangeBlock,
                      (blockRow + 1) * kChangeBlock});
    }
  }
  return runs;
}

std::vector<DisplayRect> CellsShowing(const std::vector<SurfaceRect>& changed,
                                      const PanePicture& layout, int cellWidth, int cellHeight) {
  const DisplayRect& cells = layout.cells;
  const DisplayRect& pixels = layout.pixels;
  std::vector<DisplayRect> runs;
  if (cells.width <= 0 || cells.height <= 0 || pixels.width <= 0 || pixels.height <= 0 ||
      cellWidth <= 0 || cellHeight <= 0)
    return runs;
  std::vector<bool> marked(static_cast<std::size_t>(cells.width * cells.height), false);
  for (const SurfaceRect& r : changed) {
    // The display pixels that show the rectangle, then the cells they lie in.
    const int x0 = pixels.left + FirstShowing(r.left, kSurfaceWidth, pixels.width);
    // Right and bottom are excluded, so x1 and y1 are the first display pixels past the rectangle;
    // one too thin to be sampled leaves x1 == x0 and is skipped.
    const int x1 = pixels.left + FirstShowing(r.right, kSurfaceWidth, pixels.width);
    const int y0 = pixels.top + FirstShowing(r.top, kSurfaceHeight, pixels.height);
    const int y1 = pixels.top + FirstShowing(r.bottom, kSurfaceHeight, pixels.height);
    if (x1 <= x0 || y1 <= y0) continue;
    // Display pixels divided by the cell size give cells, clamped to the pane: x0 16 and x1 40
    // with cells 8 wide cover columns 2 to 4.
    const int c0 = std::max(x0 / cellWidth, cells.left);
    const int c1 = std::min((x1 - 1) / cellWidth, cells.left + cells.width - 1);
    const int r0 = std::max(y0 / cellHeight, cells.top);
    const int r1 = std::min((y1 - 1) / cellHeight, cells.top + cells.height - 1);
    for (int row = r0; row <= r1; ++row)
      for (int column = c0; column <= c1; ++column)
        marked[static_cast<std::size_t>((row - cells.top) * cells.width + column - cells.left)] =
            true;
  }
  for (int row = 0; row < cells.height; ++row) {
    for (int column = 0; column < cells.width;) {
      if (!marked[static_cast<std::size_t>(row * cells.width + column)]) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < cells.width && marked[static_cast<std::size_t>(row * cells.width + column)])
        ++column;
      runs.push_back({cells.left + first, cells.top + row, column - first, 1});
    }
  }
  return runs;
}

}  // namespace satwatch
