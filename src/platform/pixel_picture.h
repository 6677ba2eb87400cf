#pragma once
// The graphics surface as a terminal pixel picture in the kitty, iTerm2 or
// sixel protocol, scaled by a whole factor where the pane allows, centred.
// Produces the bytes only; the presenter writes them. Holds nothing that a
// conversion writes: each call works in its own image, so a whole picture
// may be made on one thread while another makes patches.
//
// The encoders are our own: kitty and iTerm2 get a 16-colour PNG (a map
// picture of some ten kilobytes where raw RGBA, as libchafa sends it, is
// 1.6 MB at scale 1 and 6.5 MB at scale 2), sixel gets sixteen fixed colour
// registers (libchafa builds its sixel palette from a sample of the pixels
// and loses a small mark of a rare colour). Every pixel arrives exact.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_mode.h"
#include "platform/graphics_surface.h"
#include "platform/picture_layout.h"

namespace satwatch {

// The pane pixels of the cells `area` (colour indices, row by row) as the
// picture placed by `layout` in cells of cellWidth x cellHeight shows them:
// the surface scaled pixel for pixel, the margin black.
void PanePixels(const GraphicsSurface& surface, const PanePicture& layout, int cellWidth,
                int cellHeight, const DisplayRect& area, std::vector<std::uint8_t>& image);

class PixelPicture {
 public:
  explicit PixelPicture(PixelProtocol protocol);

  PixelProtocol Protocol() const { return protocol_; }

  // The bytes that draw the surface as `layout` places it in a pane whose
  // cells are cellWidth x cellHeight pixels: the cursor moved to the
  // picture's first cell, then the image (a kitty picture replaces the one
  // shown before).
  std::string Frame(const GraphicsSurface& surface, const PanePicture& layout, int cellWidth,
                    int cellHeight) const;

  // The bytes that draw the pane cells `cells` (runs inside the picture's
  // cells) again over the picture shown, each run a small picture at its
  // place: a small change need not wait for a whole picture.
  std::string Patch(const GraphicsSurface& surface, const PanePicture& layout, int cellWidth,
                    int cellHeight, const std::vector<DisplayRect>& cells) const;

  // What takes the pictures away again when the text comes back, beyond
  // clearing the screen (kitty keeps images apart from the text).
  static std::string_view RemoveBytes(PixelProtocol protocol);

 private:
  // An image of colour indices (cells of cellWidth x cellHeight) as a
  // picture at its cells.
  std::string Picture(const std::vector<std::uint8_t>& indices, const DisplayRect& cells,
                      int cellWidth, int cellHeight, bool over) const;

  PixelProtocol protocol_;
};

}  // namespace satwatch
