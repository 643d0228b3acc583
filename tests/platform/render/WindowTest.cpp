/*
 * Drives a real window on SDL's offscreen video driver by pushing synthetic SDL events and reading
 * back what the window translates them into. The event tests empty the queue first, push their
 * input, then drain again and compare the whole result, so an extra event fails them as surely as
 * a missing one. The last tests create windows themselves under a temporarily changed
 * SDL_VIDEODRIVER, to show how the requested mode and the environment together decide the driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "platform/log/Log.h"

namespace sa::render::test {
namespace {

using OffscreenWindow = OffscreenGl;

// Every event the window translates from what is queued now.
std::vector<WindowEvent> Drain(Window& window) {
  std::vector<WindowEvent> events;
  WindowEvent event;
  while (window.PollEvent(event)) events.push_back(event);
  return events;
}

// SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
// value on error. The assertion leaves only this helper, so the calling test goes on after a
// failure.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
  // SDL_Event is a union; zeroing it first keeps the fields a test does not set from holding
  // garbage.
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  // Anything but SDL_TOUCH_MOUSEID marks a genuine mouse, which the window must not filter out.
  e.button.which = 0;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// pixel positions of mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST_F(OffscreenWindow, RunsOnTheOffscreenDriverWithAGlContext) {
  EXPECT_EQ(window->VideoDriver(), "offscreen");
  EXPECT_TRUE(window->IsOffscreen());
  EXPECT_FALSE(window->GlRendererName().empty());
  EXPECT_EQ(window->DrawableWidth(), 540);
  EXPECT_EQ(window->DrawableHeight(), 1170);
}

TEST_F(OffscreenWindow, PointerAndFingerPositionsArriveInLogicalBottomLeftCoordinates) {
  // Creating the window may have queued events of its own; they would upset the exact count below.
  Drain(*window);
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 585));
  Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 540;
  motion.motion.y = 1170;
  Push(motion);
  // On a 540x1170 window 0.25 across is pixel 135, or 270 logical. 0.75 down is pixel 877.5, which
  // is 292.5 from the bottom, or 585 logical.
  Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  Push(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERUP, 7, 1.0f, 0.0f));
  // Touch screens echo fingers as mouse events; those must not arrive twice.
  SDL_Event echoed = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  echoed.button.which = SDL_TOUCH_MOUSEID;
  Push(echoed);

  struct Expected {
    WindowEventType type;
    Vec2 position;
  };
  const Expected expected[] = {
      {WindowEventType::PointerDown, {540, 1170}}, {WindowEventType::PointerUp, {0, 2340}},
      {WindowEventType::PointerMove, {1080, 0}},   {WindowEventType::FingerDown, {270, 585}},
      {WindowEventType::FingerMove, {540, 1170}},  {WindowEventType::FingerUp, {1080, 2340}},
  };
  const std::vector<WindowEvent> events = Drain(*window);
  // Six of the seven pushed events are expected, the echoed click being the one left out. This
  // must stop the test on a mismatch, since the loop indexes both lists.
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].type, expected[i].type) << "event " << i;
    EXPECT_NEAR(events[i].position.x, expected[i].position.x, 1e-3f) << "event " << i;
    EXPECT_NEAR(events[i].position.y, expected[i].position.y, 1e-3f) << "event " << i;
  }
  EXPECT_EQ(events[0].button, MouseButton::Left);
  EXPECT_EQ(events[1].button, MouseButton::Right);
  EXPECT_EQ(events[3].fingerId, 7);
}

TEST_F(OffscreenWindow, OnlyTheGameKeysArriveAndRepeatsAreDropped) {
  Drain(*window);
  Push(KeyDown(SDLK_ESCAPE));
  Push(KeyDown(SDLK_a));
  Push(KeyDown(SDLK_F11));
  Push(KeyDown(SDLK_F11, true));
  Push(KeyDown(SDLK_F12));
  const std::vector<WindowEvent> events = Drain(*window);
  // Five presses go in: the letter and the held F11 vanish, leaving the three keys in the order
  // they were pushed.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, Key::Escape);
  EXPECT_EQ(events[1].key, Key::F11);
  EXPECT_EQ(events[2].key, Key::F12);
  for (const WindowEvent& e : events) EXPECT_EQ(e.type, WindowEventType::KeyDown);
}

TEST_F(OffscreenWindow, WindowEventsBecomeOurOwn) {
  Drain(*window);
  auto windowEvent = [&](Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
  };
  Push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const WindowEventType expected[] = {WindowEventType::FocusLost, WindowEventType::FocusGained,
                                      WindowEventType::Minimized, WindowEventType::Restored,
                                      WindowEventType::Quit};
  const std::vector<WindowEvent> events = Drain(*window);
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].type, expected[i]) << "event " << i;
}

TEST_F(OffscreenWindow, ResizeReportsTheNewSizeAndRemapsPointers) {
  Drain(*window);
  window->SetSize(800, 2400);
  const std::vector<WindowEvent> resized = Drain(*window);
  ASSERT_FALSE(resized.empty());
  // Only the last event is examined, because a resize may bring other window events before it.
  EXPECT_EQ(resized.back().type, WindowEventType::Resized);
  EXPECT_EQ(resized.back().width, 800);
  EXPECT_EQ(resized.back().height, 2400);
  // The mapping must already match the new size, or the click below would be converted with the
  // old canvas.
  EXPECT_EQ(window->Mapping().Canvas(), ScreenMapping(800, 2400).Canvas());
  // The top bar is 333 pixels tall: a click at the canvas's top-left corner is logical (0, 2340).
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 333));
  const std::vector<WindowEvent> events = Drain(*window);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].position.x, 0, 1e-3f);
  // One window pixel is 1 / 0.7407 = 1.35 logical units here, so rounding the canvas to whole
  // pixels needs this wider tolerance.
  EXPECT_NEAR(events[0].position.y, 2340, 2.0f);
}

TEST_F(OffscreenWindow, FullScreenToggles) {
  ASSERT_FALSE(window->IsFullscreen());
  window->ToggleFullscreen();
  EXPECT_TRUE(window->IsFullscreen());
  window->ToggleFullscreen();
  EXPECT_FALSE(window->IsFullscreen());
  Drain(*window);
}

// Sets SDL_VIDEODRIVER for one scope and puts the previous value back.
class VideoDriverOverride {
 public:
  // The previous value is copied into a string because the pointer from getenv may not survive the
  // setenv that follows.
  explicit VideoDriverOverride(const char* driver) {
    if (const char* previous = std::getenv("SDL_VIDEODRIVER")) saved = previous;
    setenv("SDL_VIDEODRIVER", driver, 1);
  }
  ~VideoDriverOverride() {
    if (saved) {
      setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    } else {
      // A variable that was not set before is removed again, as an empty value would not be the
      // same as none.
      unsetenv("SDL_VIDEODRIVER");
    }
  }

 private:
  std::optional<std::string> saved;
};

// Makes no window of its own, unlike the offscreen fixture: each test calls Window::Create after
// it has chosen the driver.
class WindowCreate : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
};

// Window creation that cannot succeed must say why, not abort.
TEST_F(WindowCreate, FailsCleanlyWithoutAUsableDisplay) {
  struct Case {
    const char* driver;
    const char* message;
  };
  // "dummy" is what SDL ends up with when it finds no display and no offscreen driver.
  const Case cases[] = {{"dummy", "no display available"}, {"no-such-driver", "cannot start SDL video"}};
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so the environment is restored before the next case saves it
    // again.
    VideoDriverOverride driver(c.driver);
    auto window = Window::Create({.mode = WindowMode::Desktop});
    ASSERT_FALSE(window.IsOk()) << c.driver;
    EXPECT_NE(window.GetError().message.find(c.message), std::string::npos) << window.GetError().message;
  }
}

TEST_F(WindowCreate, DesktopModeHonoursAnExplicitOffscreenDriver) {
  // Declared before the window so that it is destroyed after it, and the driver setting holds for
  // the window's whole life.
  VideoDriverOverride driver("offscreen");
  auto window = Window::Create({.width = 64, .height = 128, .mode = WindowMode::Desktop});
  ASSERT_TRUE(window.IsOk()) << window.GetError().message;
  EXPECT_TRUE(window.Value()->IsOffscreen());
  EXPECT_EQ(window.Value()->VideoDriver(), "offscreen");
}

TEST_F(WindowCreate, OffscreenModeWinsOverTheEnvironmentsDriver) {
  // This same name makes creation fail in Desktop mode, so success here shows that Offscreen mode
  // does not use it.
  VideoDriverOverride driver("no-such-driver");
  auto window = Window::Create({.width = 64, .height = 128, .mode = WindowMode::Offscreen});
  ASSERT_TRUE(window.IsOk()) << window.GetError().message;
  EXPECT_EQ(window.Value()->VideoDriver(), "offscreen");
  EXPECT_EQ(window.Value()->Width(), 64);
}

}  // namespace
}  // namespace sa::render::test
