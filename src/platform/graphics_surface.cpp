#include "platform/graphics_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace satwatch {
namespace {

constexpr std::uint16_t kSolidLine = 0xFFFF;
constexpr std::uint16_t kDottedLine = 0xCCCC;  // two pixels set, two left, ...

// Wide enough for the products of two coordinate differences.
using Wide = __int128;

Wide FloorDiv(Wide n, Wide d) {  // d > 0
  const Wide q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
Wide CeilDiv(Wide n, Wide d) { return -FloorDiv(-n, d); }

// The offsets t in [0, length] for which start + sign * t lies in [0, limit].
struct OffsetRange {
  long long first, last;  // empty when first > last
};
OffsetRange OnSurface(long long start, int sign, long long limit, long long length) {
  long long first = sign > 0 ? -start : start - limit;
  long long last = sign > 0 ? limit - start : start;
  return {std::max(first, 0LL), std::min(last, length)};
}

double NormalisedDegrees(double angle) {
  angle = std::fmod(angle, 360.0);
  return angle < 0.0 ? angle + 360.0 : angle;
}

// Whether the direction (dx, dy) in surface pixels lies in the sector from
// start counter-clockwise to start + span degrees.
bool InSector(int dx, int dy, double start, double span) {
  if (span >= 360.0) return true;
  if (dx == 0 && dy == 0) return true;
  const double angle = std::atan2(-static_cast<double>(dy), dx) * 180.0 / std::numbers::pi;
  return NormalisedDegrees(angle - start) <= span;
}

// The midpoint circle of `radius` about the origin: visit(dx, dy) for each of
// its pixels, eight octants per step (a pixel where two octants meet may come
// twice).
template <typename Visit>
void ForEachCirclePixel(int radius, Visit visit) {
  int x = 0, y = radius, d = 1 - radius;
  while (x <= y) {
    const int px[8] = {x, -x, x, -x, y, -y, y, -y};
    const int py[8] = {y, y, -y, -y, x, x, -x, -x};
    for (int i = 0; i < 8; ++i) visit(px[i], py[i]);
    ++x;
    if (d < 0) {
      d += 2 * x + 1;
    } else {
      --y;
      d += 2 * (x - y) + 1;
    }
  }
}

}  // namespace

void GraphicsSurface::Clear() {
  if (std::any_of(pixels_.begin(), pixels_.end(), [](std::uint8_t p) { return p != 0; })) {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    ++generation_;
  }
  glyphs_.clear();
  marks_.clear();
  position_ = {0, 0};
}

void GraphicsSurface::SetMarks(std::vector<SurfaceMark> marks) {
  if (marks == marks_) return;
  marks_ = std::move(marks);
  ++generation_;
}

void GraphicsSurface::KeepGlyph(int x, int y, char ch) {
  std::erase_if(glyphs_, [x, y](const SurfaceGlyph& g) { return g.x == x && g.y == y; });
  std::array<int, 16> counts{};
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      const int colour = GetPixel(x + column, y + row);
      if (colour != colour_) ++counts[static_cast<std::size_t>(colour)];
    }
  const auto most = std::max_element(counts.begin(), counts.end());
  const auto background =
      static_cast<std::uint8_t>(*most == 0 ? (colour_ == 0 ? 15 : 0) : most - counts.begin());
  glyphs_.push_back({x, y, ch, colour_, background});
}

void GraphicsSurface::SetFillColour(int colour) { SetFillPattern(kSolidPattern, colour); }

void GraphicsSurface::SetFillPattern(const FillPattern& pattern, int colour) {
  fillPattern_ = pattern;
  fillColour_ = static_cast<std::uint8_t>(colour & 15);
}

void GraphicsSurface::Plot(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kSurfaceWidth || y >= kSurfaceHeight) return;
  std::uint8_t& pixel = pixels_[static_cast<std::size_t>(y) * kSurfaceWidth + x];
  const auto value = static_cast<std::uint8_t>(colour & 15);
  if (pixel != value) {
    pixel = value;
    ++generation_;
  }
}

int GraphicsSurface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kSurfaceWidth || y >= kSurfaceHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kSurfaceWidth + x];
}

void GraphicsSurface::PutPixel(int x, int y, int colour) { Plot(x, y, colour); }

