// The pixel pictures decoded again: what a sixel or kitty terminal would
// show must be the surface, scaled by the whole factor, where the layout puts it.

#include "platform/pixel_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/surface_changes.h"

namespace satwatch {
namespace {

// Green above, light blue below, a white band across the middle, one red
// pixel at (5, 5).
GraphicsSurface TestPicture() {
  GraphicsSurface s;
  s.SetFillColour(2);
  s.Bar(0, 0, 639, 239);
  s.SetFillColour(9);
  s.Bar(0, 240, 639, 479);
  s.SetFillColour(15);
  s.Bar(0, 220, 639, 259);
  s.PutPixel(5, 5, 4);
  return s;
}

// The VGA colour nearest to an RGB value.
int Nearest(int r, int g, int b) {
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(i)];
    const int d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<int> colours;  // VGA index per pixel, -1 where nothing was drawn
  int At(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

// A small sixel decoder: raster size, colour registers in percent, repeats,
// carriage returns and line feeds.
Decoded DecodeSixel(const std::string& bytes) {
  Decoded d;
  std::size_t i = bytes.find('q', bytes.find("\x1bP"));
  const std::size_t end = bytes.find("\x1b\\", i);
  if (i == std::string::npos || end == std::string::npos) return d;
  ++i;
  auto number = [&]() {
    int value = 0;
    while (i < end && bytes[i] >= '0' && bytes[i] <= '9') value = value * 10 + (bytes[i++] - '0');
    return value;
  };
  std::map<int, int> registers;
  int colour = 0, x = 0, band = 0;
  while (i < end) {
    const char ch = bytes[i];
    if (ch == '"') {
      ++i;
      number(), ++i, number(), ++i;
      d.width = number();
      ++i;
      d.height = number();
      d.colours.assign(static_cast<std::size_t>(d.width * d.height), -1);
    } else if (ch == '#') {
      ++i;
      colour = number();
      if (i < end && bytes[i] == ';') {
        ++i;
        number(), ++i;
        const int r = number();
        ++i;
        const int g = number();
        ++i;
        const int b = number();
        registers[colour] = Nearest(r * 255 / 100, g * 255 / 100, b * 255 / 100);
      }
    } else if (ch == '$') {
      ++i, x = 0;
    } else if (ch == '-') {
      ++i, x = 0, ++band;
    } else {
      int count = 1;
      if (ch == '!') {
        ++i;
        count = number();
      }
      const int bits = bytes[i++] - '?';
      for (int n = 0; n < count; ++n, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          const int y = band * 6 + bit;
          if ((bits >> bit & 1) && x < d.width && y < d.height)
            d.colours[static_cast<std::size_t>(y * d.width + x)] = registers[colour];
        }
      }
    }
  }
  return d;
}

std::vector<unsigned char> Base64(const std::string& text) {
  std::vector<unsigned char> out;
  int value = 0, bits = 0;
  for (const char ch : text) {
    int v;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    else
      continue;
    value = value << 6 | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>(value >> bits & 0xFF));
    }
  }
  return out;
}

// A PNG's pixels as VGA colours.
Decoded DecodePng(const std::vector<unsigned char>& png) {
  Decoded d;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return d;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return d;
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  for (std::size_t p = 0; p < rgb.size(); p += 3)
    d.colours.push_back(Nearest(rgb[p], rgb[p + 1], rgb[p + 2]));
  return d;
}

// The kitty picture's chunks put together; the keys of its first chunk.
Decoded DecodeKitty(const std::string& bytes, std::string& keys) {
  std::vector<unsigned char> png;
  std::size_t at = 0;
  while ((at = bytes.find("\x1b_G", at)) != std::string::npos) {
    const std::size_t end = bytes.find("\x1b\\", at);
    const std::string chunk = bytes.substr(at + 3, end - at - 3);
    at = end;
    const std::size_t semicolon = chunk.find(';');
    if (semicolon == std::string::npos) continue;  // the deletion before
    if (keys.empty()) keys = chunk.substr(0, semicolon);
    const std::vector<unsigned char> part = Base64(chunk.substr(semicolon + 1));
    png.insert(png.end(), part.begin(), part.end());
  }
  return DecodePng(png);
}

TEST(PixelPicture, SixelShowsTheSurfaceScaledByTwoAtTheLayoutsCell) {
  const GraphicsSurface surface = TestPicture();
  const PanePicture layout = PanePixelPicture(200, 60, 10, 20);
  ASSERT_EQ(layout.scale, 2);
  PixelPicture picture(PixelProtocol::kSixel);
  const std::string bytes = picture.Frame(surface, layout, 10, 20);
  EXPECT_EQ(bytes.rfind("\x1b[6;37H\x1bP", 0), 0u) << bytes.substr(0, 20);
  const Decoded d = DecodeSixel(bytes);
  ASSERT_EQ(d.width, 1280);
  ASSERT_EQ(d.height, 960);
  // Every surface pixel a 2 x 2 block: the red one at 10..11.
  EXPECT_EQ(d.At(10, 10), 4);
  EXPECT_EQ(d.At(11, 11), 4);
  EXPECT_EQ(d.At(9, 10), 2);
  EXPECT_EQ(d.At(12, 11), 2);
  EXPECT_EQ(d.At(10, 12), 2);
  EXPECT_EQ(d.At(0, 439), 2);
  EXPECT_EQ(d.At(0, 440), 15);
  EXPECT_EQ(d.At(1279, 519), 15);
  EXPECT_EQ(d.At(1279, 520), 9);
  EXPECT_EQ(d.At(640, 959), 9);
}

