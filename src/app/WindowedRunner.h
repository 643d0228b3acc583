#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Result.h"
#include "platform/render/WindowEvent.h"

namespace sa {
class Engine;
namespace render {
class Renderer;
class Window;
}  // namespace render
}  // namespace sa

namespace sa::app {

/// How a `WindowedRunner` paces and stores what it makes.
struct WindowedRunnerDef {
  /// Real seconds every frame pretends to last (deterministic runs such as screenshots); 0
  /// measures the real time between frames.
  double fixedDelta = 0;
  /// Folder F12 screenshots go to (the state directory); empty disables F12.
  std::string screenshotFolder;
};

/// Drives the frame loop in a window: each frame it takes the window's events (pointers and
/// fingers to `Input`, already in logical pixels; Esc, F11, F12; resizes, focus, close), ticks
/// the engine (whose render system draws through the renderer), writes a screenshot the player
/// asked for, and presents. The window paces the loop (vsync, or its 60 fps limiter).
///
/// Hooks for the game: Esc calls the pause handler (by default `PressPauseControl`) and sets a
/// pause request; losing focus or
/// being minimised lifts every finger and calls the activity handler with false, getting focus
/// back or being restored calls it with true. Closing the window ends `Run`; the caller then
/// sends `Engine::Quit()`.
class WindowedRunner {
 public:
  /// Runs `engine` in `window`, screenshots read from `renderer`; all three must outlive it.
  /// Sets the engine's screen size (window pixels) and the interface's (the logical screen).
  WindowedRunner(Engine& engine, render::Window& window, render::Renderer& renderer,
                 WindowedRunnerDef def = {});

  /// Runs frames until the window is closed, `Stop` is called or `frames` frames ran (0: no
  /// limit). Returns the frames run.
  std::uint64_t Run(std::uint64_t frames = 0);
  /// One frame: events, engine tick, a requested screenshot, present.
  void RunFrame();
  /// One frame like `RunFrame`, written to `path` as a PNG before it is presented.
  Result<void> RunFrameAndCapture(const std::string& path);
  /// Applies one window event (what `RunFrame` does with each polled event).
  void HandleEvent(const render::WindowEvent& event);
  /// Ends `Run` after the current frame.
  void Stop() { quitRequested = true; }
  /// True once the window was closed or `Stop` was called.
  bool QuitRequested() const { return quitRequested; }

  /// Called on Esc (the game's pause); replaces any earlier handler, `PressPauseControl` too.
  void SetPauseHandler(std::function<void()> handler) { onPause = std::move(handler); }
  /// What Esc does in the game. A panel that is open is closed first, as its own close control
  /// would: the settings, the agents, and the pause (which resumes the stage). With none open,
  /// what a press of the HUD's corner control does (the settings before a stage starts, the
  /// pause during one), when a tap could press that control now. False, doing nothing, when
  /// there is no HUD or something else covers the control.
  static bool PressPauseControl(Engine& running);
  /// True (once) when Esc was pressed since the last call, for games that poll.
  bool TakePauseRequest();
  /// Called with false when the window loses focus or is minimised and with true when it is
  /// back; replaces any earlier handler.
  void SetActivityHandler(std::function<void(bool active)> handler) { onActivity = std::move(handler); }
  /// False while the window is unfocused or minimised.
  bool IsActive() const { return active; }
  /// Asks for a screenshot of the next frame (what F12 does).
  void RequestScreenshot() { screenshotRequested = true; }
  /// The file the last screenshot went to; empty when none was written.
  const std::string& LastScreenshot() const { return lastScreenshot; }

 private:
  void PollAndTick();
  void ApplyScreenSize();
  void SetActive(bool value);
  void SaveRequestedScreenshot();
  double NextDelta();

  Engine& engine;
  render::Window& window;
  render::Renderer& renderer;
  WindowedRunnerDef def;
  std::function<void()> onPause;
  std::function<void(bool)> onActivity;
  std::chrono::steady_clock::time_point lastFrame{};
  std::string lastScreenshot;
  bool quitRequested = false;
  bool pauseRequested = false;
  bool screenshotRequested = false;
  bool active = true;
  bool focused = true;
  bool minimized = false;
};

}  // namespace sa::app
