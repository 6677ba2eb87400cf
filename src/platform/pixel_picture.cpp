/*
 * Turns the graphics surface into the bytes of a terminal picture. PanePixels cuts and scales the
 * surface into an image of colour indices that covers exactly the requested cells. Picture then
 * puts a cursor move in front of that image, encoded for the chosen protocol: sixel text built
 * here, or a 16-colour PNG wrapped in kitty or iTerm2 escapes. Frame sends the whole picture,
 * first deleting every earlier kitty image, and Patch sends small pictures over parts of it.
 * PixelPicture keeps only its protocol, so each call builds its own image.
 */
#include "platform/pixel_picture.h"

#include <algorithm>

#include "platform/png_file.h"

namespace satwatch {
namespace {

// Deletes every kitty image and frees its data.
constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

// One sixel character repeated: "!n" where that is shorter.
void AppendRun(std::string& out, char sixel, int count) {
  // The repeat form costs two characters plus the digits. For 4 it is "!4x", three characters
  // against four, while "!3x" saves nothing over "xxx", so short runs are written plainly.
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// Sixel of an image of colour indices: the 16 VGA colours as registers 0-15,
// then per band of six rows one pass per colour that occurs in it.
std::string EncodeSixel(const std::vector<std::uint8_t>& image, int width, int height) {
  // The sixel introducer is followed by raster attributes: a 1:1 pixel aspect and the image's
  // width and height in pixels.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(i)];
    // Each register is set in RGB percent, rounded. For example 255 gives (25500 + 127) / 255 =
    // 100, and 170 gives (17000 + 127) / 255 = 67.
    out += "#" + std::to_string(i) + ";2;" + std::to_string((c.r * 100 + 127) / 255) + ";" +
           std::to_string((c.g * 100 + 127) / 255) + ";" + std::to_string((c.b * 100 + 127) / 255);
  }
  // For each column, bits holds the six-bit sixel of the current band and colour; bit r stands for
  // row r of the band.
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += 6) {
    // The last band may have fewer than six rows, and the bits of its missing rows stay zero.
    const int rows = std::min(6, height - top);
    // One bit is set for each colour index found in this band, so a colour absent from it costs no
    // pass.
    unsigned present = 0;
    for (int r = 0; r < rows; ++r)
      for (int x = 0; x < width; ++x)
        present |= 1u << image[static_cast<std::size_t>((top + r) * width + x)];
    bool first = true;
    for (int colour = 0; colour < 16; ++colour) {
      if ((present >> colour & 1) == 0) continue;
      std::fill(bits.begin(), bits.end(), 0);
      for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = image.data() + static_cast<std::size_t>(top + r) * width;
        for (int x = 0; x < width; ++x)
          if (row[x] == colour)
            bits[static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << r);
      }
      // '$' returns to the start of the band, so the next colour pass draws over the same six
      // rows.
      if (!first) out += '$';
      first = false;
      out += '#' + std::to_string(colour);
      // Trailing columns without this colour need not be sent.
      int last = width;
      while (last > 0 && bits[static_cast<std::size_t>(last - 1)] == 0) --last;
      for (int x = 0; x < last;) {
        const std::uint8_t value = bits[static_cast<std::size_t>(x)];
        int run = 1;
        while (x + run < last && bits[static_cast<std::size_t>(x + run)] == value) ++run;
        // A sixel character is '?' plus its six bits. A column with only rows 0 and 2 set is '?' +
        // 5, which is 'D'.
        AppendRun(out, static_cast<char>('?' + value), run);
        x += run;
      }
    }
    // '-' moves on to the next band; none is written after the last band.
    if (top + 6 < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

// Standard base64 with '=' padding: each group of up to three bytes becomes four characters, so
// the single byte "M" becomes "TQ==".
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 3; ++k)
      value = value << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n input bytes fill n + 1 digits, and the rest of the four are padding.
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[value >> (18 - 6 * k) & 63] : '=';
  }
  return out;
}

// A kitty picture: the PNG sent in chunks of 4096 base64 digits, shown at
// the cursor over columns x rows cells, no answer wanted (q=2: an answer would
// arrive as typed keys). A picture `over` others lies above them (they stay
// until the next whole picture deletes them all).
std::string KittyPicture(std::string_view png, int columns, int rows, bool over) {
  const std::string data = Base64(png);
  constexpr std::size_t kChunk = 4096;
  std::string out;
  // The at == 0 test sends one chunk even when the data is empty, so the control keys always go
  // out.
  for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    // For example, 10000 digits go as chunks at 0, 4096 and 8192. Only the last carries m=0,
    // because 8192 + 4096 reaches 10000; the others carry m=1 to say more follows.
    const bool last = at + kChunk >= data.size();
    out += "\x1b_G";
    // Only the first chunk carries the picture's keys; later chunks carry just m and their data.
    if (at == 0)
      out += std::string("a=T,f=100,q=2,C=1,") + (over ? "z=1," : "") +
             "c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
    out += last ? "m=0;" : "m=1;";
    // append clamps the count, so the last chunk takes only what remains.
    out.append(data, at, kChunk);
    out += "\x1b\\";
  }
  return out;
}