TEST(PixelPicture, KittyShowsTheSurfaceInWholeCellsWithTheMarginAround) {
  const GraphicsSurface surface = TestPicture();
  // 72 x 27 cells of 9 x 18 pixels: 648 x 486, the picture 4 pixels in and
  // 3 down, the margin black.
  const PanePicture layout = PanePixelPicture(100, 40, 9, 18);
  PixelPicture picture(PixelProtocol::kKitty);
  const std::string bytes = picture.Frame(surface, layout, 9, 18);
  // The picture before replaces any shown, then the cursor goes to row 7, column 15.
  EXPECT_EQ(bytes.find(PixelPicture::RemoveBytes(PixelProtocol::kKitty)), 0u);
  EXPECT_NE(bytes.find("\x1b[7;15H\x1b_G"), std::string::npos);
  std::string keys;
  const Decoded d = DecodeKitty(bytes, keys);
  // A PNG over 72 x 27 cells, no answer wanted (it would arrive as keys).
  EXPECT_EQ(keys.rfind("a=T,f=100,q=2,C=1,c=72,r=27,m=", 0), 0u) << keys;
  ASSERT_EQ(d.width, 648);
  ASSERT_EQ(d.height, 486);
  EXPECT_EQ(d.At(3, 3), 0);
  EXPECT_EQ(d.At(4, 2), 0);
  EXPECT_EQ(d.At(4, 3), 2);
  EXPECT_EQ(d.At(9, 8), 4);
  EXPECT_EQ(d.At(10, 8), 2);
  EXPECT_EQ(d.At(643, 482), 9);
  EXPECT_EQ(d.At(644, 482), 0);
  EXPECT_EQ(d.At(100, 3 + 220), 15);
}

TEST(PixelPicture, Iterm2SendsAnInlinePngOfThePicturesCells) {
  const PanePicture layout = PanePixelPicture(80, 30, 10, 20);
  PixelPicture picture(PixelProtocol::kIterm2);
  const std::string bytes = picture.Frame(TestPicture(), layout, 10, 20);
  const std::string start = "\x1b[3;9H\x1b]1337;File=inline=1;size=";
  ASSERT_EQ(bytes.rfind(start, 0), 0u) << bytes.substr(0, 60);
  EXPECT_EQ(bytes.back(), '\a');
  const std::size_t colon = bytes.find(':');
  EXPECT_NE(bytes.substr(0, colon).find(";width=64;height=24;preserveAspectRatio=0"),
            std::string::npos);
  const std::vector<unsigned char> png = Base64(bytes.substr(colon + 1));
  EXPECT_EQ(std::to_string(png.size()),
            bytes.substr(start.size(), bytes.find(';', start.size()) - start.size()));
  const Decoded d = DecodePng(png);
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 480);
  EXPECT_EQ(d.At(5, 5), 4);
  EXPECT_EQ(d.At(6, 5), 2);
  EXPECT_EQ(d.At(0, 220), 15);
  EXPECT_EQ(d.At(639, 479), 9);
  EXPECT_TRUE(PixelPicture::RemoveBytes(PixelProtocol::kIterm2).empty());
  EXPECT_TRUE(PixelPicture::RemoveBytes(PixelProtocol::kSixel).empty());
}

// A sixel terminal's pane in pixels: each picture drawn at the cell the
// cursor was sent to before it, over what was there.
struct SixelPane {
  int width, height, cellWidth, cellHeight;
  std::vector<int> pixels;
  SixelPane(int columns, int rows, int cw, int ch)
      : width(columns * cw),
        height(rows * ch),
        cellWidth(cw),
        cellHeight(ch),
        pixels(static_cast<std::size_t>(width * height), -1) {}
  // Returns the number of pictures drawn.
  int Apply(const std::string& bytes) {
    int count = 0;
    for (std::size_t at = 0; (at = bytes.find("\x1bP", at)) != std::string::npos; ++count) {
      const std::size_t csi = bytes.rfind("\x1b[", at);
      int row = 0, column = 0;
      std::sscanf(bytes.c_str() + csi, "\x1b[%d;%dH", &row, &column);
      const std::size_t end = bytes.find("\x1b\\", at);
      const Decoded d = DecodeSixel(bytes.substr(at, end + 2 - at));
      for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
          const int px = (column - 1) * cellWidth + x, py = (row - 1) * cellHeight + y;
          if (d.At(x, y) >= 0 && px < width && py < height)
            pixels[static_cast<std::size_t>(py * width + px)] = d.At(x, y);
        }
      at = end;
    }
    return count;
  }
};

