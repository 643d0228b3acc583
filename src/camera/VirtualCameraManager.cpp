#include "camera/VirtualCameraManager.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "aiming/PlayerController.h"
#include "camera/CameraTimeLineController.h"
#include "camera/VictoryFraming.h"
#include "core/GameController.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/base/Assert.h"
#include "platform/content/FieldList.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "ui/MainUiController.h"

namespace {

constexpr float ParkedAimHeight = 1.67f;
constexpr float ParkedFieldOfView = 60;
constexpr float VictoryWideFieldOfView = 120;
constexpr float VictoryCloseFieldOfView = 30;
constexpr float VictoryCloseSeconds = 1.2f;
constexpr float VictoryResetFieldOfView = 60;
constexpr float VictoryResetDelay = 2;
constexpr float VictorySlowDelay = 0.2f;
constexpr float VictoryBlendSeconds = 0.7f;
constexpr float PropKillFollowHeight = 7;
constexpr float PropKillFollowDepth = 5;

sa::Ref<sa::GameObject> RefOf(sa::GameObject* object) { return sa::Ref<sa::GameObject>(object); }

constexpr float StandingHeight = 1.8f;

// Nothing but the subjects themselves (the agent, the body and its parts) between two points.
bool Unblocked(const sa::Vec3& from, const sa::Vec3& to, const sa::GameObject& agent,
               const sa::GameObject& kill) {
  const sa::Vec3 gap = to - from;
  const float distance = glm::length(gap);
  if (distance < 1e-3f) return true;
  sa::RaycastHit hit;
  if (!sa::Engine::Current().Physics().Raycast(from, gap / distance, distance, hit, sa::AllLayers,
                                               sa::QueryTriggers::Ignore)) {
    return true;
  }
  const sa::GameObject& blocker = hit.collider->GetGameObject();
  return blocker.IsChildOf(agent) || blocker.IsChildOf(kill);
}

// The victory camera is placed once, not left to follow: on the agent it would look back at him
// with the kill behind the lens, and the blend from the play camera would sweep through his body.
// From behind and above the agent, along the line of the shot, the blend is a push-in over his
// shoulder and the closed lens still holds him and the body.
void FrameTheKill(sa::VirtualCamera* camera, const sa::GameObject* last) {
  const PlayerController* player = PlayerController::Instance();
  if (!camera || !last || !player) return;
  const sa::Transform& agent = player->GetGameObject().GetTransform();
  const sa::Transform& kill = last->GetTransform();
  const VictoryShot shot = FrameVictory({.agent = agent.Position(),
                                         .agentHeight = StandingHeight * agent.LossyScale().y,
                                         .target = kill.Position(),
                                         .targetHeight = StandingHeight * kill.LossyScale().y,
                                         .heading = agent.Forward(),
                                         .fieldOfView = VictoryCloseFieldOfView},
                                        [&](const sa::Vec3& from, const sa::Vec3& to) {
                                          return Unblocked(from, to, player->GetGameObject(), *last);
                                        });
  camera->SetFollow({});
  camera->SetLookAt({});
  sa::Transform& placed = camera->GetTransform();
  placed.SetPosition(shot.position);
  placed.SetRotation(shot.rotation);
  camera->SnapToTargets();
}

}  // namespace

void VirtualCameraManager::DescribeFields(sa::FieldList<VirtualCameraManager>& fields) {
  fields.Add("cameras", &VirtualCameraManager::cameras);
}

void VirtualCameraManager::Awake() {
  if (!SingletonInitialize()) return;
  sa::CameraBrain& brain = sa::Engine::Current().Cameras();
  // A main camera that is already set wins over the tag search.
  if (brain.MainCamera()) return;
  if (sa::GameObject* main = GetWorld().FindWithTag("MainCamera")) brain.SetMainCamera(main);
}

sa::VirtualCamera* VirtualCameraManager::GetCamera(VirtualCameraType cameraType) {
  const int index = static_cast<int>(cameraType);
  SA_ASSERT(index >= 0 && index < VirtualCameraTypeCount, "not a VirtualCameraType value");
  sa::VirtualCamera* camera = static_cast<std::size_t>(index) < cameras.size()
                                  ? cameras[static_cast<std::size_t>(index)].Get()
                                  : nullptr;
  // One bit per kind: index 2 tests and sets the value 4. The mask is cut to eight bits, so it has
  // room for indices 0 to 7.
  if (!camera && !(reportedMissing & (1u << index))) {
    // Bad scene data, not a programmer error: the game goes on without that camera's effects.
    reportedMissing = static_cast<std::uint8_t>(reportedMissing | (1u << index));
    sa::log::Error("camera: " + GetGameObject().Path() + ": VirtualCameraManager.cameras: element " +
                   std::to_string(index) + " (" + VirtualCameraTypeName(cameraType) +
                   ") is missing; give it a VirtualCamera");
  }
  return camera;
}

