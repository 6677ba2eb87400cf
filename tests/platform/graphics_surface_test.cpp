/*
 * Tests GraphicsSurface, a surface 640 pixels wide holding a colour number per pixel, which line,
 * shape, fill, image and text calls write and GetPixel or Pixels read back. Picture turns a
 * rectangle into rows of hex digits, so expected drawings can be written as text. The line tests
 * compare clipped lines with WalkedLine, which walks the whole line, over edge cases, corner
 * cases, far-off ends and many random lines. Other tests cover the dotted style, the current
 * position, fill patterns, circles, pie slices, concave polygons, exclusive-or images, the font
 * and clipping.
 */
#include "platform/graphics_surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/walked_line.h"

namespace satwatch {
namespace {

// The pixels of a rectangle as rows of hex digits, '.' for colour 0.
std::string Picture(const GraphicsSurface& s, int x1, int y1, int x2, int y2) {
  std::string out;
  // Both corners are included, and each row ends with a newline; colours 1 to 15 show as their hex
  // digit.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int p = s.GetPixel(x, y);
      out += p == 0 ? '.' : "0123456789ABCDEF"[p];
    }
    out += '\n';
  }
  return out;
}

int CountNonZero(const GraphicsSurface& s) {
  int n = 0;
  // Adding the bool counts 1 for each pixel whose colour is not 0.
  for (auto p : s.Pixels()) n += p != 0;
  return n;
}

