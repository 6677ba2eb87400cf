#include "platform/picture_layout.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

TEST(PictureLayout, WindowsScaleByTheWholeFactorThatFitsTheScreen) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {{1920, 1080, 2}, {2560, 1440, 3}, {640, 480, 1},
                        {639, 479, 1},   {1280, 959, 1},  {3840, 2160, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(WholeScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    EXPECT_EQ(WindowPicture(c.width, c.height), (DisplayRect{0, 0, 640 * c.scale, 480 * c.scale}));
  }
}

TEST(PictureLayout, PanePicturesAreWholeCellsCentredAboveTheLastRow) {
  struct Case {
    int columns, rows, cellWidth, cellHeight;
    PanePicture expected;
  };
  const Case cases[] = {
      // 800 x 580 usable pixels: scale 1, 64 x 24 cells.
      {80, 30, 10, 20, {{8, 2, 64, 24}, {80, 40, 640, 480}, 1}},
      // 2000 x 1180: scale 2 (the height limits it), 128 x 48 cells.
      {200, 60, 10, 20, {{36, 5, 128, 48}, {360, 100, 1280, 960}, 2}},
      // Cells that do not divide the picture: 72 x 27 cells of 9 x 18 hold
      // 648 x 486 pixels, the picture sits in their middle.
      {100, 40, 9, 18, {{14, 6, 72, 27}, {130, 111, 640, 480}, 1}},
      // 560 x 336: too small for the whole picture, shrunk with 4:3 kept.
      {80, 25, 7, 14, {{8, 0, 64, 24}, {56, 0, 448, 336}, 0}},
  };
  for (const Case& c : cases) {
    const PanePicture got = PanePixelPicture(c.columns, c.rows, c.cellWidth, c.cellHeight);
    EXPECT_EQ(got.cells, c.expected.cells) << c.columns << " x " << c.rows;
    EXPECT_EQ(got.pixels, c.expected.pixels) << c.columns << " x " << c.rows;
    EXPECT_EQ(got.scale, c.expected.scale) << c.columns << " x " << c.rows;
    // Never on the last row, never beyond the pane.
    EXPECT_LE(got.cells.top + got.cells.height, c.rows - 1);
    EXPECT_LE(got.cells.left + got.cells.width, c.columns);
  }
  EXPECT_EQ(PaneSymbolPicture(80, 25), (DisplayRect{7, 0, 66, 24}));
  EXPECT_EQ(PaneSymbolPicture(200, 50), (DisplayRect{33, 0, 133, 49}));
}

TEST(PointerMapping, DisplayPixelsAndCellsToSurfacePixels) {
  struct Case {
    const char* what;
    SurfacePoint got, expected;
  };
  const DisplayRect one{80, 40, 640, 480};
  const DisplayRect two{360, 100, 1280, 960};
  const DisplayRect symbols{7, 0, 66, 24};
  const Case cases[] = {
      {"scale 1, first pixel", DisplayToSurface(80, 40, one), {0, 0}},
      {"scale 1, last pixel", DisplayToSurface(719, 519, one), {639, 479}},
      {"scale 1, left of and above the picture", DisplayToSurface(79, 39, one), {0, 0}},
      {"scale 1, far beyond", DisplayToSurface(2000, 2000, one), {639, 479}},
      {"scale 2, second display pixel", DisplayToSurface(361, 101, two), {0, 0}},
      {"scale 2, third display pixel", DisplayToSurface(362, 102, two), {1, 1}},
      {"scale 2, last pixel", DisplayToSurface(1639, 1059, two), {639, 479}},
      {"window scale 3", DisplayToSurface(300, 150, {0, 0, 1920, 1440}), {100, 50}},
      {"shrunk picture", DisplayToSurface(56 + 224, 168, {56, 0, 448, 336}), {320, 240}},
      // The middle of a cell: 66 columns of about 9.7 pixels, 24 rows of 20.
      {"symbols, first cell", CellToSurface(7, 0, symbols), {4, 10}},
      {"symbols, last cell", CellToSurface(72, 23, symbols), {635, 470}},
      {"symbols, the margin beside", CellToSurface(0, 24, symbols), {0, 479}},
      {"text screen", CellToTextPixel(10, 5, 0, 0), {80, 40}},
      {"text screen centred", CellToTextPixel(10, 5, 10, 2), {0, 24}},
      {"text screen, left of it", CellToTextPixel(3, 1, 10, 2), {-56, -8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.x, c.expected.x) << c.what;
    EXPECT_EQ(c.got.y, c.expected.y) << c.what;
  }
}

}  // namespace
}  // namespace satwatch
