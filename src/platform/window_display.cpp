/*
 * Shows a graphics surface of palette indexes in an SDL2 window and turns the window's input into
 * the key bytes a terminal would send and into pointer reports in surface pixels. Open starts
 * video on the drivers of the displays the environment names, chooses a whole scale from the
 * usable screen area and creates the window. Show compares the surface with the copy in shown_,
 * and Draw scales the changed rows into the window's framebuffer. Poll drains the library's
 * events: key bytes go through decoder_, and pointer positions carry the buttons held in buttons_.
 * Built without SDL, every member is a stub that fails or does nothing.
 */
#include "platform/window_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/picture_layout.h"

#if SATWATCH_HAVE_SDL
#include <SDL.h>
#endif

namespace satwatch {

#if SATWATCH_HAVE_SDL
namespace {

SDL_Window* Window(void* p) { return static_cast<SDL_Window*>(p); }

// The video drivers that show a window on the display the environment
// names. Left to itself the library goes on to its invisible offscreen
// driver when that display cannot be reached: the map would run in a
// window nobody sees, and the Wayland attempt writes its complaint onto the
// terminal. SDL_VIDEODRIVER in the environment still has the last word.
std::string DisplayDrivers() {
  std::string drivers;
  // Wayland is tried before X11. With both variables set the list is "wayland,x11"; with neither
  // set it is empty, and Open leaves the driver hint alone.
  for (const auto& [variable, driver] :
       {std::pair{"WAYLAND_DISPLAY", "wayland"}, std::pair{"DISPLAY", "x11"}}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  return drivers;
}

// The library's reason, with the display it tried; a reason that is not
// plain text is not shown.
std::string OpenError() {
  std::string reason = SDL_GetError();
  // Plain means every byte is printable ASCII from space to tilde; an empty reason is replaced as
  // well.
  const bool plain = !reason.empty() && std::all_of(reason.begin(), reason.end(),
                                                    [](char c) { return c >= ' ' && c <= '~'; });
  if (!plain) reason = "the display cannot be reached";
  // Only the first display variable with a value is named, and WAYLAND_DISPLAY is checked first.
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
      return reason + " (" + variable + "=" + value + ")";
  return reason;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
int ModifierParameter(int modifiers) {
  // For example, Ctrl+Shift gives 1 + 1 + 4 = 6, and no modifier gives 1.
  return 1 + ((modifiers & KMOD_SHIFT) ? 1 : 0) + ((modifiers & KMOD_ALT) ? 2 : 0) +
         ((modifiers & KMOD_CTRL) ? 4 : 0);
}

// CSI [1;m] final, or CSI n[;m] ~.
std::string Csi(int number, int modifier, char final) {
  // Csi(1, 1, 'A') gives ESC [ A, Csi(1, 6, 'A') gives ESC [ 1;6A, and Csi(3, 5, '~') gives ESC [
  // 3;5~.
  std::string bytes = "\x1b[";
  if (final == '~') {
    bytes += std::to_string(number);
    if (modifier > 1) bytes += ";" + std::to_string(modifier);
  } else if (modifier > 1) {
    bytes += "1;" + std::to_string(modifier);
  }
  return bytes + final;
}

}  // namespace

std::string WindowKeyBytes(int sdlKey, int sdlModifiers) {
  const int m = ModifierParameter(sdlModifiers);
  const bool ctrl = (sdlModifiers & KMOD_CTRL) != 0;
  switch (sdlKey) {
    case SDLK_UP:
      return Csi(1, m, 'A');
    case SDLK_DOWN:
      return Csi(1, m, 'B');
    case SDLK_RIGHT:
      return Csi(1, m, 'C');
    case SDLK_LEFT:
      return Csi(1, m, 'D');
    case SDLK_HOME:
      return Csi(1, m, 'H');
    case SDLK_END:
      return Csi(1, m, 'F');
    case SDLK_INSERT:
      return Csi(2, m, '~');
    case SDLK_DELETE:
      return Csi(3, m, '~');
    case SDLK_PAGEUP:
      return Csi(5, m, '~');
    case SDLK_PAGEDOWN:
      return Csi(6, m, '~');
    case SDLK_F1:
    case SDLK_F2:
    case SDLK_F3:
    case SDLK_F4:
      // F1 to F4 use the finals P to S. For example, F3 is 'P' + 2 = 'R', so it sends ESC [ R with
      // no modifier.
      return Csi(1, m, static_cast<char>('P' + (sdlKey - SDLK_F1)));
    case SDLK_F5:
      return Csi(15, m, '~');
    case SDLK_F6:
    case SDLK_F7:
    case SDLK_F8:
    case SDLK_F9:
    case SDLK_F10:
      // F6 to F10 map to 17 to 21, and F11 follows at 23, so the number 22 is skipped.
      return Csi(17 + (sdlKey - SDLK_F6), m, '~');
    case SDLK_F11:
      return Csi(23, m, '~');
    case SDLK_F12:
      return Csi(24, m, '~');
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ctrl ? "\x1b[13;5u" : "\r";
    case SDLK_ESCAPE:
      return "\x1b[27u";  // whole at once: no wait for a sequence behind it
    case SDLK_BACKSPACE:
      return "\x7f";
    case SDLK_TAB:
      return (sdlModifiers & KMOD_SHIFT) ? "\x1b[Z" : "\t";
    default:
      break;
  }
  // Ctrl with a letter or a blank gives no text input: the control character.
  if (ctrl && sdlKey >= SDLK_a && sdlKey <= SDLK_z)
    return std::string(1, static_cast<char>(sdlKey - SDLK_a + 1));
  if (ctrl && sdlKey == SDLK_SPACE) return "\x1b[32;5u";
  // Any other key gives nothing here, because its character arrives as SDL_TEXTINPUT.
  return {};
}

bool WindowDisplay::Supported() { return true; }

WindowDisplay::~WindowDisplay() { Close(); }

bool WindowDisplay::Open(std::string& error) {
  // A second Open while the window exists changes nothing.
  if (window_ != nullptr) return true;
  // The program's own handlers put the terminal back on a signal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's own framebuffer, written pixel by pixel: no 3D renderer
  // (and no graphics driver library) for a 16-colour picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const std::string drivers = DisplayDrivers();
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = OpenError();
    return false;
  }
  // Setting this here lets Close shut video down even when creating the window fails below.
  videoStarted_ = true;
  SDL_Rect usable{0, 0, kSurfaceWidth, kSurfaceHeight};
  // When the display's usable area is unknown, the window is sized as if the screen were exactly
  // one surface.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kSurfaceWidth, kSurfaceHeight};
  const DisplayRect picture = WindowPicture(usable.w, usable.h);
  // The scale is an integer division, so each surface pixel becomes a square of whole window
  // pixels.
  scale_ = picture.width / kSurfaceWidth;
  SDL_Window* window = SDL_CreateWindow("satwatch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        picture.width, picture.height, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    error = OpenError();
    Close();
    return false;
  }
  window_ = window;
  SDL_StartTextInput();
  // With redraw_ set, the first Show draws the whole surface, and the decoder starts with no
  // partial sequence.
  redraw_ = true;
  buttons_ = 0;
  decoder_.Reset();
  return true;
}

void WindowDisplay::Close() {
  if (window_ != nullptr) {
    SDL_StopTextInput();
    SDL_DestroyWindow(Window(window_));
    window_ = nullptr;
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
  // Emptying shown_ makes its size differ from any surface's, so the next Show after reopening
  // draws everything.
  shown_.clear();
}

void WindowDisplay::Show(const GraphicsSurface& surface) {
  if (window_ == nullptr) return;
  const std::vector<std::uint8_t>& pixels = surface.Pixels();
  if (redraw_ || shown_.size() != pixels.size()) {
    Draw(surface, 0, kSurfaceHeight);
    return;
  }
  // Only the rows that changed are drawn and sent to the screen: a moving
  // pointer costs a few rows, not the whole window.
  int first = -1, last = -1;
  for (int y = 0; y < kSurfaceHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kSurfaceWidth;
    if (std::memcmp(shown_.data() + row, pixels.data() + row, kSurfaceWidth) == 0) continue;
    if (first < 0) first = y;
    last = y;
  }
  // One span from the first to the last changed row is drawn. For example, if rows 10 and 200
  // changed, rows 10 to 200 are drawn, unchanged ones included.
  if (first >= 0) Draw(surface, first, last + 1);
}

void WindowDisplay::Draw(const GraphicsSurface& surface, int top, int bottom) {
  SDL_Surface* target = SDL_GetWindowSurface(Window(window_));
  if (target == nullptr) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  // The palette is mapped again on every call, because the window surface's pixel format may
  // change with a resize.
  Uint32 colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(i)];
    colours[i] = SDL_MapRGB(target->format, c.r, c.g, c.b);
  }
  const int bytesPerPixel = target->format->BytesPerPixel;
  // Drawing is clipped to the window surface, in case it is smaller than the scaled picture.
  const int width = std::min(target->w, kSurfaceWidth * scale_);
  const int height = std::min(target->h, bottom * scale_);
  // Each surface row is repeated scale_ times. With scale 2, top 10 and bottom 12 fill window rows
  // 20 to 23 from surface rows 10 and 11.
  for (int y = top * scale_; y < height; ++y) {
    const std::uint8_t* source =
        surface.Pixels().data() + static_cast<std::size_t>(y / scale_) * kSurfaceWidth;
    auto* row =
        static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
    for (int x = 0; x < width; ++x) {
      // The mask keeps any byte inside the 16-entry palette.
      const Uint32 value = colours[source[x / scale_] & 15];
      Uint8* at = row + x * bytesPerPixel;
      switch (bytesPerPixel) {
        case 4:
          *reinterpret_cast<Uint32*>(at) = value;
          break;
        case 2:
          *reinterpret_cast<Uint16*>(at) = static_cast<Uint16>(value);
          break;
        default:
          // Other pixel sizes, such as 3 bytes, copy the first bytesPerPixel bytes of the mapped
          // value.
          SDL_memcpy(at, &value, static_cast<std::size_t>(bytesPerPixel));
          break;
      }
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (top == 0 && bottom == kSurfaceHeight) {
    SDL_UpdateWindowSurface(Window(window_));
  } else {
    // The updated rectangle starts at the first drawn window row and is never negative in height.
    const SDL_Rect rows{0, top * scale_, width, std::max(0, height - top * scale_)};
    SDL_UpdateWindowSurfaceRects(Window(window_), &rows, 1);
  }
  // The whole surface is kept, even after a partial draw, since the rows that were not drawn
  // already matched it.
  shown_ = surface.Pixels();
  redraw_ = false;
}

void WindowDisplay::Pointer(int x, int y, std::vector<DisplayEvent>& events) {
  // Window coordinates are mapped to surface pixels over the scaled picture at the window's
  // origin.
  const SurfacePoint at =
      DisplayToSurface(x, y, {0, 0, kSurfaceWidth * scale_, kSurfaceHeight * scale_});
  events.push_back({DisplayEvent::Kind::kPointer, 0, buttons_, at.x, at.y});
}

void WindowDisplay::Poll(std::vector<DisplayEvent>& events) {
  if (window_ == nullptr) return;
  const auto keys = [&](std::string_view bytes) {
    for (const TerminalEvent& e : decoder_.Feed(bytes))
      if (e.kind == TerminalEvent::Kind::kKey) events.push_back({DisplayEvent::Kind::kKey, e.key});
  };
  // SDL numbers its buttons 1 left, 2 middle and 3 right; index 0 is never used.
  constexpr int kBits[] = {0, kMouseLeft, kMouseMiddle, kMouseRight};
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        // Quitting and closing the window feed the same unambiguous Esc bytes that the Escape key
        // sends.
        keys("\x1b[27u");
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) keys("\x1b[27u");
        // After an expose or a resize the next Show draws everything, even when no pixel of the
        // surface changed.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          redraw_ = true;
        break;
      case SDL_TEXTINPUT:
        keys(event.text.text);
        break;
      case SDL_KEYDOWN:
        keys(WindowKeyBytes(event.key.keysym.sym, event.key.keysym.mod));
        break;
      case SDL_MOUSEMOTION:
        Pointer(event.motion.x, event.motion.y, events);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Other button numbers leave buttons_ as it is but still report the position.
        if (event.button.button >= 1 && event.button.button <= 3) {
          const int bit = kBits[event.button.button];
          buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
        }
        Pointer(event.button.x, event.button.y, events);
        break;
      default:
        break;
    }
  }
}