TEST(GraphicsSurface, LinesIncludeBothEndsInEveryDirection) {
  struct Case {
    int x1, y1, x2, y2;
    const char* picture;  // the 8 x 4 box at (10, 10)
  };
  // No colour is set, so Line draws in 15 (F). The diagonal sets two pixels per row, because 8
  // columns span 4 rows. Swapping the ends gives the same pixels, and a line from a point to
  // itself sets only that pixel.
  const Case cases[] = {
      {10, 10, 17, 13, "FF......\n..FF....\n....FF..\n......FF\n"},
      {17, 13, 10, 10, "FF......\n..FF....\n....FF..\n......FF\n"},
      {10, 12, 17, 12, "........\n........\nFFFFFFFF\n........\n"},
      {13, 13, 13, 10, "...F....\n...F....\n...F....\n...F....\n"},
      {12, 11, 12, 11, "........\n..F.....\n........\n........\n"},
  };
  for (const Case& c : cases) {
    GraphicsSurface s;
    s.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(s, 10, 10, 17, 13), c.picture)
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

struct LineCase {
  int x1, y1, x2, y2;
};

// Draws each line both ways round, solid and dotted, on its own and walked
// whole: the surfaces must match pixel for pixel. Each line is taken away
// again the same way (colour 0), so two surfaces serve all lines.
void ExpectCutLinesMatchTheWalk(const std::vector<LineCase>& lines) {
  GraphicsSurface cut, walked;
  for (const LineCase& c : lines) {
    for (const bool reversed : {false, true}) {
      for (const bool dotted : {false, true}) {
        // Swapping the ends checks that both drawings agree whichever end comes first, which
        // matters for the dotted pattern, counted from the first end.
        const LineCase l = reversed ? LineCase{c.x2, c.y2, c.x1, c.y1} : c;
        cut.SetLineStyle(dotted ? LineStyle::kDotted : LineStyle::kSolid);
        // Drawing in 15 and then again in 0 clears exactly the pixels just set, so both surfaces
        // are blank again before the next line, and a mismatch in either pass is caught right
        // after it.
        for (const int colour : {15, 0}) {
          cut.SetColour(colour);
          walked.SetColour(colour);
          cut.Line(l.x1, l.y1, l.x2, l.y2);
          WalkedLine(walked, l.x1, l.y1, l.x2, l.y2, dotted);
          ASSERT_TRUE(cut.Pixels() == walked.Pixels())
              << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")"
              << (dotted ? " dotted" : " solid");
        }
      }
    }
  }
}

TEST(GraphicsSurface, LinesCutToTheSurfaceDrawWhatTheWholeWalkDraws) {
  // Ends reach 65000 pixels off the surface, so the cut line must land on exactly the pixels that
  // a walk from the far end reaches.
  ExpectCutLinesMatchTheWalk({
      // Across one edge: left, right, top, bottom, shallow and steep.
      {-50, 100, 100, 130},
      {600, 50, 700, 90},
      {300, -40, 320, 60},
      {200, 450, 260, 560},
      {-3, 10, 5, 300},
      {-7, 479, 630, 481},
      {639, -1, 0, 0},
      // Through or past the corners.
      {-20, -20, 20, 20},
      {630, 470, 650, 490},
      {-10, 489, 10, 469},
      {649, -9, 629, 11},
      {-2, 1, 1, -2},
      {-1, 1, 1, -1},
      {-3, 0, 0, -3},
      {641, 478, 637, 482},
      // Across the whole surface, ends far off: the hostile horizon profile.
      {-65000, 10, 65000, 400},
      {-32768, -32768, 32767, 32767},
      {32767, -32768, -32768, 32767},
      {-40000, 240, 700, 241},
      {320, -32768, 330, 32767},
      {-32768, 100, 32767, 101},
      {9, 430, -32768, -32768},
      {-32768, 32767, 611, 430},
      // Entirely outside.
      {-100, -100, -1, 479},
      {641, 0, 700, 50},
      {0, 480, 639, 480},
      {-65000, -5, 65000, -1},
      {-5, 3, 3, -5},
      {-32768, -32768, -32768, 32767},
      {32767, 32767, -32768, 32767},
      {-65000, 200, -640, 201},
      // A point, on and off the surface.
      {5, 5, 5, 5},
      {-5, 5, -5, 5},
  });
}

TEST(GraphicsSurface, CutLinesMatchTheWalkForManyLinesAroundTheSurface) {
  // The fixed seed gives the same 1540 lines on every run; the ranges reach well past each edge,
  // and the 40 far lines go beyond 16-bit coordinates.
  std::mt19937 random(17);
  std::uniform_int_distribution<int> xs(-1500, 2100), ys(-1500, 1900), far(-70000, 70000);
  std::vector<LineCase> lines;
  for (int i = 0; i < 1500; ++i) lines.push_back({xs(random), ys(random), xs(random), ys(random)});
  for (int i = 0; i < 40; ++i)
    lines.push_back({far(random), far(random), far(random), far(random)});
  ExpectCutLinesMatchTheWalk(lines);
}

TEST(GraphicsSurface, DottedLinesSetTwoAndLeaveTwoFromTheFirstEnd) {
  GraphicsSurface s;
  s.SetColour(1);
  s.SetLineStyle(LineStyle::kDotted);
  // Left to right sets x 0 and 1, skips 2 and 3, then sets 4 and 5, and so on. The right-to-left
  // line starts counting at x 9 and gives the same row, because ten pixels split evenly. The
  // vertical line sets y 4 and 5, skips 6 and 7, and sets 8 and 9.
  s.Line(0, 0, 9, 0);
  s.Line(9, 2, 0, 2);
  s.Line(0, 4, 0, 9);
  EXPECT_EQ(Picture(s, 0, 0, 9, 4), "11..11..11\n..........\n11..11..11\n..........\n1.........\n");
  EXPECT_EQ(Picture(s, 0, 5, 0, 9), "1\n.\n.\n1\n1\n");
  s.SetLineStyle(LineStyle::kSolid);
  // Back in solid style, a line across the gaps fills all of them.
  s.Line(0, 6, 3, 6);
  EXPECT_EQ(Picture(s, 0, 6, 3, 6), "1111\n");
}

TEST(GraphicsSurface, CurrentPositionMovesWithLineToMoveRelAndText) {
  GraphicsSurface s;
  s.SetColour(2);
  s.MoveTo(1, 1);
  // LineTo draws from the current position and leaves it at the line's end; MoveRel adds to that
  // position.
  s.LineTo(4, 1);
  s.MoveRel(0, 2);
  s.LineTo(1, 3);
  EXPECT_EQ(Picture(s, 0, 0, 5, 3), "......\n.2222.\n......\n.2222.\n");
  EXPECT_EQ(s.Position(), (SurfacePoint{1, 3}));
  s.OutText("ab");
  // Each character moves the position 8 pixels right: two characters take x from 1 to 17.
  EXPECT_EQ(s.Position(), (SurfacePoint{17, 3}));
}

TEST(GraphicsSurface, RectangleAndBar) {
  GraphicsSurface s;
  s.SetColour(4);
  // Corners given as (4,3) and (1,1) still give the outline from x 1 to 4 and y 1 to 3, in the
  // drawing colour; Bar fills with the fill colour and draws no outline.
  s.Rectangle(4, 3, 1, 1);
  s.SetFillColour(6);
  s.Bar(7, 1, 9, 2);
  EXPECT_EQ(Picture(s, 0, 0, 10, 4),
            "...........\n"
            ".4444..666.\n"
            ".4..4..666.\n"
            ".4444......\n"
            "...........\n");
}

TEST(GraphicsSurface, UserFillPatternIsAlignedToTheSurfaceAndClearBitsTakeColour0) {
  GraphicsSurface s;
  s.SetFillColour(9);
  s.Bar(0, 0, 11, 1);
  // Row 0 uses 0xAA, with the highest bit for x 0. Because the pattern is aligned to the surface,
  // the bar's first column, x 3, takes bit 4, which is clear. So x 4, 6, 8 and 10 get colour 12,
  // and x 3, 5, 7 and 9 get 0 rather than staying 9. Row 1 uses 0x55 and gives the reverse, and
  // pixels outside the bar keep 9.
  s.SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 12);
  s.Bar(3, 0, 10, 1);
  EXPECT_EQ(Picture(s, 0, 0, 11, 1), "999.C.C.C.C9\n999C.C.C.C.9\n");
  EXPECT_EQ(s.FillColour(), 12);
  // The pattern and its colour are kept as they were set and can be read back.
  EXPECT_EQ(s.GetFillPattern()[1], 0x55);
}