// The line steps one pixel along its major axis at a time (x when it is at
// least as wide as it is high) and one along the minor axis where the error
// term says so: after t steps the minor offset is
//   floor((2 * minor * t + major) / (2 * major)),
// the pixels of the classic error-term walk exactly. That closed form finds
// the steps that lie on the surface, so a line whose ends are far outside is
// cut before it is walked and draws the same pixels, in the same dot pattern,
// as walking it whole would.
void GraphicsSurface::LineWithPattern(int x1, int y1, int x2, int y2, std::uint16_t pattern) {
  const long long width = std::llabs(static_cast<long long>(x2) - x1);
  const long long height = std::llabs(static_cast<long long>(y2) - y1);
  const bool xMajor = width >= height;
  const long long major = xMajor ? width : height, minor = xMajor ? height : width;
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const int majorSign = xMajor ? sx : sy, minorSign = xMajor ? sy : sx;
  const long long majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const long long majorLimit = (xMajor ? kSurfaceWidth : kSurfaceHeight) - 1;
  const long long minorLimit = (xMajor ? kSurfaceHeight : kSurfaceWidth) - 1;

  OffsetRange steps = OnSurface(majorStart, majorSign, majorLimit, major);
  const OffsetRange across = OnSurface(minorStart, minorSign, minorLimit, minor);
  if (steps.first > steps.last || across.first > across.last) return;
  if (minor > 0) {
    // The first step whose minor offset reaches across.first, and the last
    // whose offset is still at most across.last.
    const Wide twiceMajor = Wide{2} * major, twiceMinor = Wide{2} * minor;
    steps.first =
        std::max(steps.first,
                 static_cast<long long>(CeilDiv(twiceMajor * across.first - major, twiceMinor)));
    steps.last =
        std::min(steps.last,
                 static_cast<long long>(CeilDiv(twiceMajor * across.last + major, twiceMinor)) - 1);
    if (steps.first > steps.last) return;
  }

  // The walk from the first step on the surface: the minor offset and the
  // remainder of its numerator.
  const long long twiceMajor = 2 * major, twiceMinor = 2 * minor;
  long long offset = 0, remainder = 0;
  if (major > 0) {
    const Wide numerator = Wide{twiceMinor} * steps.first + major;
    offset = static_cast<long long>(numerator / twiceMajor);
    remainder = static_cast<long long>(numerator % twiceMajor);
  }
  for (long long t = steps.first; t <= steps.last; ++t) {
    if (pattern & (0x8000u >> (t % 16))) {
      const long long along = majorStart + majorSign * t, side = minorStart + minorSign * offset;
      Plot(static_cast<int>(xMajor ? along : side), static_cast<int>(xMajor ? side : along),
           colour_);
    }
    remainder += twiceMinor;
    if (remainder >= twiceMajor) {
      remainder -= twiceMajor;
      ++offset;
    }
  }
}

void GraphicsSurface::Line(int x1, int y1, int x2, int y2) {
  LineWithPattern(x1, y1, x2, y2, lineStyle_ == LineStyle::kDotted ? kDottedLine : kSolidLine);
}

void GraphicsSurface::LineTo(int x, int y) {
  Line(position_.x, position_.y, x, y);
  position_ = {x, y};
}

void GraphicsSurface::Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void GraphicsSurface::FillSpan(int y, int x1, int x2) {
  if (y < 0 || y >= kSurfaceHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kSurfaceWidth - 1);
  const std::uint8_t row = fillPattern_[static_cast<std::size_t>(y % 8)];
  for (int x = x1; x <= x2; ++x) Plot(x, y, (row & (0x80u >> (x % 8))) ? fillColour_ : 0);
}

void GraphicsSurface::Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, kSurfaceHeight - 1); ++y) FillSpan(y, x1, x2);
  // A character whose middle the bar covers is gone.
  std::erase_if(glyphs_, [&](const SurfaceGlyph& g) {
    return g.x + 4 >= x1 && g.x + 4 <= x2 && g.y + 4 >= y1 && g.y + 4 <= y2;
  });
}

void GraphicsSurface::Circle(int cx, int cy, int radius) {
  if (radius < 0) return;
  ForEachCirclePixel(radius, [&](int dx, int dy) { Plot(cx + dx, cy + dy, colour_); });
}

