/*
 * Opens an SDL window with an OpenGL 3.3 core context, on the display or offscreen, and turns
 * SDL's event queue into the game's own events. Creation fills a shared state object step by step,
 * and that object's destructor unwinds whatever was reached when a later step fails. Polling
 * drains the queue through one translator, which also refreshes the cached window size that
 * pointer mapping depends on. Desktop windows change size in place, while offscreen ones are
 * replaced and then post a resize event, so both reach callers by the same path. Presenting swaps
 * buffers and may sleep to hold the frame rate.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "platform/base/Assert.h"
#include "platform/log/Log.h"
#include "platform/render/DriverLeakScope.h"

namespace sa::render {
namespace {

constexpr double LimiterFrameSeconds = 1.0 / 60.0;

// Reads SDL's last error text, so call it before another SDL call can overwrite that text.
std::string SdlError(std::string_view what) { return "window: " + std::string(what) + ": " + SDL_GetError(); }

}  // namespace

// Holds everything behind the public class, so the header needs no SDL or GL types. Create owns it
// first and hands it to the window only once the required steps have succeeded.
struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // May differ from the requested mode: Create changes Desktop to Offscreen when the environment
  // asks for that driver.
  WindowMode mode = WindowMode::Desktop;
  std::string driver;
  std::string glRenderer;
  // Set only after the subsystem started, so a failed start is not paired with a quit.
  bool videoStarted = false;
  bool vsync = false;
  bool limiter = false;
  // Performance-counter ticks of the frame the limiter counts from; 0 means no frame has been
  // timed yet.
  Uint64 lastPresent = 0;
  // Cached size in window units, not drawable pixels; a desktop resize by the user shows up here
  // once its event is polled.
  int width = 0;
  int height = 0;
  // The window's size before full screen, given back on the way out: without a window manager
  // nobody else restores it.
  int windowedWidth = 0;
  int windowedHeight = 0;

  // Releases in reverse order of creation, skipping steps never reached: the context goes before
  // its window, and video shuts down last.
  ~State() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vec2 ToLogical(float windowX, float windowY) const {
    return ScreenMapping(width, height).WindowToLogical({windowX, windowY});
  }

  bool Translate(const SDL_Event& e, WindowEvent& out);
  void ReplaceOffscreenWindow(int newWidth, int newHeight, bool fullscreen);
};

void Window::State::ReplaceOffscreenWindow(int newWidth, int newHeight, bool fullscreen) {
  // NOTE: the offscreen driver's EGL surface keeps the size the window was created with, so a
  // resize needs a new window; the GL context, and everything made in it, moves over to it.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* replacement = nullptr;
  {
    DriverLeakScope leakScope;
    replacement = SDL_CreateWindow(SDL_GetWindowTitle(window), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   newWidth, newHeight, flags);
  }
  if (!replacement || SDL_GL_MakeCurrent(replacement, context) != 0) {
    log::Warning(SdlError("cannot resize the offscreen window"));
    if (replacement) SDL_DestroyWindow(replacement);
    // The old window is kept until the switch succeeds, so the context can be bound back to it
    // here.
    SDL_GL_MakeCurrent(window, context);
    return;
  }
  SDL_DestroyWindow(window);
  window = replacement;
  SDL_GetWindowSize(window, &width, &height);
  // Report it like a desktop resize, so callers see one behaviour.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.windowID = SDL_GetWindowID(window);
  resized.window.data1 = width;
  resized.window.data2 = height;
  SDL_PushEvent(&resized);
}

// Returns true when the event has a game equivalent. `out` is reset first and may be partly filled
// even on false, so its contents count only on true.
bool Window::State::Translate(const SDL_Event& e, WindowEvent& out) {
  out = WindowEvent{};
  switch (e.type) {
    case SDL_QUIT:
      out.type = WindowEventType::Quit;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Stored before returning, so pointer events later in the queue are mapped with the new
          // size.
          width = e.window.data1;
          height = e.window.data2;
          out.type = WindowEventType::Resized;
          out.width = width;
          out.height = height;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.type = WindowEventType::FocusLost;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.type = WindowEventType::FocusGained;
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.type = WindowEventType::Minimized;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          out.type = WindowEventType::Restored;
          return true;
        default:
          return false;
      }
    case SDL_KEYDOWN:
      if (e.key.repeat) return false;
      out.type = WindowEventType::KeyDown;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
          out.key = Key::Escape;
          return true;
        case SDLK_F11:
          out.key = Key::F11;
          return true;
        case SDLK_F12:
          out.key = Key::F12;
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touch screens also send emulated mouse events; the finger events already carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT:
          out.button = MouseButton::Left;
          break;
        case SDL_BUTTON_MIDDLE:
          out.button = MouseButton::Middle;
          break;
        case SDL_BUTTON_RIGHT:
          out.button = MouseButton::Right;
          break;
        default:
          return false;
      }
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
      out.position = ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = WindowEventType::PointerMove;
      out.position = ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // Example for a 540 × 1170 window: a finger at (0.5, 0.25) becomes window point (270,
      // 292.5), and at scale 0.5 with y flipped that is logical (540, 1755).
      out.type = e.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                 : e.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                          : WindowEventType::FingerMove;
      // Finger coordinates arrive normalised to the window.
      out.position =
          ToLogical(e.tfinger.x * static_cast<float>(width), e.tfinger.y * static_cast<float>(height));
      out.fingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
      return true;
    default:
      return false;
  }
}

Result<std::unique_ptr<Window>> Window::Create(const WindowDef& def) {
  SA_ASSERT(def.width > 0 && def.height > 0, "window: the size must be positive");
  auto state = std::make_unique<State>();
  state->mode = def.mode;
  {
    DriverLeakScope leakScope;
    // The hint must outrank SDL_VIDEODRIVER from the environment, or a desktop session's setting
    // would put an offscreen window on the display.
    if (def.mode == WindowMode::Offscreen) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The driver is picked during the call above, so the override can end here, whether or not the
    // start succeeded.
    if (def.mode == WindowMode::Offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initResult != 0) {
      std::string message = SdlError("cannot start SDL video");
      SDL_ClearError();
      return Error{message + "; run headless or install a display/EGL driver"};
    }
    state->videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    state->driver = driver ? driver : "";
    if (def.mode == WindowMode::Desktop && (state->driver == "offscreen" || state->driver == "dummy")) {
      // SDL falls back to these drivers by itself when there is no display; only an explicit
      // SDL_VIDEODRIVER=offscreen means the caller wants an invisible window.
      const char* asked = std::getenv("SDL_VIDEODRIVER");
      // Example: 'dummy' is refused whatever was asked, and 'offscreen' is refused unless the
      // variable is exactly that word; a list such as 'offscreen,x11' does not match.
      if (state->driver != "offscreen" || !asked || std::string_view(asked) != "offscreen") {
        return Error{"window: no display available (SDL fell back to the '" + state->driver +
                     "' video driver); run headless or use the offscreen window mode"};
      }
      log::Info("window: SDL_VIDEODRIVER=offscreen asks for an offscreen window");
      state->mode = WindowMode::Offscreen;
    }

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     def.width, def.height, flags);
    if (!state->window) return Error{SdlError("cannot create the " + state->driver + " window")};
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
      return Error{SdlError("cannot create an OpenGL 3.3 core context on '" + state->driver + "'")};
    }
  }
  if (SDL_GL_MakeCurrent(state->window, state->context) != 0) {
    return Error{SdlError("cannot make the GL context current")};
  }
  // epoxy encodes the version as major times ten plus minor, so 3.3 gives 33; it queries the
  // current context, hence the check after the context is made current.
  if (epoxy_gl_version() < 33) {
    return Error{"window: the GL context on '" + state->driver + "' is older than OpenGL 3.3"};
  }
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  state->glRenderer = rendererName ? rendererName : "unknown";
  SDL_GetWindowSize(state->window, &state->width, &state->height);

  if (state->mode == WindowMode::Offscreen) {
    SDL_GL_SetSwapInterval(0);
  } else if (def.vsync == VSync::On) {
    // A return of 0 means the driver accepted the interval; otherwise the limiter in Present takes
    // over.
    state->vsync = SDL_GL_SetSwapInterval(1) == 0;
    state->limiter = !state->vsync;
    if (state->limiter)
      log::Warning("window: vsync unavailable (" + std::string(SDL_GetError()) +
                   "); limiting to 60 frames per second");
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  log::Info("window: " + std::to_string(state->width) + "x" + std::to_string(state->height) + " on '" +
            state->driver + "', GL renderer " + state->glRenderer);
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : state(std::move(state)) {}
// Defined here because destroying the state needs its full type, which the header only declares.
Window::~Window() = default;

// Skips events with no game equivalent, so false really means the queue is drained; `event` may
// have been overwritten by then.
bool Window::PollEvent(WindowEvent& event) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (state->Translate(e, event)) return true;
  }
  return false;
}

void Window::Present() {
  SDL_GL_SwapWindow(state->window);
  if (!state->limiter) return;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // With a counter of 1,000,000,000 ticks per second this is 16,666,666 ticks.
  const Uint64 frameTicks = static_cast<Uint64>(LimiterFrameSeconds * static_cast<double>(frequency));
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 due = state->lastPresent + frameTicks;
  if (state->lastPresent != 0 && now < due) {
    // Example: at that frequency, presenting 10,000,000 ticks after the last frame leaves
    // 6,666,666, which truncates to a 6 ms sleep. Counting on from `due` rather than the wake-up
    // time keeps rounding from adding up.
    SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    // Missed deadlines restart the cadence instead of bursting to catch up.
    state->lastPresent = due;
  } else {
    state->lastPresent = now;
  }
}

void Window::SetFullscreen(bool fullscreen) {
  if (state->mode == WindowMode::Offscreen) {
    if (fullscreen != IsFullscreen()) state->ReplaceOffscreenWindow(state->width, state->height, fullscreen);
    return;
  }
  if (fullscreen == IsFullscreen()) return;
  if (fullscreen) {
    // Must be saved before the switch, since the cached size is refreshed afterwards.
    state->windowedWidth = state->width;
    state->windowedHeight = state->height;
  }
  if (SDL_SetWindowFullscreen(state->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning(SdlError("cannot change full screen"));
  } else if (!fullscreen && state->windowedWidth > 0 && state->windowedHeight > 0) {
    // The saved size is still 0 when the window was created full screen, and then SDL's own choice
    // stands.
    SDL_SetWindowSize(state->window, state->windowedWidth, state->windowedHeight);
  }
  SDL_GetWindowSize(state->window, &state->width, &state->height);
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(state->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetSize(int width, int height) {
  SA_ASSERT(width > 0 && height > 0, "window: the size must be positive");
  if (state->mode == WindowMode::Offscreen) {
    // An unchanged size returns without rebuilding the window or posting a resize event.
    if (width != state->width || height != state->height) {
      state->ReplaceOffscreenWindow(width, height, IsFullscreen());
    }
    return;
  }
  SDL_SetWindowSize(state->window, width, height);
  SDL_GetWindowSize(state->window, &state->width, &state->height);
}

int Window::Width() const { return state->width; }
int Window::Height() const { return state->height; }

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  // Asked from SDL each time, as a high-DPI drawable can be larger than the cached window size.
  SDL_GL_GetDrawableSize(state->window, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(state->window, &w, &h);
  return h;
}

ScreenMapping Window::Mapping() const { return ScreenMapping(state->width, state->height); }
bool Window::IsOffscreen() const { return state->mode == WindowMode::Offscreen; }
// The view points into the state, so it must not outlive the window.
std::string_view Window::VideoDriver() const { return state->driver; }
bool Window::HasVSync() const { return state->vsync; }
std::string_view Window::GlRendererName() const { return state->glRenderer; }
void Window::MakeCurrent() { SDL_GL_MakeCurrent(state->window, state->context); }

}  // namespace sa::render
