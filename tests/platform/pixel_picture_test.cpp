// The pixel pictures decoded again: what a sixel or kitty terminal would
// show must be the surface, scaled by the whole factor, where the layout puts it.

#include "platform/pixel_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+') v = 62;
    else if (ch == '/') v = 63;
    else continue;
    value = value << 6 | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>(value >> bits & 0xFF));
    }
  }
  return out;
}

// The kitty picture's chunks put together: RGBA (f=32) of s x v pixels.
Decoded DecodeKitty(const std::string& bytes) {
  Decoded d;
  std::vector<unsigned char> rgba;
  std::size_t at = 0;
  while ((at = bytes.find("\x1b_G", at)) != std::string::npos) {
    const std::size_t end = bytes.find("\x1b\\", at);
    const std::string chunk = bytes.substr(at + 3, end - at - 3);
    at = end;
    const std::size_t semicolon = chunk.find(';');
    const std::string keys = chunk.substr(0, semicolon);
    if (keys.find("a=T") != std::string::npos) {
      EXPECT_NE(keys.find("f=32"), std::string::npos) << keys;
      d.width = std::atoi(keys.c_str() + keys.find("s=") + 2);
      d.height = std::atoi(keys.c_str() + keys.find("v=") + 2);
    }
    // Each chunk is base64 of its own, padded.
    if (semicolon != std::string::npos) {
      const std::vector<unsigned char> part = Base64(chunk.substr(semicolon + 1));
      rgba.insert(rgba.end(), part.begin(), part.end());
    }
  }
  if (rgba.size() != static_cast<std::size_t>(d.width) * d.height * 4) return {};
  for (std::size_t p = 0; p < rgba.size(); p += 4)
    d.colours.push_back(Nearest(rgba[p], rgba[p + 1], rgba[p + 2]));
  return d;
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
  const Decoded d = DecodeKitty(bytes);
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

TEST(PixelPicture, Iterm2SendsAnInlineFileOfThePicturesCells) {
  const PanePicture layout = PanePixelPicture(80, 30, 10, 20);
  PixelPicture picture(PixelProtocol::kIterm2);
  const std::string bytes = picture.Frame(TestPicture(), layout, 10, 20);
  EXPECT_EQ(bytes.rfind("\x1b[3;9H\x1b]1337;File=inline=1;width=64;height=24;", 0), 0u)
      << bytes.substr(0, 60);
  EXPECT_EQ(bytes.back(), '\a');
  EXPECT_TRUE(PixelPicture::RemoveBytes(PixelProtocol::kIterm2).empty());
  EXPECT_TRUE(PixelPicture::RemoveBytes(PixelProtocol::kSixel).empty());
}

}  // namespace
}  // namespace satwatch
