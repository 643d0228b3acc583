#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/render/ScreenMapping.h"
#include "platform/render/WindowEvent.h"

namespace sa::render {

/// Where a window's pixels go.
enum class WindowMode {
  /// A real window on the display; creation fails when there is none, unless the environment
  /// sets SDL_VIDEODRIVER=offscreen, which makes it an offscreen window.
  Desktop,
  Offscreen,  ///< SDL's `offscreen` driver (EGL, Mesa llvmpipe): same GL context, no display needed
};

/// Whether presenting waits for the display's refresh.
enum class VSync { On, Off };

/// Creation parameters of a `Window`.
struct WindowDef {
  std::string title = "Silent Arc";  ///< window title bar text
  int width = 540;                   ///< window pixels
  int height = 1170;                 ///< window pixels
  WindowMode mode = WindowMode::Desktop;
  bool fullscreen = false;  ///< start full screen (desktop resolution)
  /// On: swap interval 1, or a 60 fps frame limiter when the driver refuses it. Ignored offscreen,
  /// where frames are never throttled.
  VSync vsync = VSync::On;
};

/// A resizable window with a current OpenGL 3.3 core context, and the source of input events.
/// Owns the SDL video subsystem reference and the context; destroy renderers before it.
class Window {
 public:
  /// Opens the window and makes its GL context current. Fails (never aborts) when SDL has no
  /// usable video driver, no display in desktop mode, or no GL 3.3 core context.
  static Result<std::unique_ptr<Window>> Create(const WindowDef& def);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Takes the next translated event; false when the queue is empty. Events the game does not
  /// use are dropped. Keeps `Size()` and `Mapping()` up to date as resize events pass.
  bool PollEvent(WindowEvent& event);
  /// Shows the frame drawn since the last call (swap), then throttles to 60 fps when vsync was
  /// asked for but is unavailable.
  void Present();

  /// Switches between a window and desktop-resolution full screen.
  void SetFullscreen(bool fullscreen);
  /// Flips full screen (the F11 action).
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  /// True while the window covers the desktop.
  bool IsFullscreen() const;
  /// Resizes the window (in window pixels); in offscreen mode this is how tests pick a size.
  void SetSize(int width, int height);

  /// Window width in window pixels (the space of pointer positions before mapping).
  int Width() const;
  /// Window height in window pixels.
  int Height() const;
  /// GL default framebuffer width in pixels (larger than `Width()` on high-DPI displays).
  int DrawableWidth() const;
  /// GL default framebuffer height in pixels.
  int DrawableHeight() const;
  /// Letterboxing of the logical screen into this window's pixels (used for input).
  ScreenMapping Mapping() const;

  /// True for offscreen windows (asked for, or by SDL_VIDEODRIVER=offscreen).
  bool IsOffscreen() const;
  /// The SDL video driver in use ("x11", "wayland", "offscreen").
  std::string_view VideoDriver() const;
  /// True when presenting waits for the display's refresh (swap interval 1 accepted).
  bool HasVSync() const;
  /// The GL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"), for the start-up log line.
  std::string_view GlRendererName() const;

  /// Makes this window's GL context current on the calling thread.
  void MakeCurrent();

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);
  std::unique_ptr<State> state;
};

}  // namespace sa::render
