// The window display under SDL's offscreen video driver: the known test
// picture read back from the window's pixels, its keys and pointer turned
// into key words and surface pixels, and closing it.

#include "platform/window_display.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if SATWATCH_HAVE_SDL
#include <SDL.h>
#endif

namespace satwatch {
namespace {

#if SATWATCH_HAVE_SDL

class WindowDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
  }

  std::vector<DisplayEvent> Poll() {
    std::vector<DisplayEvent> events;
    window.Poll(events);
    return events;
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void PushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    Push(event);
  }
  static void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    Push(event);
  }
  static void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }

  WindowDisplay window;
};

TEST_F(WindowDisplayTest, ShowsTheTestPictureScaledByItsWholeFactor) {
  GraphicsSurface picture;
  picture.SetFillColour(2);
  picture.Bar(0, 0, 639, 239);
  picture.SetFillColour(9);
  picture.Bar(0, 240, 639, 479);
  picture.SetFillColour(15);
  picture.Bar(0, 220, 639, 259);
  picture.PutPixel(5, 5, 4);
  window.Show(picture);
  const int s = window.Scale();
  ASSERT_GE(s, 1);
  struct Probe {
    int x, y, colour;
  };
  const Probe probes[] = {{5, 5, 4},    {4, 5, 2},      {6, 6, 2},   {0, 0, 2},     {639, 219, 2},
                          {0, 220, 15}, {639, 259, 15}, {0, 260, 9}, {639, 479, 9}, {320, 240, 15}};
  for (const Probe& p : probes) {
    // Both corners of the pixel's block in the window.
    for (const int corner : {0, s - 1}) {
      const auto got = window.WindowPixel(p.x * s + corner, p.y * s + corner);
      ASSERT_TRUE(got.has_value()) << p.x << "," << p.y;
      EXPECT_EQ(*got, kVgaPalette[static_cast<std::size_t>(p.colour)]) << p.x << "," << p.y;
    }
  }
  EXPECT_FALSE(window.WindowPixel(640 * s, 0).has_value());

  // A change shows on the next Show; changes far apart both show, and the
  // rows between them stay as they were.
  picture.PutPixel(5, 5, 14);
  window.Show(picture);
  EXPECT_EQ(window.WindowPixel(5 * s, 5 * s), kVgaPalette[14]);
  picture.PutPixel(5, 5, 4);
  picture.PutPixel(600, 470, 12);
  window.Show(picture);
  EXPECT_EQ(window.WindowPixel(5 * s, 5 * s), kVgaPalette[4]);
  EXPECT_EQ(window.WindowPixel(600 * s + s - 1, 470 * s + s - 1), kVgaPalette[12]);
  EXPECT_EQ(window.WindowPixel(320 * s, 240 * s), kVgaPalette[15]);
  EXPECT_EQ(window.WindowPixel(601 * s, 470 * s), kVgaPalette[9]);
}

TEST_F(WindowDisplayTest, KeysBecomeTheTerminalsKeyWordsAndThePointerSurfacePixels) {
  Poll();  // whatever the window reported on opening
  PushKey(SDLK_UP, KMOD_NONE);
  PushKey(SDLK_LEFT, KMOD_LCTRL);
  PushKey(SDLK_PAGEDOWN, KMOD_RCTRL);
  PushKey(SDLK_F1, KMOD_NONE);
  PushKey(SDLK_F10, KMOD_NONE);
  PushKey(SDLK_RETURN, KMOD_NONE);
  PushKey(SDLK_RETURN, KMOD_LCTRL);
  PushKey(SDLK_ESCAPE, KMOD_NONE);
  PushKey(SDLK_s, KMOD_LCTRL);
  PushKey(SDLK_a, KMOD_NONE);  // its text comes as text input
  PushText("a");
  PushText("\xC3\xA4");  // ä
  const int s = window.Scale();
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100 * s + s - 1, 50 * s);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 639 * s + s - 1, 479 * s + s - 1);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);

  using K = DisplayEvent::Kind;
  const std::vector<DisplayEvent> expected = {
      {K::kKey, keys::kUp},
      {K::kKey, keys::kCtrlLeft},
      {K::kKey, keys::kCtrlPgDn},
      {K::kKey, keys::kF1},
      {K::kKey, keys::FunctionKey(10)},
      {K::kKey, keys::kEnter},
      {K::kKey, keys::kCtrlEnter},
      {K::kKey, keys::kEsc},
      {K::kKey, 0x1F13},  // Ctrl+S
      {K::kKey, 0x1E61},  // a
      {K::kKey, 0x2884},  // ä on its German key
      {K::kPointer, 0, kMouseLeft, 100, 50},
      {K::kPointer, 0, 0, 639, 479},
      {K::kKey, keys::kEsc},  // the window closed
  };
  EXPECT_EQ(Poll(), expected);
}

TEST_F(WindowDisplayTest, ClosesAndOpensAgain) {
  window.Close();
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(window.WindowPixel(0, 0).has_value());
  std::vector<DisplayEvent> events;
  window.Poll(events);  // nothing, and no crash, while closed
  EXPECT_TRUE(events.empty());
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  GraphicsSurface picture;
  picture.SetFillColour(12);
  picture.Bar(0, 0, 639, 479);
  window.Show(picture);
  EXPECT_EQ(window.WindowPixel(0, 0), kVgaPalette[12]);
}

#else

TEST(WindowDisplay, RefusesToOpenWithoutWindowSupport) {
  WindowDisplay window;
  std::string error;
  EXPECT_FALSE(window.Open(error));
  EXPECT_FALSE(error.empty());
}

#endif

}  // namespace
}  // namespace satwatch
