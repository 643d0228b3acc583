#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/StrokeMapping.h"
#include "bot/Autoplayer.h"
#include "camera/CameraTimeLineController.h"
#include "camera/VirtualCameraManager.h"
#include "core/ObjectPoolingManager.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/GameFixture.h"
#include "targets/Enemy.h"
#include "ui/MainUiController.h"
#include "ui/TutorialPanel.h"

namespace sa::test {
namespace {

/// Level 1 of the real game, whose one target makes its first shot the last: the autoplayer
/// brings the game from the title to the aim (through the tutorial card), and either plays the
/// shot itself or hands over to a scripted finger that misses on purpose.
class LastShotTest : public GameFixture {
 protected:
  ~LastShotTest() override { player.reset(); }

  void PlayLevelOne() {
    StoreProgress(1, 0);
    LoadGame();
    player = std::make_unique<bot::Autoplayer>(engine, bot::AutoplayerDef{.followPanels = false});
  }

  PlayerController& Agent() { return *PlayerController::Instance(); }
  TargetManager& Targets() { return *TargetManager::Instance(); }
  CutscenePlayer& LastFireCutscene() {
    return *CameraTimeLineController::Instance()->timelines[static_cast<int>(CameraTimeLineType::LastFire)];
  }
  VirtualCamera& LastFireCamera() {
    return *VirtualCameraManager::Instance()->GetCamera(VirtualCameraType::LastFire);
  }
  VirtualCamera* LiveCamera() { return engine.Cameras().ActiveCamera(); }
  bool FrameShown() {
    const GameObject* line = MainUiController::Instance()->line.Get();
    return line && line->IsActiveInHierarchy();
  }
  /// The one living target of the stage.
  Enemy& LastTarget() {
    std::vector<Enemy*> targets;
    Stages().CurrentStage()->GetGameObject().GetComponentsInChildren(targets);
    for (Enemy* target : targets) {
      if (!target->isDie) return *target;
    }
    ADD_FAILURE() << "no living target";
    return *targets.front();
  }

  std::unique_ptr<bot::Autoplayer> player;
};

TEST_F(LastShotTest, TheShotAtTheLastTargetIsFilmedFromTheBulletInSlowMotionUntilTheKill) {
  PlayLevelOne();
  ASSERT_TRUE(FramesUntil([&] { return Agent().state == STATE::FIRE; }, 3000)) << "no shot released";
  EXPECT_EQ(Targets().targetCount, 1) << "one life left: this shot can end the stage";
  EXPECT_TRUE(Agent().isLastAttack);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::LastFireSlowTimeScale);
  EXPECT_TRUE(LastFireCutscene().IsPlaying()) << "the last-fire cut-scene";

  // Within 0.1 s (game time, at 0.7) of the firing moment: the frame, and the bullet camera live.
  ASSERT_TRUE(FramesUntil([&] { return Agent().lastShot.IsValid(); }, 120)) << "never fired";
  GameObject* bullet = Agent().lastShot.Get();
  ASSERT_TRUE(FramesUntil([&] { return FrameShown(); }, 30)) << "no slow-motion frame";
  EXPECT_EQ(LastFireCamera().Follow().Get(), bullet);
  EXPECT_EQ(LastFireCamera().LookAt().Get(), bullet);
  EXPECT_FLOAT_EQ(LastFireCamera().FieldOfView(), PlayerController::LastFireFieldOfView);
  EXPECT_EQ(LiveCamera(), &LastFireCamera()) << "the screen shows the bullet camera";
  EXPECT_FLOAT_EQ(TimeScale(), Utility::LastFireSlowTimeScale);

