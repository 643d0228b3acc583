#include "ui/WorldCanvasController.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "core/ObjectPoolingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace {

/// Depths nearer than this are treated as behind the camera: the gauge is hidden.
constexpr float NearestDepth = 0.05f;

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
  canvas->SetWorldToScreen([](const sa::Vec3& world) -> std::optional<sa::Vec2> {
    const std::optional<sa::render::CameraView> view = MainView();
    if (!view) return std::nullopt;
    const sa::Vec3 screen = sa::render::WorldToScreen(*view, world);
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
    FollowMainCamera();
    Pin(*rect, position, rect->LocalScale().x);
  }
  return gauge->GetComponentInChildren<sa::Slider>(true);
}

void WorldCanvasController::Pin(sa::UiRect& rect, const sa::Vec3& world, float worldScale) {
  auto found =
      std::find_if(pins.begin(), pins.end(), [&rect](const Pinned& pin) { return pin.rect.Get() == &rect; });
  const Pinned pin{sa::Ref<sa::UiRect>(&rect), world, worldScale};
  if (found == pins.end()) {
    pins.push_back(pin);
  } else {
    *found = pin;
  }
  if (!Place(pin)) rect.SetLocalScale({0, 0, 1});
}

void WorldCanvasController::FollowMainCamera() {
  const std::optional<sa::render::CameraView> view = MainView();
  if (!view) return;
  sa::Transform& transform = GetTransform();
  transform.SetPosition(view->position + view->Forward() * PlaneDistance);
  transform.SetRotation(view->rotation);
}

bool WorldCanvasController::Place(const Pinned& pin) const {
  const std::optional<sa::render::CameraView> view = MainView();
  const sa::Canvas* canvas = GetGameObject().GetComponent<sa::Canvas>();
  sa::UiRect* rect = pin.rect.Get();
  if (!view || !canvas || !rect) return false;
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