// The surface with a few small things changed: a pixel in a corner, the
// pointer's square in the middle, a text field's row, a pixel at the edge.
GraphicsSurface SmallChanges(GraphicsSurface s) {
  s.PutPixel(0, 0, 14);
  s.SetFillColour(12);
  s.Bar(317, 233, 332, 248);
  s.SetFillColour(1);
  s.Bar(520, 15, 583, 22);
  s.PutPixel(639, 479, 13);
  s.PutPixel(7, 300, 13);
  return s;
}

TEST(PixelPicture, PatchesOfTheChangedCellsLeaveThePaneAsTheWholeNewPicture) {
  const GraphicsSurface before = TestPicture();
  const GraphicsSurface after = SmallChanges(before);
  const auto changed = ChangedBlocks(before.Pixels(), after.Pixels(), 64);
  ASSERT_TRUE(changed.has_value());
  struct Pane {
    int columns, rows, cellWidth, cellHeight;
  };
  // Scale 1 in cells that divide it evenly and in cells that do not, scale 2,
  // and a pane that shrinks the picture.
  for (const Pane pane :
       {Pane{80, 30, 10, 20}, Pane{100, 40, 9, 18}, Pane{160, 50, 10, 20}, Pane{60, 25, 8, 16}}) {
    SCOPED_TRACE(testing::Message() << pane.columns << " x " << pane.rows);
    const PanePicture layout =
        PanePixelPicture(pane.columns, pane.rows, pane.cellWidth, pane.cellHeight);
    PixelPicture picture(PixelProtocol::kSixel);
    SixelPane patched(pane.columns, pane.rows, pane.cellWidth, pane.cellHeight);
    SixelPane whole = patched;
    patched.Apply(picture.Frame(before, layout, pane.cellWidth, pane.cellHeight));
    const auto cells = CellsShowing(*changed, layout, pane.cellWidth, pane.cellHeight);
    const int patches =
        patched.Apply(picture.Patch(after, layout, pane.cellWidth, pane.cellHeight, cells));
    EXPECT_EQ(patches, static_cast<int>(cells.size()));
    whole.Apply(picture.Frame(after, layout, pane.cellWidth, pane.cellHeight));
    ASSERT_EQ(patched.pixels, whole.pixels);
    // Only a small part of the picture went out again.
    int area = 0;
    for (const DisplayRect& r : cells) area += r.width * r.height;
    EXPECT_LT(area * 20, layout.cells.width * layout.cells.height);
  }
}

TEST(PixelPicture, KittyPatchesLieOverThePictureAtTheirCells) {
  const GraphicsSurface after = SmallChanges(TestPicture());
  const PanePicture layout = PanePixelPicture(80, 30, 10, 20);
  PixelPicture picture(PixelProtocol::kKitty);
  const std::string bytes = picture.Patch(after, layout, 10, 20, {{40, 13, 3, 1}});
  // No deletion of the picture under it; placed at row 14, column 41.
  EXPECT_EQ(bytes.find(PixelPicture::RemoveBytes(PixelProtocol::kKitty)), std::string::npos);
  EXPECT_EQ(bytes.rfind("\x1b[14;41H\x1b_G", 0), 0u);
  std::string keys;
  const Decoded d = DecodeKitty(bytes, keys);
  EXPECT_EQ(keys.rfind("a=T,f=100,q=2,C=1,z=1,c=3,r=1,m=", 0), 0u) << keys;
  ASSERT_EQ(d.width, 30);
  ASSERT_EQ(d.height, 20);
  // Cell (40, 13) starts at pane pixel (400, 260): surface (320, 220) in the
  // white band; the red square from surface row 233, up to column 332.
  struct Probe {
    int x, y, colour;
  };
  for (const Probe p :
       {Probe{0, 0, 15}, Probe{0, 12, 15}, Probe{0, 13, 12}, Probe{12, 19, 12}, Probe{13, 19, 15}})
    EXPECT_EQ(d.At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(SurfaceChanges, BlocksJoinIntoRunsAndTooManyGiveUp) {
  const GraphicsSurface before = TestPicture();
  GraphicsSurface after = before;
  EXPECT_EQ(ChangedBlocks(before.Pixels(), after.Pixels(), 10), std::vector<SurfaceRect>{});
  after.PutPixel(13, 20, 4);  // block (1, 2)
  after.PutPixel(16, 23, 4);  // block (2, 2): the same run
  after.PutPixel(639, 0, 4);  // the last block of the first row
  const std::vector<SurfaceRect> expected = {{632, 0, 640, 8}, {8, 16, 24, 24}};
  EXPECT_EQ(ChangedBlocks(before.Pixels(), after.Pixels(), 3), expected);
  EXPECT_EQ(ChangedBlocks(before.Pixels(), after.Pixels(), 2), std::nullopt);
  after.SetFillColour(0);
  after.Bar(0, 0, 639, 7);
  EXPECT_EQ(ChangedBlocks(before.Pixels(), after.Pixels(), 64), std::nullopt);
}

}  // namespace
}  // namespace satwatch
