#include "camera/CameraTimeLineController.h"

#include <string>

#include "aiming/PlayerController.h"
#include "camera/VirtualCameraManager.h"
#include "platform/base/Assert.h"
#include "platform/content/FieldList.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/cutscene/CutsceneLibrary.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/vcam/VirtualCamera.h"

namespace {

constexpr float ParkedFollowHeight = 3;
constexpr float ParkedFollowDepth = -2.5f;

// Every cut-scene is stopped the same way, so that its stop handlers also run after a stop
// from idle (a set-up or retry relies on the victory handlers to repair the last-shot camera).
constexpr sa::StopNotify StopRule = sa::StopNotify::Always;

}  // namespace

void CameraTimeLineController::DescribeFields(sa::FieldList<CameraTimeLineController>& fields) {
  fields.Add("timelines", &CameraTimeLineController::timelines);
}

void CameraTimeLineController::Awake() {
  if (!SingletonInitialize()) return;
  PrepareAssets();
  // The last-shot cut-scene is as long as a last shot is filmed: when it is over (or stopped)
  // and the stage is not won, that shot has missed, and play goes back to the player.
  if (sa::CutscenePlayer* lastFire = Timeline(CameraTimeLineType::LastFire)) {
    lastFire->OnStopped([](sa::CutscenePlayer&) {
      if (PlayerController* player = PlayerController::Instance()) player->EndLastShot();
    });
  }
  sa::CutscenePlayer* victory = Timeline(CameraTimeLineType::Victory);
  if (!victory) return;
  const sa::Ref<CameraTimeLineController> self(this);
  victory->OnStopped([self](sa::CutscenePlayer& sender) {
    if (CameraTimeLineController* controller = self.Get()) controller->OnVictoryStopEvent(sender);
  });
  victory->OnStopped([](sa::CutscenePlayer& sender) {
    if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) cameras->EndLastFireAction(&sender);
  });
}

void CameraTimeLineController::PrepareAssets() {
  // Players built from content name their cut-scene file; players built in code carry their asset.
  sa::TemplateLibrary* templates = sa::Engine::Current().Templates();
  if (!templates) return;
  sa::CutsceneLibrary library(templates->ContentDir());
  for (const sa::Ref<sa::CutscenePlayer>& timeline : timelines) {
    sa::CutscenePlayer* player = timeline.Get();
    // A player without a resource path is skipped, and a failed preparation is only logged, so the
    // rest of the list still gets its turn.
    if (!player || player->ResourcePath().empty()) continue;
    if (sa::Result<void> prepared = library.Prepare(player->GetGameObject()); !prepared) {
      sa::log::Error(prepared.GetError().message);
    }
  }
}

sa::CutscenePlayer* CameraTimeLineController::Timeline(CameraTimeLineType timeLineType) const {
  const int index = static_cast<int>(timeLineType);
  SA_ASSERT(index >= 0 && index < CameraTimeLineTypeCount, "not a CameraTimeLineType value");
  // A list shorter than the enum is tolerated: with 3 elements, Boss (4) gives nullptr and a
  // logged error, not a read past the end.
  sa::CutscenePlayer* player = static_cast<std::size_t>(index) < timelines.size()
                                   ? timelines[static_cast<std::size_t>(index)].Get()
                                   : nullptr;
  if (!player) {
    sa::log::Error("camera: " + GetGameObject().Path() + ": CameraTimeLineController.timelines: element " +
                   std::to_string(index) + " (" + CameraTimeLineTypeName(timeLineType) +
                   ") is missing; give it a CutscenePlayer");
  }
  return player;
}

void CameraTimeLineController::Play(CameraTimeLineType timeLineType, const std::function<void()>& handler) {
  (void)handler;
  // Set before the lookup, so after a failed Play the plain Stop refers to this kind and not to
  // the one before.
  type = timeLineType;
  sa::CutscenePlayer* player = Timeline(timeLineType);
  if (!player) return;
  if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) {
    for (int i = 0; i < VirtualCameraTypeCount; ++i) {
      const auto cameraType = static_cast<VirtualCameraType>(i);
      // Looked up again on every play, so a camera replaced in the manager since the last one is
      // picked up; a missing one is not bound.
      if (sa::VirtualCamera* camera = cameras->GetCamera(cameraType)) {
        player->SetBinding(VirtualCameraTypeName(cameraType),
                           sa::Ref<sa::GameObject>(&camera->GetGameObject()));
      }
    }
  }
  if (sa::Result<void> played = player->Play(); !played) sa::log::Error(played.GetError().message);
}

void CameraTimeLineController::Stop() { Stop(type); }

void CameraTimeLineController::Stop(CameraTimeLineType timeLineType) {
  if (sa::CutscenePlayer* player = Timeline(timeLineType)) player->Stop(StopRule);
}

void CameraTimeLineController::StopAll() {
  // Quietly skips missing elements: a scene without cut-scenes was already reported at creation.
  for (const sa::Ref<sa::CutscenePlayer>& timeline : timelines) {
    // For the victory player this runs the handlers from Awake, which also point the last-shot
    // camera back at the agent.
    if (sa::CutscenePlayer* player = timeline.Get()) player->Stop(StopRule);
  }
}

void CameraTimeLineController::OnVictoryStopEvent(sa::CutscenePlayer& sender) {
  (void)sender;
  VirtualCameraManager* cameras = VirtualCameraManager::Instance();
  sa::FollowBody* body = cameras ? cameras->GetBody(VirtualCameraType::LastFire) : nullptr;
  if (!body) return;
  // Replaces the 7 and 5 that PlayerVictory sets when there is an interaction target; x is left as
  // it is.
  body->followOffset.y = ParkedFollowHeight;
  body->followOffset.z = ParkedFollowDepth;
}
