#pragma once
// The graphics surface as a terminal pixel picture: kitty and iTerm2 images
// through libchafa, sixel images of our own (sixteen fixed colour registers),
// scaled by a whole factor where the pane allows, centred. Produces the bytes
// only; the presenter writes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_mode.h"
#include "platform/graphics_surface.h"
#include "platform/picture_layout.h"

namespace satwatch {

class PixelPicture {
 public:
  explicit PixelPicture(PixelProtocol protocol);
  ~PixelPicture();
  PixelPicture(const PixelPicture&) = delete;
  PixelPicture& operator=(const PixelPicture&) = delete;

  PixelProtocol Protocol() const { return protocol_; }

  // The bytes that draw the surface as `layout` places it in a pane whose
  // cells are cellWidth x cellHeight pixels: the cursor moved to the
  // picture's first cell, then the image (a kitty picture replaces the one
  // shown before).
  std::string Frame(const GraphicsSurface& surface, const PanePicture& layout, int cellWidth,
                    int cellHeight);

  // What takes the pictures away again when the text comes back, beyond
  // clearing the screen (kitty keeps images apart from the text).
  static std::string_view RemoveBytes(PixelProtocol protocol);

 private:
  PixelProtocol protocol_;
  void* termInfo_ = nullptr;  // ChafaTermInfo*
  std::vector<std::uint8_t> indices_;
  std::vector<unsigned char> rgba_;
};

}  // namespace satwatch
