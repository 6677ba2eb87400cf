#include "platform/pixel_picture.h"

#include <chafa.h>

#include <algorithm>

namespace satwatch {
namespace {

ChafaPixelMode ChafaMode(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::kKitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case PixelProtocol::kIterm2:
      return CHAFA_PIXEL_MODE_ITERM2;
    case PixelProtocol::kSixel:
    case PixelProtocol::kNone:
      break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// Deletes every kitty image and frees its data.
constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

// One sixel character repeated: "!n" where that is shorter.
void AppendRun(std::string& out, char sixel, int count) {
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
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(i)];
    out += "#" + std::to_string(i) + ";2;" + std::to_string((c.r * 100 + 127) / 255) + ";" +
           std::to_string((c.g * 100 + 127) / 255) + ";" + std::to_string((c.b * 100 + 127) / 255);
  }
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += 6) {
    const int rows = std::min(6, height - top);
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
          if (row[x] == colour) bits[static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << r);
      }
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
        AppendRun(out, static_cast<char>('?' + value), run);
        x += run;
      }
    }
    if (top + 6 < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace

PixelPicture::PixelPicture(PixelProtocol protocol) : protocol_(protocol) {
  // The fallback description holds every pixel protocol's sequences; which
  // one is used is the canvas's choice.
  termInfo_ = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
}

PixelPicture::~PixelPicture() {
  if (termInfo_ != nullptr) chafa_term_info_unref(static_cast<ChafaTermInfo*>(termInfo_));
}

std::string_view PixelPicture::RemoveBytes(PixelProtocol protocol) {
  return protocol == PixelProtocol::kKitty ? kKittyDeleteAll : std::string_view{};
}

std::string PixelPicture::Frame(const GraphicsSurface& surface, const PanePicture& layout,
                                int cellWidth, int cellHeight) {
  // The picture scaled here, pixel for pixel, into an image of exactly its
  // cells (the margin black), so that nothing scales it again.
  const int width = layout.cells.width * cellWidth;
  const int height = layout.cells.height * cellHeight;
  const int offsetX = layout.pixels.left - layout.cells.left * cellWidth;
  const int offsetY = layout.pixels.top - layout.cells.top * cellHeight;
  indices_.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < layout.pixels.height; ++y) {
    const int sy = y * kSurfaceHeight / layout.pixels.height;
    const std::uint8_t* row = surface.Pixels().data() + static_cast<std::size_t>(sy) * kSurfaceWidth;
    std::uint8_t* out = indices_.data() + static_cast<std::size_t>(y + offsetY) * width + offsetX;
    for (int x = 0; x < layout.pixels.width; ++x)
      out[x] = row[x * kSurfaceWidth / layout.pixels.width] & 15;
  }

  std::string bytes;
  if (protocol_ == PixelProtocol::kKitty) bytes += kKittyDeleteAll;
  bytes += "\x1b[" + std::to_string(layout.cells.top + 1) + ";" +
           std::to_string(layout.cells.left + 1) + "H";
  if (protocol_ == PixelProtocol::kSixel || protocol_ == PixelProtocol::kNone) {
    // Our own sixel: libchafa's builds its palette from a sample of the
    // pixels and loses small marks of a rare colour; sixteen fixed registers
    // keep every pixel exact.
    bytes += EncodeSixel(indices_, width, height);
    return bytes;
  }

  rgba_.resize(indices_.size() * 4);
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    const Rgb& c = kVgaPalette[indices_[i]];
    rgba_[i * 4] = c.r;
    rgba_[i * 4 + 1] = c.g;
    rgba_[i * 4 + 2] = c.b;
    rgba_[i * 4 + 3] = 255;
  }
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, layout.cells.width, layout.cells.height);
  chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
  chafa_canvas_config_set_pixel_mode(config, ChafaMode(protocol_));
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(), width, height,
                               width * 4);
  GString* printed = chafa_canvas_print(canvas, static_cast<ChafaTermInfo*>(termInfo_));
  chafa_canvas_unref(canvas);
  bytes.append(printed->str, printed->len);
  g_string_free(printed, TRUE);
  return bytes;
}

}  // namespace satwatch
