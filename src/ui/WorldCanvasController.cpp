/*
 * Projects world points onto the canvas through the main camera and places pooled warning gauges
 * there. `Awake` installs the projection that `OnGague` later relies on through `WorldToCanvas`.
 */
#include "ui/WorldCanvasController.h"

#include <optional>

#include "core/ObjectPoolingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

void WorldCanvasController::Awake() {
  if (!SingletonInitialize()) return;
  sa::Canvas* canvas = GetGameObject().GetComponent<sa::Canvas>();
  if (!canvas) return;
  canvas->SetWorldToScreen([](const sa::Vec3& world) -> std::optional<sa::Vec2> {
    // Fetched on each projection, so a change of main camera takes effect without registering
    // again.
    const sa::GameObject* camera = sa::Engine::Current().Cameras().MainCamera();
    if (!camera) return std::nullopt;
    const sa::Vec3 screen = sa::render::WorldToScreen(sa::RenderSystem::ViewOf(*camera), world);
    // A point at or behind the camera has no valid place on screen, so no position is given.
    if (screen.z <= 0) return std::nullopt;
    return sa::Vec2{screen.x, screen.y};
  });
}

sa::Slider* WorldCanvasController::OnGague(const sa::Vec3& position) {
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  sa::GameObject* gauge = pools ? pools->GetObject("Warning", position) : nullptr;
  if (!gauge) return nullptr;
  // Parent first: the anchored position set below is measured in the parent's units.
  gauge->SetParent(&GetGameObject(), false);
  if (sa::UiRect* rect = gauge->GetComponent<sa::UiRect>()) {
    if (const sa::Canvas* canvas = GetGameObject().GetComponent<sa::Canvas>()) {
      rect->SetAnchoredPosition(canvas->WorldToCanvas(position));
    }
  }
  return gauge->GetComponentInChildren<sa::Slider>(true);
}