  // The kill: the victory takes over and the frame goes with the shot.
  ASSERT_TRUE(FramesUntil([&] { return Targets().targetCount == 0; }, 600)) << "the last shot missed";
  EXPECT_EQ(Game().state, PlayerState::End);
  // The victory takes the frame away (it shrinks out over 0.2 s), not the bullet's wall later on.
  EXPECT_TRUE(FramesUntil([&] { return !FrameShown(); }, 20));
  EXPECT_TRUE(bullet->ActiveSelf()) << "still flying on past the kill";
}

/// Where the missing stroke goes, as seen from the gun: the side of the target it passes on.
struct MissCase {
  const char* name;
  float side;      ///< world units to the right of the target (negative: left), at the target
  int frameLimit;  ///< frames the hand-back may take after the frame showed
};

class LastShotMissTest : public LastShotTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(LastShotMissTest, AShotPassingTheLastTargetHandsTheCameraBackWhileItStillFlies) {
  PlayLevelOne();
  // The autoplayer starts the stage and gets the tutorial card out of the way; then the finger
  // is ours.
  ASSERT_TRUE(FramesUntil(
      [&] {
        return Game().state == PlayerState::Game && !TutorialPanel::IsCardUp() &&
               player->CurrentActivity() == bot::Autoplayer::Activity::Stroking;
      },
      3000));
  player->Abort();
  player.reset();
  ASSERT_TRUE(
      FramesUntil([&] { return Agent().state == STATE::IDLE && Game().state == PlayerState::Game; }, 60));
  Frames(10);
  ASSERT_EQ(Targets().targetCount, 1);

  Enemy& target = LastTarget();
  const Vec2 touchDown = PlayFieldPoint;
  auto mapping = DrawCurveShotController::Instance()->MappingAt(touchDown);
  ASSERT_TRUE(mapping) << mapping.GetError().message;
  const Vec3 gun = mapping.Value().Gun();
  Vec3 ahead = target.GetTransform().Position() - gun;
  ahead.y = 0;
  const float distance = glm::length(ahead);
  ahead /= distance;
  const Vec3 right{ahead.z, 0, -ahead.x};
  // A straight stroke that passes the target at the case's side and runs 3 units past it.
  const Vec3 beside = gun + ahead * distance + right * GetParam().side;
  const Vec3 along = glm::normalize(beside - gun);
  const float length = glm::length(beside - gun) + 3;
  finger = std::make_unique<ScriptedFinger>(engine.GetInput());
  finger->Press(touchDown);
  constexpr int Samples = 24;
  for (int i = 1; i <= Samples; ++i) {
    finger->MoveTo(mapping.Value().ToPointer(gun + along * (length * static_cast<float>(i) / Samples)), 1);
  }
  finger->Release();
  while (!finger->IsIdle()) Frames(1);

  ASSERT_TRUE(FramesUntil([&] { return Agent().lastShot.IsValid(); }, 120)) << "not judged the last shot";
  GameObject* bullet = Agent().lastShot.Get();
  ASSERT_TRUE(FramesUntil([&] { return FrameShown(); }, 30));
  EXPECT_EQ(LastFireCamera().Follow().Get(), bullet);

  // Past the target without a kill (close by, the check beyond it sees it; far off, the end of
  // the cut-scene does): everything of the last shot goes while the bullet flies on.
  ASSERT_TRUE(FramesUntil([&] { return !LastFireCutscene().IsPlaying(); }, GetParam().frameLimit))
      << "the camera stayed";
  EXPECT_TRUE(bullet->ActiveSelf()) << "handed back before any wall or the end of its flight";
  EXPECT_FALSE(target.isDie);
  EXPECT_EQ(Targets().targetCount, 1);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale);
  EXPECT_FALSE(FrameShown());
  EXPECT_EQ(LastFireCamera().Follow().Get(), &Agent().GetGameObject()) << "parked on the agent again";
  EXPECT_EQ(Game().state, PlayerState::Game);
  Frames(30);
  EXPECT_NE(LiveCamera(), &LastFireCamera()) << "the screen is back on the play camera";

