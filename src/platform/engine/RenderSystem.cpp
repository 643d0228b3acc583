#include "platform/engine/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleEffect.h"
#include "platform/render/components/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraLens.h"

namespace sa {
namespace {

constexpr const char* MainCameraTag = "MainCamera";
// A stage holds a few hundred renderers; reserving up front keeps the first frames from
// growing the lists one step at a time.
constexpr std::size_t ReservedRenderers = 512;
constexpr std::size_t ReservedEffects = 64;

}  // namespace

RenderSystem::RenderSystem(Engine& engine, render::Renderer& renderer)
    : engine(engine),
      renderer(renderer),
      painter(renderer),
      liveMeshes(engine.GetWorld().LiveOfType<render::MeshRenderer>()),
      liveLines(engine.GetWorld().LiveOfType<render::LineRenderer>()),
      liveTrails(engine.GetWorld().LiveOfType<render::TrailRenderer>()),
      liveEffects(engine.GetWorld().LiveOfType<render::ParticleEffect>()) {
  meshes.reserve(ReservedRenderers);
  lines.reserve(ReservedEffects);
  trails.reserve(ReservedEffects);
  effects.reserve(ReservedEffects);
  searchStack.reserve(ReservedRenderers);
  engine.Ui().SetPainter(nullptr);
  engine.AddSystem(*this);
}

RenderSystem::~RenderSystem() { engine.RemoveSystem(*this); }

// Tries the cheapest source first: the brain's camera, then the cached object, then a full search
// whose result replaces the cache. A null result is no cache hit, so without any camera the search
// runs again on each call.
GameObject* RenderSystem::MainCamera() const {
  if (GameObject* camera = engine.Cameras().MainCamera()) return camera;
  GameObject* cached = taggedCamera.Get();
  if (cached && cached->IsActiveInHierarchy() && cached->CompareTag(MainCameraTag)) return cached;
  taggedCamera = FindTaggedCamera();
  return taggedCamera.Get();
}

GameObject* RenderSystem::FindTaggedCamera() const {
  // The same pre-order as World::FindWithTag, over a stack that keeps its capacity.
  const World& world = engine.GetWorld();
  searchStack.clear();
  // Pushed in reverse so they pop in their own order: roots A, B, C are stacked C, B, A, and A
  // comes off first. Children are pushed the same way, which visits a whole subtree before the
  // next sibling.
  for (std::size_t i = world.RootCount(); i-- > 0;) searchStack.push_back(&world.Root(i));
  while (!searchStack.empty()) {
    GameObject* at = searchStack.back();
    searchStack.pop_back();
    // Skipping an object also skips everything below it, since its children are never pushed. That
    // is why ActiveSelf is enough here: any object reached has only active ancestors.
    if (!at->ActiveSelf() || at->IsPendingDestroy()) continue;
    if (at->CompareTag(MainCameraTag)) return at;
    for (std::size_t i = at->ChildCount(); i-- > 0;) searchStack.push_back(&at->Child(i));
  }
  return nullptr;
}

render::CameraView RenderSystem::ViewOf(const GameObject& camera) {
  render::CameraView result;
  const Transform& transform = camera.GetTransform();
  result.position = transform.Position();
  result.rotation = transform.Rotation();
  // Without a lens the CameraView defaults for field of view and clip planes stay in place.
  if (const CameraLens* lens = camera.GetComponent<CameraLens>()) {
    result.fieldOfView = lens->FieldOfView();
    result.nearPlane = lens->NearClip();
    result.farPlane = lens->FarClip();
  }
  return result;
}

render::CameraView RenderSystem::MainCameraView() const {
  const GameObject* camera = MainCamera();
  return camera ? ViewOf(*camera) : render::CameraView{};
}

std::optional<Vec2> RenderSystem::WorldToScreen(const Vec3& world) const {
  const Vec3 screen = render::WorldToScreen(view, world);
  // A point at exactly zero depth is rejected along with those behind the camera.
  if (screen.z <= 0) return std::nullopt;
  return Vec2(screen.x, screen.y);
}

namespace {

template <typename T>
void CopyLive(const LiveList<T>& from, std::vector<T*>& to) {
  to.clear();
  for (std::size_t i = 0; i < from.Size(); ++i) {
    if (T* component = from[i]) to.push_back(component);
  }
}

}  // namespace

void RenderSystem::Collect() {
  // A snapshot: simulating and drawing must not see components a handler switches meanwhile.
  CopyLive(liveMeshes, meshes);
  CopyLive(liveLines, lines);
  CopyLive(liveTrails, trails);
  CopyLive(liveEffects, effects);
}

void RenderSystem::OnRender(const Time& time) {
  // Effects and trails live in game time: slow motion slows them and a pause holds them. They
  // advance whether or not anything is shown, so the game reads the same of them either way.
  const float dt = time.DeltaTime();
  for (std::size_t i = 0, count = liveEffects.Size(); i < count; ++i) {
    if (render::ParticleEffect* effect = liveEffects[i]) effect->Simulate(dt);
  }
  for (std::size_t i = 0, count = liveTrails.Size(); i < count; ++i) {
    if (render::TrailRenderer* trail = liveTrails[i]) trail->Advance(dt);
  }
  view = MainCameraView();
  if (!renderer.WantsFrames()) {
    // Headless: nothing is drawn, but the interface is laid out where painting would have
    // laid it out, since the game reads positions and hit areas from the last layout.
    counts = {};
    engine.Ui().UpdateLayout();
    return;
  }
  Collect();
  renderer.BeginFrame(view);
  Draw();
  engine.Ui().Paint(painter);
  renderer.EndFrame();
}

void RenderSystem::Draw() {
  counts = {};
  for (render::MeshRenderer* mesh : meshes) {
    render::PrimitiveShape shape = render::PrimitiveShape::Box;
    render::MeshRenderer::ShapeFromName(mesh->mesh, shape);
    renderer.DrawMesh(renderer.Primitive(shape), mesh->ModelMatrix(), mesh->GetMaterial());
    ++counts.meshes;
  }
  for (render::LineRenderer* line : lines) {
    renderer.DrawLine(line->Describe());
    ++counts.lines;
  }
  for (render::TrailRenderer* trail : trails) {
    const render::LineDef ribbon = trail->Describe();
    if (ribbon.points.size() < 2) continue;
    renderer.DrawLine(ribbon);
    ++counts.trails;
  }
  for (render::ParticleEffect* effect : effects) {
    if (effect->Particles().empty()) continue;
    renderer.DrawParticles(effect->Particles());
    ++counts.particleEffects;
  }
}

}  // namespace sa