void GraphicsSurface::PieSlice(int cx, int cy, int startAngle, int endAngle, int radius) {
  if (radius < 0) return;
  const double start = NormalisedDegrees(startAngle);
  double span = static_cast<double>(endAngle) - startAngle;
  if (span < 0) span = NormalisedDegrees(span);
  // The disc: each row filled out to the midpoint circle's pixels on that
  // row, so the fill never shows outside the outline drawn below.
  std::vector<int> extent(static_cast<std::size_t>(2 * radius + 1), 0);
  ForEachCirclePixel(radius, [&](int dx, int dy) {
    int& e = extent[static_cast<std::size_t>(dy + radius)];
    e = std::max(e, std::abs(dx));
  });
  for (int dy = -radius; dy <= radius; ++dy) {
    const int y = cy + dy;
    if (y < 0 || y >= kSurfaceHeight) continue;
    const std::uint8_t row = fillPattern_[static_cast<std::size_t>(y % 8)];
    const int reach = extent[static_cast<std::size_t>(dy + radius)];
    for (int dx = -reach; dx <= reach; ++dx) {
      if (!InSector(dx, dy, start, span)) continue;
      const int x = cx + dx;
      if (x < 0 || x >= kSurfaceWidth) continue;
      Plot(x, y, (row & (0x80u >> (x % 8))) ? fillColour_ : 0);
    }
  }
  // The arc: the midpoint circle's pixels within the sector.
  ForEachCirclePixel(radius, [&](int dx, int dy) {
    if (InSector(dx, dy, start, span)) Plot(cx + dx, cy + dy, colour_);
  });
  if (span < 360.0) {
    for (double angle : {start, start + span}) {
      const double radians = angle * std::numbers::pi / 180.0;
      LineWithPattern(cx, cy, cx + static_cast<int>(std::lround(radius * std::cos(radians))),
                      cy - static_cast<int>(std::lround(radius * std::sin(radians))), kSolidLine);
    }
  }
}

void GraphicsSurface::FillPolygon(const std::vector<SurfacePoint>& points) {
  if (points.empty()) return;
  int top = points.front().y, bottom = top;
  for (const SurfacePoint& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, kSurfaceHeight - 1);
  std::vector<double> crossings;
  const std::size_t n = points.size();
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const SurfacePoint& a = points[i];
      const SurfacePoint& b = points[(i + 1) % n];
      if (a.y == b.y) continue;
      // Half-open in y, so a vertex shared by two edges counts once.
      const bool crosses = (a.y <= y && y < b.y) || (b.y <= y && y < a.y);
      if (!crosses) continue;
      crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const double from = std::ceil(crossings[i]), to = std::floor(crossings[i + 1]);
      if (from > to || to < 0 || from > kSurfaceWidth - 1) continue;
      FillSpan(y, static_cast<int>(std::max(from, 0.0)),
               static_cast<int>(std::min(to, static_cast<double>(kSurfaceWidth - 1))));
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const SurfacePoint& a = points[i];
    const SurfacePoint& b = points[(i + 1) % n];
    Line(a.x, a.y, b.x, b.y);
  }
}

void GraphicsSurface::OutTextXY(int x, int y, std::string_view text) {
  for (const char ch : text) {
    const std::size_t glyph = static_cast<unsigned char>(ch) * std::size_t{8};
    if (x > -8 && x < kSurfaceWidth && y > -8 && y < kSurfaceHeight) {
      for (int row = 0; row < 8; ++row) {
        const std::uint8_t bits = kFont8x8[glyph + static_cast<std::size_t>(row)];
        for (int column = 0; column < 8; ++column) {
          if (bits & (0x80u >> column)) Plot(x + column, y + row, colour_);
        }
      }
      KeepGlyph(x, y, ch);
    }
    x += 8;
  }
}

void GraphicsSurface::OutText(std::string_view text) {
  OutTextXY(position_.x, position_.y, text);
  position_.x += 8 * static_cast<int>(text.size());
}

std::size_t GraphicsSurface::ImageSize(int x1, int y1, int x2, int y2) {
  const auto width = static_cast<std::size_t>(std::abs(x2 - x1)) + 1;
  const auto height = static_cast<std::size_t>(std::abs(y2 - y1)) + 1;
  return 4 + width * height;
}

SurfaceImage GraphicsSurface::GetImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  SurfaceImage image;
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x)
      image.pixels.push_back(static_cast<std::uint8_t>(GetPixel(x, y)));
  }
  return image;
}

void GraphicsSurface::PutImageXor(int x, int y, const SurfaceImage& image) {
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const std::uint8_t value = image.pixels[static_cast<std::size_t>(row) * image.width + column];
      if (value != 0) Plot(x + column, y + row, GetPixel(x + column, y + row) ^ value);
    }
  }
}

const std::array<Rgb, 16> kVgaPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace satwatch
