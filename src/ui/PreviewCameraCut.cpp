#include "ui/PreviewCameraCut.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

void PreviewCameraCut::Show(sa::GameObject* camera, bool shown, sa::Component& owner) {
  if (!camera || camera->ActiveSelf() == shown) return;
  sa::Engine& engine = sa::Engine::Current();
  sa::CameraBrain& brain = engine.Cameras();
  // A second switch before the restore keeps the blend saved by the first, not the cut.
  if (!pending) saved = brain.DefaultBlend();
  pending = true;
  brain.SetDefaultBlend({.style = sa::BlendStyle::Cut, .duration = 0});
  camera->SetActive(shown);
  engine.Routines().Stop(restore);
  restore = engine.Routines().Start(
      owner, Restore(sa::Ref<sa::VirtualCamera>(camera->GetComponent<sa::VirtualCamera>()), shown));
}

sa::Routine PreviewCameraCut::Restore(sa::Ref<sa::VirtualCamera> camera, bool shown) {
  // The brain picks its live camera after LateUpdate, so a switch made in any phase of a frame
  // (or between frames) is taken up by the end of the next one.
  const sa::CameraBrain& brain = sa::Engine::Current().Cameras();
  for (int frame = 0; frame < MaxFrames; ++frame) {
    co_await sa::NextFrame{};
    const bool live = camera && brain.ActiveCamera() == camera.Get();
    if (live == shown) break;
  }
  sa::Engine::Current().Cameras().SetDefaultBlend(saved);
  pending = false;
}

void PreviewCameraCut::Release() {
  if (!pending) return;
  sa::Engine& engine = sa::Engine::Current();
  engine.Routines().Stop(restore);
  engine.Cameras().SetDefaultBlend(saved);
  pending = false;
}
