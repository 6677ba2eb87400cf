/*
 * Converts between the graphics surface and PNG bytes through libpng's simplified API. It writes
 * an indexed image whose colour map is the 16 VGA colours, and reads back only pictures in which
 * every pixel is exactly one of those colours. WritePng encodes the whole picture before it
 * touches any file.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/atomic_file_writer.h"

namespace satwatch {
namespace {

// The picture goes to a temporary file beside the target, which replaces the
// target only after a complete, checked write.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
  AtomicFileWriter out(target);
  return out.Write(content) && out.Commit();
}

}  // namespace

std::optional<std::string> EncodePng(const GraphicsSurface& surface) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kSurfaceWidth;
  image.height = kSurfaceHeight;
  // The surface pixels serve as indices into the 16-entry colour map built below, three bytes per
  // entry.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  std::vector<png_byte> colourMap;
  for (const Rgb& c : kVgaPalette) colourMap.insert(colourMap.end(), {c.r, c.g, c.b});

  png_alloc_size_t size = 0;
  // This first call has a null buffer, so it only reports the needed size in size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, surface.Pixels().data(), 0,
                                 colourMap.data())) {
    png_image_free(&image);
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, surface.Pixels().data(), 0,
                                 colourMap.data())) {
    png_image_free(&image);
    return std::nullopt;
  }
  // The second call sets size to the bytes actually written, which may be fewer than the first
  // call's estimate.
  bytes.resize(size);
  return bytes;
}

bool WritePng(const GraphicsSurface& surface, const std::filesystem::path& path) {
  const auto bytes = EncodePng(surface);
  return bytes && WriteFileAtomically(path, *bytes);
}

std::optional<GraphicsSurface> ReadPng(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Only the header is read at this point, so a picture of the wrong size is rejected before its
  // pixels are decoded.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  if (image.width != kSurfaceWidth || image.height != kSurfaceHeight) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Asking for RGB output lets a PNG of any colour type be compared against the palette.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  GraphicsSurface surface;
  for (int y = 0; y < kSurfaceHeight; ++y) {
    for (int x = 0; x < kSurfaceWidth; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * kSurfaceWidth + x) * 3;
      const Rgb colour{rgb[at], rgb[at + 1], rgb[at + 2]};
      int index = 0;
      while (index < 16 && !(kVgaPalette[static_cast<std::size_t>(index)] == colour)) ++index;
      if (index == 16) return std::nullopt;
      surface.PutPixel(x, y, index);
    }
  }
  return surface;
}

}  // namespace satwatch
