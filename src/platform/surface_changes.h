#pragma once
// Where a picture changed, for displays that can redraw part of what they
// show: the changed 8 x 8 blocks of the surface, and the terminal cells that
// show them. Pure: pixels and layouts come in as data.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture_layout.h"

namespace satwatch {

// A rectangle of surface pixels, right and bottom excluded.
struct SurfaceRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SurfaceRect&) const = default;
};

inline constexpr int kChangeBlock = 8;

// The 8 x 8 blocks in which two 640 x 480 surfaces differ, joined into runs
// along each row of blocks; nullopt when more than `limit` blocks differ
// (the comparison stops there).
std::optional<std::vector<SurfaceRect>> ChangedBlocks(const std::vector<std::uint8_t>& before,
                                                      const std::vector<std::uint8_t>& after,
                                                      int limit);

// The pane cells (see PanePixelPicture) that show any pixel of `changed`,
// as runs along each row of cells, each cell once.
std::vector<DisplayRect> CellsShowing(const std::vector<SurfaceRect>& changed,
                                      const PanePicture& layout, int cellWidth, int cellHeight);

}  // namespace satwatch