std::optional<Rgb> WindowDisplay::WindowPixel(int x, int y) const {
  if (window_ == nullptr) return std::nullopt;
  SDL_Surface* target = SDL_GetWindowSurface(Window(window_));
  if (target == nullptr || x < 0 || y < 0 || x >= target->w || y >= target->h) return std::nullopt;
  // If the surface cannot be locked, no pixel is given.
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return std::nullopt;
  const Uint8* at = static_cast<const Uint8*>(target->pixels) +
                    static_cast<std::ptrdiff_t>(y) * target->pitch +
                    x * target->format->BytesPerPixel;
  Uint32 value = 0;
  // Only BytesPerPixel bytes are copied into the zeroed value before it is decoded into red, green
  // and blue.
  SDL_memcpy(&value, at, target->format->BytesPerPixel);
  Rgb colour;
  SDL_GetRGB(value, target->format, &colour.r, &colour.g, &colour.b);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return colour;
}

#else  // built without SDL2

// Without SDL no key has bytes, and Open reports that windows are not available.
std::string WindowKeyBytes(int, int) { return {}; }
bool WindowDisplay::Supported() { return false; }
WindowDisplay::~WindowDisplay() = default;
bool WindowDisplay::Open(std::string& error) {
  error = "this satwatch was built without window support (SDL2)";
  return false;
}
void WindowDisplay::Close() {}
void WindowDisplay::Show(const GraphicsSurface&) {}
void WindowDisplay::Draw(const GraphicsSurface&, int, int) {}
void WindowDisplay::Pointer(int, int, std::vector<DisplayEvent>&) {}
void WindowDisplay::Poll(std::vector<DisplayEvent>&) {}
std::optional<Rgb> WindowDisplay::WindowPixel(int, int) const { return std::nullopt; }

#endif

}  // namespace satwatch
