#include "ui/WorldCanvasController.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/ObjectPoolingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraView.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace {

/// Depths nearer than this are treated as behind the camera: the gauge is hidden.
constexpr float NearestDepth = 0.05f;
/// Colliders a line of sight passes (its own bodies, glass) before it is taken as blocked.
constexpr int MostPassedColliders = 8;
/// World units a line of sight steps past a collider it passes before looking on.
constexpr float PassStep = 0.01f;
/// Renderers more transparent than this are glass: they do not hide what is behind them.
constexpr float OpaqueAlpha = 0.99f;

bool Translucent(const sa::GameObject& object) {
  const auto* renderer = object.GetComponent<sa::render::MeshRenderer>();
  return renderer && renderer->color.a < OpaqueAlpha;
}

/// True when a person sees through the collider on `object`: it is drawn as glass, or it is a
/// box round a display whose parts include glass (a vitrine, a fish tank), whose solid parts
/// sit below the glass.
bool SeeThrough(const sa::GameObject& object) {
  if (object.GetComponent<sa::render::MeshRenderer>()) return Translucent(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (Translucent(object.Child(i))) return true;
  }
  return false;
}

/// True when `collider` hides what lies behind it from a person: a solid collider one cannot
/// see through, and none of the bodies `sight` lets pass.
bool Hides(const sa::Collider& collider, const WorldCanvasController::Sight& sight) {
  if (collider.IsTrigger()) return false;
  const sa::GameObject& object = collider.GetGameObject();
  for (const sa::Ref<sa::GameObject>& passing : sight.passes) {
    if (passing && object.IsChildOf(*passing)) return false;
  }
  return !SeeThrough(object);
}

std::optional<sa::render::CameraView> MainView() {
  const sa::GameObject* camera = sa::Engine::Current().Cameras().MainCamera();
  if (!camera) return std::nullopt;
  return sa::RenderSystem::ViewOf(*camera);
}

}  // namespace

void WorldCanvasController::Awake() {
  if (!SingletonInitialize()) return;
  pins.reserve(16);
  sa::Canvas* canvas = GetGameObject().GetComponent<sa::Canvas>();
  if (!canvas) return;
  const sa::Ref<WorldCanvasController> self(this);
  canvas->SetWorldToScreen([self](const sa::Vec3& world) -> std::optional<sa::Vec2> {
    const std::optional<sa::render::CameraView> view = MainView();
    if (!view || !self) return std::nullopt;
    const sa::Vec3 screen = sa::render::WorldToScreen(*view, self->RideOnCamera(world, *view));
    if (screen.z <= 0) return std::nullopt;
    return sa::Vec2{screen.x, screen.y};
  });
}

void WorldCanvasController::LateUpdate() {
  FollowMainCamera();
  const sa::GameObject& holder = GetGameObject();
  // A gauge handed back to its pool has left the canvas; its pin goes with it.
  std::erase_if(pins, [&holder](const Pinned& pin) {
    const sa::UiRect* rect = pin.rect.Get();
    return !rect || rect->GetGameObject().Parent() != &holder;
  });
  for (const Pinned& pin : pins) {
    sa::UiRect& rect = *pin.rect.Get();
    if (!Place(pin)) rect.SetLocalScale({0, 0, 1});
  }
}

sa::Slider* WorldCanvasController::OnGague(const sa::Vec3& position) {
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  sa::GameObject* gauge = pools ? pools->GetObject("Warning", position) : nullptr;
  if (!gauge) return nullptr;
  gauge->SetParent(&GetGameObject(), false);
  if (sa::UiRect* rect = gauge->GetComponent<sa::UiRect>()) {
    Pin(*rect, position, rect->LocalScale().x);
  }
  return gauge->GetComponentInChildren<sa::Slider>(true);
}

void WorldCanvasController::Pin(sa::UiRect& rect, const sa::Vec3& world, float worldScale,
                                const Sight& sight) {
  auto found =
      std::find_if(pins.begin(), pins.end(), [&rect](const Pinned& pin) { return pin.rect.Get() == &rect; });
  const Pinned pin{sa::Ref<sa::UiRect>(&rect), world, worldScale, sight};
  FollowMainCamera();
  if (found == pins.end()) {
    pins.push_back(pin);
  } else {
    *found = pin;
  }
  if (!Place(pin)) rect.SetLocalScale({0, 0, 1});
}

void WorldCanvasController::Pin(sa::UiRect& rect, const sa::Vec3& world, float worldScale) {
  Pin(rect, world, worldScale, Sight{});
}

void WorldCanvasController::FollowMainCamera() {
  const std::optional<sa::render::CameraView> view = MainView();
  if (!view) return;
  sa::Transform& transform = GetTransform();
  transform.SetPosition(view->position + view->Forward() * PlaneDistance);
  transform.SetRotation(view->rotation);
  placedFrom = view->position;
  placedRotation = view->rotation;
}

sa::Vec3 WorldCanvasController::RideOnCamera(const sa::Vec3& world, const sa::render::CameraView& now) const {
  // NOTE: the plane was placed before the camera brain moved the camera this frame; drawn where
  // it was, it would be seen at a slant (a skewed slab) whenever the view moves or cuts.
  const sa::Vec3 local = glm::inverse(placedRotation) * (world - placedFrom);
  return now.position + now.rotation * local;
}

bool WorldCanvasController::InSight(const sa::Vec3& point, const Sight& sight) {
  const std::optional<sa::render::CameraView> view = MainView();
  if (!view) return false;
  sa::PhysicsWorld& physics = sa::Engine::Current().Physics();
  sa::Vec3 from = view->position;
  for (int passed = 0; passed <= MostPassedColliders; ++passed) {
    const sa::Vec3 line = point - from;
    const float length = glm::length(line);
    if (length <= PassStep) return true;
    const sa::Vec3 direction = line / length;
    sa::RaycastHit hit;
    if (!physics.Raycast(from, direction, length, hit, sa::AllLayers, sa::QueryTriggers::Ignore)) return true;
    if (hit.collider && Hides(*hit.collider, sight)) return false;
    from = hit.point + direction * PassStep;
  }
  // So many panes and own parts in the way that the point is as good as hidden.
  return false;
}

bool WorldCanvasController::Place(const Pinned& pin) {
  const std::optional<sa::render::CameraView> view = MainView();
  const sa::Canvas* canvas = GetGameObject().GetComponent<sa::Canvas>();
  sa::UiRect* rect = pin.rect.Get();
  if (!view || !canvas || !rect) return false;
  if (pin.sight.count > 0) {
    bool seen = false;
    for (int i = 0; i < pin.sight.count && i < MaxSightPoints && !seen; ++i)
      seen = InSight(pin.sight.points[i], pin.sight);
    if (!seen) return false;
  }
  const sa::Vec3 sight = pin.world - view->position;
  const float depth = glm::dot(sight, view->Forward());
  if (depth < NearestDepth) return false;
  const float toPlane = glm::dot(GetTransform().Position() - view->position, view->Forward());
  const sa::Vec3 onPlane = view->position + sight * (toPlane / depth);
  rect->SetAnchoredPosition(canvas->WorldToCanvas(onPlane));
  // Canvas units of the plane's scale, so the element spans on screen what `worldScale` of its
  // size spans at the point's own depth.
  const float scale = pin.worldScale * (toPlane / depth) / std::max(canvas->WorldUnitsPerUnit(), 1e-6f);
  rect->SetLocalScale({scale, scale, 1});
  return true;
}
