#pragma once

namespace sa {
class Engine;
class GameObject;
class Slider;
class Text;
namespace render {
class LineRenderer;
class ParticleEffect;
class Renderer;
class TrailRenderer;
}  // namespace render
}  // namespace sa

namespace sa::app {

/// The rendering showcase (`--demo-render`), built in code: a floor and walls, a few meshes of
/// every primitive (one with the aimed-at outline) under the sun with shadows, a dashed path
/// whose dashes scroll, a sphere circling with a trail, a looping particle burst, and a screen
/// canvas with a panel, icons, an outlined title, a ring gauge and a slider, all seen through a
/// virtual camera that orbits the middle of the scene on the camera brain. Everything moves by
/// tweens, so the scene needs no code of its own per frame. Pointers to the notable parts stay
/// valid while the world keeps the objects.
struct DemoScene {
  GameObject* camera = nullptr;    ///< the main camera, tagged "MainCamera", driven by the brain
  GameObject* outlined = nullptr;  ///< the box drawn with the outline highlight
  render::LineRenderer* path = nullptr;
  render::TrailRenderer* trail = nullptr;
  render::ParticleEffect* burst = nullptr;
  Slider* slider = nullptr;
  Text* title = nullptr;

  /// Builds the scene into `engine`'s world and sets `renderer`'s lighting.
  static DemoScene Build(Engine& engine, render::Renderer& renderer);
};

}  // namespace sa::app
