#pragma once
// The graphics surface in a window of its own (SDL2), scaled by the whole
// factor that fits the screen. Its keys become the key words the terminal's
// keys give (the same decoder reads them), its pointer positions surface
// pixels; closing the window counts as the Esc key.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_event.h"
#include "platform/graphics_surface.h"
#include "platform/key_decoder.h"

namespace satwatch {

class WindowDisplay {
 public:
  WindowDisplay() = default;
  ~WindowDisplay();
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Whether this program was built with window support.
  static bool Supported();

  // Opens the window; false with a plain reason when there is no display.
  bool Open(std::string& error);
  bool IsOpen() const { return window_ != nullptr; }
  // Closes the window and lets go of the display; safe to call when closed.
  void Close();
  int Scale() const { return scale_; }

  // Draws the rows of the surface whose pixels differ from what the window
  // shows, or all of it when the window asked to be drawn again.
  void Show(const GraphicsSurface& surface);
  // Appends the keys and pointer reports that arrived since the last call.
  void Poll(std::vector<DisplayEvent>& events);
  // A pixel of the window as it holds it (read back by the tests).
  std::optional<Rgb> WindowPixel(int x, int y) const;

 private:
  // Surface rows top .. bottom - 1 into the window.
  void Draw(const GraphicsSurface& surface, int top, int bottom);
  void Pointer(int x, int y, std::vector<DisplayEvent>& events);

  void* window_ = nullptr;  // SDL_Window*
  int scale_ = 1;
  bool videoStarted_ = false;
  bool redraw_ = true;
  std::vector<std::uint8_t> shown_;
  int buttons_ = 0;
  KeyDecoder decoder_;
};

// The bytes a terminal would send for a key the window reports by its SDL
// key code and modifier bits (empty for keys whose text comes as text input).
std::string WindowKeyBytes(int sdlKey, int sdlModifiers);

}  // namespace satwatch