  // And play goes on: the next shot, drawn by the autoplayer, is the last shot again and kills.
  player = std::make_unique<bot::Autoplayer>(engine, bot::AutoplayerDef{.followPanels = false});
  ASSERT_TRUE(FramesUntil([&] { return Targets().targetCount == 0; }, 3000));
}

INSTANTIATE_TEST_SUITE_P(Sides, LastShotMissTest,
                         ::testing::Values(MissCase{"Left", -0.8f, 120}, MissCase{"Right", 0.8f, 120},
                                           MissCase{"FarLeft", -6, 60 * 10}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Level 1 of the real game with its target's gun taken away, so that the agent can miss for as
/// long as a test likes.
class MissedShotsTest : public LastShotTest {};

TEST_F(MissedShotsTest, TwentyStrokesThatMissInARowEachFire) {
  StoreProgress(1, 0);
  LoadGame();
  std::vector<Enemy*> targets;
  Stages().CurrentStage()->GetGameObject().GetComponentsInChildren(targets);
  for (Enemy* target : targets) target->isFireEnable = false;
  StartStage();
  for (int tap = 0; tap < 5 && TutorialPanel::IsCardUp(); ++tap) {
    TapAt(PlayFieldPoint);
    Frames(10);
  }
  ASSERT_FALSE(TutorialPanel::IsCardUp());
  ASSERT_TRUE(
      FramesUntil([&] { return Game().state == PlayerState::Game && Agent().state == STATE::IDLE; }, 600));

  const Vec2 touchDown = PlayFieldPoint;
  auto mapping = DrawCurveShotController::Instance()->MappingAt(touchDown);
  ASSERT_TRUE(mapping) << mapping.GetError().message;
  const Vec3 gun = mapping.Value().Gun();
  GameObject* pool = ObjectPoolingManager::Instance()->GetGameObject().FindChild("PlayerBullet");
  ASSERT_NE(pool, nullptr);
  auto out = [&] {
    std::vector<GameObject*> copies;
    for (std::size_t i = 0; i < pool->ChildCount(); ++i) {
      if (pool->Child(i).ActiveSelf()) copies.push_back(&pool->Child(i));
    }
    return copies;
  };
  // Twice the bullet pool, a shot about every 1.5 s of play, each stroke running off to the left,
  // away from the target and over the low parapet into the open. A miss that kept its copy for
  // its 99 s would leave the eleventh release with nothing to fire.
  finger = std::make_unique<ScriptedFinger>(engine.GetInput());
  std::size_t mostOut = 0;
  for (int shot = 0; shot < 20; ++shot) {
    SCOPED_TRACE(shot);
    finger->Press(touchDown);
    for (int step = 1; step <= 12; ++step) {
      const float reach = 0.25f * static_cast<float>(step);
      finger->MoveTo(mapping.Value().ToPointer(gun + Vec3{-reach, 0, reach * 0.5f}), 1);
    }
    finger->Release();
    while (!finger->IsIdle()) Frames(1);
    ASSERT_EQ(Agent().state, STATE::FIRE) << "the release was taken as a shot";
    FramesUntil([&] { return Agent().state == STATE::IDLE; }, 120);
    ASSERT_EQ(Agent().state, STATE::IDLE);
    bool launched = false;
    for (GameObject* copy : out())
      launched = launched || glm::distance(copy->GetTransform().Position(), gun) < 1.0f;
    ASSERT_TRUE(launched) << "the release fired a copy from the gun";
    mostOut = std::max(mostOut, out().size());
    Seconds(1.5);
  }
  EXPECT_EQ(Targets().totalDieCount, 0) << "they all missed";
  EXPECT_FALSE(Stages().currentStageFailed);
  EXPECT_GE(mostOut, 5u) << "the misses flew on into the open rather than into a wall";
  // Each miss here is a last shot (one life left), flown in its 0.7 slow motion until it is over.
  EXPECT_TRUE(FramesUntil([&] { return out().empty(); }, 60 * 16))
      << "every miss comes home after its straight flight";
}

}  // namespace
}  // namespace sa::test
