#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/base/Result.h"
#include "platform/content/ComponentRegistry.h"

namespace sa {
class AnimatorLibrary;
class AudioSystem;
class Engine;
class RenderSystem;
class TemplateLibrary;
namespace render {
class GlRenderer;
class Window;
}  // namespace render
}  // namespace sa

namespace sa::app {

class WindowedRunner;

/// Creation parameters of an `OffscreenGame`.
struct OffscreenGameDef {
  std::string contentDir;    ///< the game's content folder
  std::string settingsFile;  ///< the settings store's file; empty keeps the store in memory
  std::uint64_t seed = 1;    ///< seed of the engine's random source
  int width = 540;           ///< window pixels
  int height = 1170;         ///< window pixels
};

/// The whole game as a screenshot run builds it, in-process: the content with the game's
/// components, the animators with the game's state behaviours, the settings store, an offscreen
/// window (SDL's offscreen driver, EGL) with the GL renderer and the render system, the silent
/// audio device, and a windowed runner at a fixed 1/60 s per frame; the splash scene is loaded.
/// For tests and benchmarks that need the game's real frames. One at a time per process: the
/// game's managers are process-wide.
class OffscreenGame {
 public:
  /// Builds the game; fails with the reason when the offscreen GL context or the start scene
  /// cannot be had.
  static Result<std::unique_ptr<OffscreenGame>> Create(const OffscreenGameDef& def);
  /// Takes the world down before the systems it reaches, and the renderer before its window.
  ~OffscreenGame();
  OffscreenGame(const OffscreenGame&) = delete;
  OffscreenGame& operator=(const OffscreenGame&) = delete;

  /// The engine; valid while this lives.
  Engine& GetEngine() { return *engine; }
  /// The offscreen window.
  render::Window& GetWindow() { return *window; }
  /// The GL renderer (`ReadPixels` gives the last frame before it is presented).
  render::GlRenderer& GetRenderer() { return *renderer; }
  /// The frame loop: engine tick, render, present; 1/60 s of real time per frame.
  WindowedRunner& Runner() { return *runner; }

 private:
  OffscreenGame() = default;

  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::GlRenderer> renderer;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<WindowedRunner> runner;
};

}  // namespace sa::app
