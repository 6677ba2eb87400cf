#pragma once
// The 640 x 480 graphics surface of the map: an indexed framebuffer of the 16 PC
// colours, drawn by our own rasteriser with exact pixels (no antialiasing) and
// the 8 x 8 code page 437 font. Everything outside the surface is clipped.
//
// Coordinates are pixels, x to the right from 0, y downwards from 0. Ranges
// given by two corners are inclusive and may come in either order. Angles of
// the pie slice are degrees counter-clockwise from the positive x axis, as a
// person looking at the screen sees them.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace satwatch {

inline constexpr int kSurfaceWidth = 640;
inline constexpr int kSurfaceHeight = 480;

enum class LineStyle { kSolid, kDotted };

// Eight rows of eight pixels, top row first, the leftmost pixel in the high
// bit; the pattern repeats aligned to the surface (pixel x, y takes bit
// 7 - x % 8 of row y % 8). Set bits take the fill colour, clear bits colour 0.
using FillPattern = std::array<std::uint8_t, 8>;
inline constexpr FillPattern kSolidPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct SurfacePoint {
  int x = 0, y = 0;
  bool operator==(const SurfacePoint&) const = default;
};

// A captured rectangle of pixels, row by row.
struct SurfaceImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// A character cell the text operations wrote, kept for displays that show
// the surface coarser than its 8 x 8 font: where its corner stands, the
// character and its colours (the background is the colour most of the
// cell's other pixels have).
struct SurfaceGlyph {
  int x = 0, y = 0;
  char ch = ' ';
  std::uint8_t foreground = 15, background = 0;
  bool operator==(const SurfaceGlyph&) const = default;
};

// What a picture means at a point, for displays too coarse to show its
// pixels: the drawing code names its marks, lowest priority first.
enum class SurfaceMarkKind : std::uint8_t {
  kTerminator,
  kTrackBelow,  // a track dot while the satellite was below the horizon
  kTrack,
  kFootprint,
  kSite,
  kSun,
  kSatellite,
};

struct SurfaceMark {
  SurfacePoint at;
  SurfaceMarkKind kind = SurfaceMarkKind::kTrack;
  bool operator==(const SurfaceMark&) const = default;
};

class GraphicsSurface {
 public:
  GraphicsSurface() { Clear(); }

  static constexpr int MaxX() { return kSurfaceWidth - 1; }
  static constexpr int MaxY() { return kSurfaceHeight - 1; }

  // All pixels colour 0 and the current position at (0, 0); colours, styles
  // and the fill pattern stay as they are.
  void Clear();

  void SetColour(int colour) { colour_ = static_cast<std::uint8_t>(colour & 15); }
  int Colour() const { return colour_; }
  void SetLineStyle(LineStyle style) { lineStyle_ = style; }
  LineStyle GetLineStyle() const { return lineStyle_; }
  void SetFillColour(int colour);  // solid pattern
  void SetFillPattern(const FillPattern& pattern, int colour);
  const FillPattern& GetFillPattern() const { return fillPattern_; }
  int FillColour() const { return fillColour_; }

  // The current position, used by LineTo, MoveRel and OutText.
  void MoveTo(int x, int y) { position_ = {x, y}; }
  void MoveRel(int dx, int dy) { position_ = {position_.x + dx, position_.y + dy}; }
  SurfacePoint Position() const { return position_; }
  void LineTo(int x, int y);  // draws and moves the current position there

  // Both ends included; the dotted style sets two pixels and leaves two, from
  // the first end onwards.
  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);  // outline in the line style
  void Bar(int x1, int y1, int x2, int y2);        // filled, no outline
  // The midpoint circle in the drawing colour (always solid).
  void Circle(int x, int y, int radius);
  // The sector from startAngle to endAngle (degrees, counter-clockwise)
  // filled with the fill pattern, outlined in the drawing colour: the arc
  // and, unless it is a whole circle, the two radii.
  void PieSlice(int x, int y, int startAngle, int endAngle, int radius);
  // The polygon closed from the last point back to the first, filled by the
  // even-odd rule at pixel centres, then outlined in the drawing colour and
  // line style.
  void FillPolygon(const std::vector<SurfacePoint>& points);

  // Code page 437 text in the 8 x 8 font, set bits in the drawing colour, the
  // rest left as it was. OutText starts at the current position and moves it
  // 8 pixels to the right per character.
  void OutTextXY(int x, int y, std::string_view text);
  void OutText(std::string_view text);

  // Outside the surface GetPixel gives 0 and PutPixel does nothing.
  int GetPixel(int x, int y) const;
  void PutPixel(int x, int y, int colour);

  // The bytes a capture of the rectangle takes (a small header and one byte
  // per pixel), for callers that check the memory budget first.
  static std::size_t ImageSize(int x1, int y1, int x2, int y2);
  // The rectangle's pixels; parts outside the surface read as colour 0.
  SurfaceImage GetImage(int x1, int y1, int x2, int y2) const;
  // Every pixel of the image exclusive-or onto the surface with its top left
  // corner at (x, y): putting it twice restores the picture.
  void PutImageXor(int x, int y, const SurfaceImage& image);

  // The character cells written and not since covered by a bar or a newer
  // character at the same corner, nor wiped by Clear.
  const std::vector<SurfaceGlyph>& Glyphs() const { return glyphs_; }
  // The marks the picture shows; Clear forgets them. A change counts as a
  // change of the picture.
  void SetMarks(std::vector<SurfaceMark> marks);
  const std::vector<SurfaceMark>& Marks() const { return marks_; }

  // Read-back: row by row, one colour index per pixel.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Bumped on every change to a pixel, so displays can tell when to send.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Plot(int x, int y, int colour);
  void FillSpan(int y, int x1, int x2);  // fill pattern over x1..x2 of row y
  void LineWithPattern(int x1, int y1, int x2, int y2, std::uint16_t pattern);

  void KeepGlyph(int x, int y, char ch);

  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kSurfaceWidth * kSurfaceHeight);
  std::vector<SurfaceGlyph> glyphs_;
  std::vector<SurfaceMark> marks_;
  std::uint8_t colour_ = 15;
  LineStyle lineStyle_ = LineStyle::kSolid;
  FillPattern fillPattern_ = kSolidPattern;
  std::uint8_t fillColour_ = 15;
  SurfacePoint position_;
  std::uint64_t generation_ = 0;
};

// The 16 colours as red, green, blue (the standard VGA palette).
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
extern const std::array<Rgb, 16> kVgaPalette;

// The 8 x 8 font: 256 glyphs of 8 rows, top row first, the leftmost pixel in
// the high bit (generated from data/font/cp437-8x8.bin at build time).
extern const std::array<std::uint8_t, 256 * 8> kFont8x8;

}  // namespace satwatch