void VirtualCameraManager::SetTarget(VirtualCameraType cameraType, sa::GameObject* target) {
  if (sa::VirtualCamera* camera = GetCamera(cameraType)) camera->SetFollow(RefOf(target));
}

void VirtualCameraManager::SetLookAt(VirtualCameraType cameraType, sa::GameObject* target) {
  if (sa::VirtualCamera* camera = GetCamera(cameraType)) camera->SetLookAt(RefOf(target));
}

void VirtualCameraManager::SetFieldOfView(VirtualCameraType cameraType, float value) {
  // A running ease would overwrite the new value on its next step. The handle is not tied to
  // cameraType, so an ease on a different camera ends too.
  if (tweener.IsPlaying()) tweener.Kill();
  if (sa::VirtualCamera* camera = GetCamera(cameraType)) camera->SetFieldOfView(value);
}

void VirtualCameraManager::SmoothFieldOfView(VirtualCameraType cameraType, float endValue, float duration) {
  SmoothFieldOfView(cameraType, endValue, duration, nullptr);
}

void VirtualCameraManager::SmoothFieldOfView(VirtualCameraType cameraType, float endValue, float duration,
                                             sa::TweenCallback handler) {
  sa::VirtualCamera* camera = GetCamera(cameraType);
  if (!camera) return;
  // Keyed by the camera but not guarded by it: the victory camera is eased while its object may
  // be off screen and inactive, and a guarded tween would hold there.
  const sa::Ref<sa::VirtualCamera> lens(camera);
  // The ease starts from what the lens shows, so a value set just before is its starting point.
  // Both lambdas go through the Ref because the camera may be destroyed while the ease runs.
  tweener = sa::Engine::Current().Tweens().To(
      sa::TweenTarget::Key(camera),
      [lens] {
        const sa::VirtualCamera* at = lens.Get();
        return at ? at->FieldOfView() : 0.0f;
      },
      [lens](float value) {
        if (sa::VirtualCamera* at = lens.Get()) at->SetFieldOfView(value);
      },
      endValue, duration);
  if (handler) tweener.OnComplete(std::move(handler));
}

sa::TrackedAim* VirtualCameraManager::GetAim(VirtualCameraType cameraType) {
  sa::VirtualCamera* camera = GetCamera(cameraType);
  return camera ? camera->GetTrackedAim() : nullptr;
}

sa::FollowBody* VirtualCameraManager::GetBody(VirtualCameraType cameraType) {
  sa::VirtualCamera* camera = GetCamera(cameraType);
  return camera ? camera->GetFollowBody() : nullptr;
}

void VirtualCameraManager::CameraShake(VirtualCameraType cameraType, float amplitude, float shakeTime,
                                       bool isLoop, float loopDelay) {
  sa::VirtualCamera* camera = GetCamera(cameraType);
  if (!camera) return;
  // The gain rises at once, outside the sequence, whose first job is to bring it down after
  // shakeTime.
  camera->Noise().amplitudeGain = amplitude;
  const sa::Ref<sa::VirtualCamera> shaken(camera);
  shakeSequnce = sa::Engine::Current().Tweens().CreateSequence();
  shakeSequnce.AppendInterval(shakeTime).AppendCallback([shaken] {
    if (sa::VirtualCamera* at = shaken.Get()) at->Noise().amplitudeGain = 0;
  });
  if (!isLoop) return;
  // A round ends by raising the gain for the next one: with shakeTime 0.5 and loopDelay 1 it is up
  // for 0.5, at zero for 1, then up again, until the sequence is killed.
  shakeSequnce.AppendInterval(loopDelay)
      .AppendCallback([shaken, amplitude] {
        if (sa::VirtualCamera* at = shaken.Get()) at->Noise().amplitudeGain = amplitude;
      })
      .SetLoops(-1);
}

