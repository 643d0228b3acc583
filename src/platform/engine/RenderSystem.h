#pragma once
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/CameraView.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/time/EngineSystem.h"
#include "platform/ui/RendererPainter.h"

namespace sa {

class Engine;
class GameObject;

namespace render {
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class Renderer;
class TrailRenderer;
}  // namespace render

/// Components a render-system frame drew, by kind (the renderer's `FrameStats` count what
/// reached it).
struct RenderCounts {
  int meshes = 0;
  int lines = 0;
  int trails = 0;           ///< trails with at least two points
  int particleEffects = 0;  ///< effects with live particles
};

/// Draws the world and the interface once per frame, in `OnRender` (after the camera brain):
/// advances every live `ParticleEffect` and `TrailRenderer` by the frame's game delta, sees the
/// world through the main camera, submits every live `MeshRenderer`, `LineRenderer`,
/// `TrailRenderer` and `ParticleEffect`, then paints the interface on top, all in one renderer
/// frame. With a renderer that shows nothing (`Renderer::WantsFrames`, the null renderer of a
/// headless run) the effects, trails, view and interface layout advance just the same, so the
/// game reads the same of them, but the renderer is sent no frame and `LastCounts` stays empty.
/// Steady frames allocate nothing.
///
/// The main camera is the brain's main camera object when set, else the first active object
/// tagged "MainCamera" (kept while it stays active and tagged); its world pose and `CameraLens` (field of
/// view, clip planes) make the view. Without one the default `CameraView` is used.
class RenderSystem final : public EngineSystem {
 public:
  /// Draws `engine`'s world through `renderer`; both must outlive it. Adds itself to the
  /// engine's systems and removes itself when destroyed. It takes over painting the interface:
  /// the interface system's own painter is cleared, so the interface is painted once, inside
  /// the renderer's frame (do not give the interface system a painter afterwards).
  RenderSystem(Engine& engine, render::Renderer& renderer);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Simulates effects and trails, then draws the frame (`BeginFrame` … `EndFrame`) when the
  /// renderer shows frames, else lays the interface out.
  void OnRender(const Time& time) override;

  /// The object the view comes from now, or nullptr when there is none.
  GameObject* MainCamera() const;
  /// The view the main camera gives now (the default view when there is none).
  render::CameraView MainCameraView() const;
  /// The view of `camera`'s world pose and lens (default lens values when it has no `CameraLens`).
  static render::CameraView ViewOf(const GameObject& camera);

  /// The view of the last frame drawn.
  const render::CameraView& LastView() const { return view; }
  /// World point to logical screen point through the last frame's view; nothing when the
  /// point is behind the camera. Suits `Canvas::SetWorldToScreen`.
  std::optional<Vec2> WorldToScreen(const Vec3& world) const;
  /// What the last frame drew, by component kind.
  const RenderCounts& LastCounts() const { return counts; }

  /// The renderer frames are drawn through.
  render::Renderer& GetRenderer() { return renderer; }
  /// The painter the interface is painted with.
  RendererPainter& Painter() { return painter; }

 private:
  void Collect();
  void Draw();
  GameObject* FindTaggedCamera() const;

  Engine& engine;
  render::Renderer& renderer;
  RendererPainter painter;
  LiveList<render::MeshRenderer> liveMeshes;
  LiveList<render::LineRenderer> liveLines;
  LiveList<render::TrailRenderer> liveTrails;
  LiveList<render::ParticleEffect> liveEffects;
  render::CameraView view;
  RenderCounts counts;
  std::vector<render::MeshRenderer*> meshes;
  std::vector<render::LineRenderer*> lines;
  std::vector<render::TrailRenderer*> trails;
  std::vector<render::ParticleEffect*> effects;
  // The tagged camera is looked up only when the last one found is gone, with a kept stack,
  // so finding it costs no allocation and no walk in steady frames.
  mutable Ref<GameObject> taggedCamera;
  mutable std::vector<GameObject*> searchStack;
};

}  // namespace sa