TEST(GraphicsSurface, CircleOfRadiusOneIsFourPixelsAroundAnUntouchedCentre) {
  GraphicsSurface s;
  s.PutPixel(5, 5, 14);
  s.SetColour(12);
  // The centre (5,5) keeps the 14 drawn before; only its four neighbours take 12. Surface t sets
  // no colour, so its circle is drawn in 15.
  s.Circle(5, 5, 1);
  EXPECT_EQ(Picture(s, 3, 3, 7, 7), ".....\n..C..\n.CEC.\n..C..\n.....\n");
  GraphicsSurface t;
  t.Circle(5, 5, 3);
  EXPECT_EQ(Picture(t, 1, 1, 9, 9),
            ".........\n"
            "...FFF...\n"
            "..F...F..\n"
            ".F.....F.\n"
            ".F.....F.\n"
            ".F.....F.\n"
            "..F...F..\n"
            "...FFF...\n"
            ".........\n");
}

TEST(GraphicsSurface, PieSliceFillsItsSectorInsideItsOutline) {
  GraphicsSurface whole;
  whole.SetColour(15);
  whole.SetFillColour(1);
  // The outline is in the drawing colour 15 and the inside in fill colour 1. Angles run
  // counter-clockwise from east, and since y grows downward the 0 to 90 quarter is the upper
  // right. Both radii are drawn: along y 7 from the centre to x 16, and along x 12 up to y 3.
  whole.PieSlice(12, 7, 0, 360, 4);
  EXPECT_EQ(Picture(whole, 7, 2, 17, 12),
            "...........\n"
            "....FFF....\n"
            "..FF111FF..\n"
            "..F11111F..\n"
            ".F1111111F.\n"
            ".F1111111F.\n"
            ".F1111111F.\n"
            "..F11111F..\n"
            "..FF111FF..\n"
            "....FFF....\n"
            "...........\n");

  // The quarter from east to north: the upper right part, with both radii.
  GraphicsSurface quarter;
  quarter.SetColour(15);
  quarter.SetFillColour(1);
  quarter.PieSlice(12, 7, 0, 90, 4);
  EXPECT_EQ(Picture(quarter, 7, 2, 17, 12),
            "...........\n"
            ".....FF....\n"
            ".....F1FF..\n"
            ".....F11F..\n"
            ".....F111F.\n"
            ".....FFFFF.\n"
            "...........\n"
            "...........\n"
            "...........\n"
            "...........\n"
            "...........\n");
}

TEST(GraphicsSurface, ConcavePolygonKeepsItsNotchEmpty) {
  GraphicsSurface s;
  s.SetColour(2);
  s.SetFillColour(10);
  // A U: the notch between x 4 and 6 reaches down to y 5.
  s.FillPolygon({{1, 1}, {3, 1}, {3, 5}, {7, 5}, {7, 1}, {9, 1}, {9, 8}, {1, 8}});
  EXPECT_EQ(Picture(s, 0, 0, 10, 9),
            "...........\n"
            ".222...222.\n"
            ".2A2...2A2.\n"
            ".2A2...2A2.\n"
            ".2A2...2A2.\n"
            ".2A22222A2.\n"
            ".2AAAAAAA2.\n"
            ".2AAAAAAA2.\n"
            ".222222222.\n"
            "...........\n");
}

