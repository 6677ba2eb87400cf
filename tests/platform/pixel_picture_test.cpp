// The pixel pictures decoded again: what a sixel or kitty terminal would
// show must be the surface, scaled by the whole factor, where the layout puts it.

#include "platform/pixel_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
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

}  // namespace
}  // namespace satwatch