void VirtualCameraManager::CameraShakeStop() {
  // A default handle has no engine: no shake was ever started, so the gain is left alone.
  if (!shakeSequnce.Engine()) return;
  // Killing the sequence in the middle of a shake would leave the gain up, as the callback that
  // zeroes it would no longer run.
  if (sa::VirtualCamera* camera = GetCamera(VirtualCameraType::Default)) camera->Noise().amplitudeGain = 0;
  shakeSequnce.Kill();
}

void VirtualCameraManager::ChangeBrain(sa::BlendStyle style) {
  sa::Engine::Current().Cameras().SetDefaultBlendStyle(style);
}

void VirtualCameraManager::LastFireAction(sa::GameObject* bullet, float fieldOfView) {
  isLastAction = true;
  // Aims at the bullet itself; EndLastFireAction puts back 1.67 for the agent.
  if (sa::TrackedAim* aim = GetAim(VirtualCameraType::LastFire)) aim->trackedObjectOffset.y = 0;
  SetLookAt(VirtualCameraType::LastFire, bullet);
  SetTarget(VirtualCameraType::LastFire, bullet);
  SetFieldOfView(VirtualCameraType::LastFire, fieldOfView);
}

void VirtualCameraManager::EndLastFireAction(sa::CutscenePlayer* sender) {
  (void)sender;
  if (sa::TrackedAim* aim = GetAim(VirtualCameraType::LastFire)) aim->trackedObjectOffset.y = ParkedAimHeight;
  PlayerController* player = PlayerController::Instance();
  // Without a player the null goes on to both setters, which clears what the camera looks at and
  // follows.
  sa::GameObject* agent = player ? &player->GetGameObject() : nullptr;
  SetLookAt(VirtualCameraType::LastFire, agent);
  SetTarget(VirtualCameraType::LastFire, agent);
  SetFieldOfView(VirtualCameraType::LastFire, ParkedFieldOfView);
}

void VirtualCameraManager::PlayerCameraStop() {
  SetTarget(VirtualCameraType::Default, nullptr);
  SetLookAt(VirtualCameraType::Default, nullptr);
}

void VirtualCameraManager::PlayerVictory() {
  // The slow-motion frame of a last shot goes with the shot: the victory is filmed without it.
  if (MainUiController* hud = MainUiController::Instance()) hud->SetLine(false);
  TargetManager* targets = TargetManager::Instance();
  sa::GameObject* last = targets ? targets->GetLastTarget() : nullptr;
  SetTarget(VirtualCameraType::LastFire, last);
  SetLookAt(VirtualCameraType::LastFire, last);
  FrameTheKill(GetCamera(VirtualCameraType::Victory), last);
  if (targets && targets->interactionTarget.IsValid()) {
    Utility::SetTimeScale(Utility::InteractionTimeScale);
    SetFieldOfView(VirtualCameraType::Victory, VictoryWideFieldOfView);
    if (sa::FollowBody* body = GetBody(VirtualCameraType::LastFire)) {
      body->followOffset.y = PropKillFollowHeight;
      body->followOffset.z = PropKillFollowDepth;
    }
  }
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  tweens.CreateSequence().AppendInterval(VictorySlowDelay).AppendCallback([] {
    Utility::SetTimeScale(Utility::InteractionTimeScale);
  });
  GameController* game = GameController::Instance();
  CameraTimeLineController* timelines = CameraTimeLineController::Instance();
  sa::CameraBrain& brain = sa::Engine::Current().Cameras();
  const sa::CameraBlendDef played = brain.DefaultBlend();
  if (!(game && game->pass) && timelines) {
    // The victory cut-scene is shorter than the play camera's blend: at that pace the view would
    // still be on its way when the cut-scene hands back, and never show the kill.
    brain.SetDefaultBlend(
        {.style = played.style, .duration = std::min(played.duration, VictoryBlendSeconds)});
    timelines->Play(CameraTimeLineType::Victory);
  }
  SmoothFieldOfView(VirtualCameraType::Victory, VictoryCloseFieldOfView, VictoryCloseSeconds);
  // Set on the camera itself: the field-of-view tween is left alone.
  const sa::Ref<sa::VirtualCamera> victory(GetCamera(VirtualCameraType::Victory));
  tweens.CreateSequence().AppendInterval(VictoryResetDelay).AppendCallback([victory, played] {
    if (sa::VirtualCamera* camera = victory.Get()) camera->SetFieldOfView(VictoryResetFieldOfView);
    // After the blend back to play, which keeps the pace it started with.
    sa::Engine::Current().Cameras().SetDefaultBlend(played);
  });
}
