#include "platform/vcam/CameraBrain.h"

#include "platform/base/Assert.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraLens.h"
#include "platform/vcam/VirtualCamera.h"

namespace sa {

CameraBrain::CameraBrain(World& world) : liveCameras(world.LiveOfType<VirtualCamera>()) {}

void CameraBrain::SetMainCamera(GameObject* camera) {
  mainCamera = camera;
  if (camera && !camera->GetComponent<CameraLens>()) camera->AddComponent<CameraLens>();
}

void CameraBrain::SetDefaultBlend(const CameraBlendDef& blendDef) {
  SA_ASSERT(blendDef.duration >= 0, "a blend cannot last a negative time");
  defaultBlend = blendDef;
}

VirtualCamera* CameraBrain::ActiveCamera() const { return live.Get(); }

float CameraBrain::BlendProgress() const {
  if (!blend.active || blend.def.duration <= 0) return 1;
  return math::Clamp01(blend.elapsed / blend.def.duration);
}

void CameraBrain::OnCameras(const Time& time) {
  Step(clock == CameraClock::Real ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void CameraBrain::CollectCameras() {
  // The world keeps live cameras in the order they became active, which is exactly the order
  // the tie rule needs, and a camera needs no registration of its own.
  cameras.clear();
  for (std::size_t i = 0; i < liveCameras.Size(); ++i) {
    if (VirtualCamera* camera = liveCameras[i]) cameras.push_back(camera);
  }
}

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : cameras) {
    // `>=`: a later entry was activated more recently, and wins a tie.
    if (!best || camera->Priority() >= best->Priority()) best = camera;
  }
  return best;
}

CameraState CameraBrain::Current(VirtualCamera* target) const {
  if (!target) return output;
  if (!blend.active) return target->State();
  return InterpolateStates(blend.fromState, target->State(), BlendWeight(blend.def.style, BlendProgress()));
}

void CameraBrain::StartBlend(VirtualCamera* previous, const CameraState& onScreen) {
  if (defaultBlend.style == BlendStyle::Cut || defaultBlend.duration <= 0) {
    blend.active = false;
    return;
  }
  // Interrupting a blend freezes what it showed as the new start, so the picture never jumps;
  // otherwise the old camera is followed for as long as it stays active.
  blend.fromCamera = blend.active ? nullptr : previous;
  blend.fromState = onScreen;
  blend.def = defaultBlend;
  blend.elapsed = 0;
  blend.active = true;
}

void CameraBrain::Step(float deltaTime) {
  CollectCameras();
  for (VirtualCamera* camera : cameras) camera->Advance(deltaTime);

  if (blend.active) {
    blend.elapsed += deltaTime;
    VirtualCamera* from = blend.fromCamera.Get();
    if (from && from->IsActiveAndEnabled()) blend.fromState = from->State();
    // A relative epsilon, so that ten frames of 0.1 s finish a 1 s blend despite float sums.
    if (blend.elapsed >= blend.def.duration * (1 - 1e-6f)) blend.active = false;
  }

  VirtualCamera* previous = live.Get();
  VirtualCamera* best = PickLive();
  if (!best) {
    // Nothing to show: the main camera keeps its pose, and the next camera is cut to.
    live = nullptr;
    hadLive = false;
    blend.active = false;
    return;
  }
  if (best != previous) {
    if (hadLive && hasOutput) {
      StartBlend(previous, Current(previous));
    } else {
      blend.active = false;
    }
    live = best;
    hadLive = true;
  }

  output = Current(best);
  hasOutput = true;
  WriteMainCamera();
}

void CameraBrain::WriteMainCamera() {
  GameObject* camera = mainCamera.Get();
  if (!camera) return;
  Transform& transform = camera->GetTransform();
  transform.SetPosition(output.position);
  transform.SetRotation(output.rotation);
  if (auto* lens = camera->GetComponent<CameraLens>()) lens->SetFieldOfView(output.fieldOfView);
}

}  // namespace sa