TEST(GraphicsSurface, PutImageWithExclusiveOrTwiceRestoresThePicture) {
  GraphicsSurface s;
  s.SetFillColour(9);
  s.Bar(0, 0, 30, 30);
  s.SetColour(2);
  s.Line(2, 2, 8, 8);
  s.Line(8, 2, 2, 8);
  s.PutPixel(5, 5, 0);
  // GetImage includes both corners, so 0 to 10 gives 11 by 11. ImageSize counts those 121 pixels
  // plus four more bytes.
  const SurfaceImage image = s.GetImage(0, 0, 10, 10);
  EXPECT_EQ(image.width, 11);
  EXPECT_EQ(image.height, 11);
  EXPECT_EQ(GraphicsSurface::ImageSize(0, 0, 10, 10), 4u + 121u);

  s.SetColour(14);
  s.Circle(20, 20, 6);
  const std::vector<std::uint8_t> before = s.Pixels();
  s.PutImageXor(15, 15, image);
  // Image pixel (0,0) is the bar's 9, and exclusive-or with the 9 beneath it gives 0; image pixel
  // (2,2) lies on the drawn line, so it gives 2 ^ 9.
  EXPECT_EQ(s.GetPixel(15, 15), 9 ^ 9);
  EXPECT_EQ(s.GetPixel(17, 17), 9 ^ 2);
  EXPECT_NE(s.Pixels(), before);
  s.PutImageXor(15, 15, image);
  EXPECT_EQ(s.Pixels(), before);
  // Partly outside: the part inside changes and comes back.
  s.PutImageXor(635, -4, image);
  s.PutImageXor(635, -4, image);
  EXPECT_EQ(s.Pixels(), before);
}

TEST(GraphicsSurface, FontDrawsTheDegreeSignAndBoxLinesOverTheBackground) {
  GraphicsSurface s;
  s.SetFillColour(7);
  s.Bar(0, 0, 40, 8);
  s.SetColour(15);
  // Each glyph is 8 columns wide and drawn in colour 15, and the background 7 shows through
  // wherever the glyph has no pixel.
  s.OutTextXY(0, 0, "\xF8\xC4\xB3\xDA");
  EXPECT_EQ(Picture(s, 0, 0, 31, 7),
            "77FFF77777777777777FF77777777777\n"
            "7FF7FF7777777777777FF77777777777\n"
            "7FF7FF7777777777777FF77777777777\n"
            "77FFF77777777777777FF77777777777\n"
            "77777777FFFFFFFF777FF777777FFFFF\n"
            "7777777777777777777FF777777FF777\n"
            "7777777777777777777FF777777FF777\n"
            "7777777777777777777FF777777FF777\n");
}

TEST(GraphicsSurface, DrawingOutsideIsClipped) {
  GraphicsSurface s;
  s.SetColour(3);
  s.Line(-5, 0, 4, 0);
  s.Line(639, 470, 645, 470);
  s.Circle(0, 479, 1);
  s.SetFillColour(5);
  s.Bar(636, -3, 700, 1);
  s.OutTextXY(-4, 100, "\xDB");  // full block: only its right half shows
  s.FillPolygon({{-100, 200}, {5, 200}, {5, 202}, {-100, 202}});
  // Ends two billion pixels away still give a full row of 640 pixels at y 300.
  s.Line(-2000000000, 300, 2000000000, 300);  // ends far away: cut, not walked
  s.PutPixel(640, 0, 3);
  s.PutPixel(0, -1, 3);
  EXPECT_EQ(Picture(s, 0, 0, 4, 0), "33333\n");
  EXPECT_EQ(s.GetPixel(639, 470), 3);
  EXPECT_EQ(Picture(s, 0, 478, 1, 479), "3.\n.3\n");
  EXPECT_EQ(Picture(s, 635, 0, 639, 2), ".5555\n.5555\n.....\n");
  EXPECT_EQ(Picture(s, 0, 100, 4, 100), "3333.\n");
  EXPECT_EQ(Picture(s, 0, 200, 6, 202), "333333.\n555553.\n333333.\n");
  EXPECT_EQ(s.GetPixel(0, 300), 3);
  EXPECT_EQ(s.GetPixel(639, 300), 3);
  EXPECT_EQ(s.GetPixel(0, 0), 3);
  EXPECT_EQ(s.GetPixel(700, 0), 0);
  // The count is 5 for the line at y 0 (x 0 to 4), 1 at (639,470), 2 for the circle's points
  // inside the corner, 8 for the bar's 4 by 2 corner, 32 for the block's right half (4 columns by
  // 8 rows), 18 for the polygon's 6 by 3 part, and 640 for the long line; the two PutPixel calls
  // off the edge add nothing.
  EXPECT_EQ(CountNonZero(s), 5 + 1 + 2 + 8 + 32 + 18 + 640);
}

}  // namespace
}  // namespace satwatch