// An iTerm2 inline file: the PNG over columns x rows cells.
std::string Iterm2Picture(std::string_view png, int columns, int rows) {
  // size is the byte count of the PNG itself, not of its base64 text, and BEL ends the sequence.
  return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
         ";width=" + std::to_string(columns) + ";height=" + std::to_string(rows) +
         ";preserveAspectRatio=0:" + Base64(png) + "\a";
}

}  // namespace

// Fills image with zeros, then writes only where the requested cells overlap the picture's pixel
// rectangle, with coordinates relative to the area's top-left pixel. Each output pixel takes the
// nearest surface pixel by integer scaling. With pixels.height 960 and a 480-row surface, pane row
// pixels.top + 5 reads surface row 5 * 480 / 960 = 2, so every surface row appears twice.
void PanePixels(const GraphicsSurface& surface, const PanePicture& layout, int cellWidth,
                int cellHeight, const DisplayRect& area, std::vector<std::uint8_t>& image) {
  const int width = area.width * cellWidth;
  const int height = area.height * cellHeight;
  image.assign(static_cast<std::size_t>(width) * height, 0);
  const DisplayRect& pixels = layout.pixels;
  const int left = area.left * cellWidth, top = area.top * cellHeight;
  // This is the overlap of the area's pixel span with the picture's, in pane pixels. When they do
  // not overlap, both loops are skipped and the image stays all zero.
  const int x0 = std::max(left, pixels.left),
            x1 = std::min(left + width, pixels.left + pixels.width);
  const int y0 = std::max(top, pixels.top), y1 = std::min(top + height, pixels.top + pixels.height);
  for (int y = y0; y < y1; ++y) {
    const int sy = (y - pixels.top) * kSurfaceHeight / pixels.height;
    const std::uint8_t* row =
        surface.Pixels().data() + static_cast<std::size_t>(sy) * kSurfaceWidth;
    std::uint8_t* out = image.data() + static_cast<std::size_t>(y - top) * width;
    for (int x = x0; x < x1; ++x)
      out[x - left] = row[(x - pixels.left) * kSurfaceWidth / pixels.width] & 15;
  }
}

PixelPicture::PixelPicture(PixelProtocol protocol) : protocol_(protocol) {}

// Only kitty keeps images apart from the text, so the other protocols get an empty sequence.
std::string_view PixelPicture::RemoveBytes(PixelProtocol protocol) {
  return protocol == PixelProtocol::kKitty ? kKittyDeleteAll : std::string_view{};
}

std::string PixelPicture::Picture(const std::vector<std::uint8_t>& indices,
                                  const DisplayRect& cells, int cellWidth, int cellHeight,
                                  bool over) const {
  // Cursor positions are 1-based, so cell (0, 0) becomes ESC[1;1H.
  std::string bytes =
      "\x1b[" + std::to_string(cells.top + 1) + ";" + std::to_string(cells.left + 1) + "H";
  const int width = cells.width * cellWidth, height = cells.height * cellHeight;
  // With no protocol set, the sixel encoding is used.
  if (protocol_ == PixelProtocol::kSixel || protocol_ == PixelProtocol::kNone)
    return bytes + EncodeSixel(indices, width, height);
  const auto png = EncodeIndexedPng(indices, width, height);
  // If the encoder fails, the result is an empty string, which Frame and Patch pass on as failure
  // of their whole result.
  if (!png) return {};
  return bytes + (protocol_ == PixelProtocol::kKitty
                      ? KittyPicture(*png, cells.width, cells.height, over)
                      : Iterm2Picture(*png, cells.width, cells.height));
}

std::string PixelPicture::Frame(const GraphicsSurface& surface, const PanePicture& layout,
                                int cellWidth, int cellHeight) const {
  // The picture scaled here, pixel for pixel, into an image of exactly its
  // cells (the margin black), so that nothing scales it again.
  std::vector<std::uint8_t> indices;
  // Passing layout.cells as the area makes the image cover exactly the picture's cells.
  PanePixels(surface, layout, cellWidth, cellHeight, layout.cells, indices);
  std::string bytes;
  // Deleting every kitty image first also removes the patches drawn over the previous frame.
  if (protocol_ == PixelProtocol::kKitty) bytes += kKittyDeleteAll;
  const std::string picture = Picture(indices, layout.cells, cellWidth, cellHeight, false);
  // When the picture cannot be made, nothing is sent, not even the delete.
  if (picture.empty()) return {};
  return bytes + picture;
}

std::string PixelPicture::Patch(const GraphicsSurface& surface, const PanePicture& layout,
                                int cellWidth, int cellHeight,
                                const std::vector<DisplayRect>& cells) const {
  std::string bytes;
  std::vector<std::uint8_t> indices;
  for (const DisplayRect& area : cells) {
    // indices is reused across runs, because PanePixels resizes and zeroes it for each run.
    PanePixels(surface, layout, cellWidth, cellHeight, area, indices);
    // over = true places each patch above the frame it corrects.
    const std::string picture = Picture(indices, area, cellWidth, cellHeight, true);
    // One failed run discards the bytes of every run, so no partial patch is sent.
    if (picture.empty()) return {};
    bytes += picture;
  }
  return bytes;
}

}  // namespace satwatch
