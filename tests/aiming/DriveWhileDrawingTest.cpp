/*
 * Plays a level with a scripted finger and starts a car drive while a stroke is still being drawn.
 * The drive has to restore normal time at once and leave the stroke unable to fire, even though
 * the finger keeps moving and lifts afterwards. The frames after the lift are watched for any
 * firing state, and the target count and game state are compared at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/input/ScriptedFinger.h"
#include "support/GameFixture.h"

namespace sa::test {
namespace {

/// Level 4 of the real game in play, the agent seated in the car.
class DriveWhileDrawingTest : public GameFixture {};

TEST_F(DriveWhileDrawingTest, ADriveStartedMidStrokeCancelsTheStrokeWithoutFiring) {
  StoreProgress(4, 3);
  LoadGame();
  StartStage();
  ASSERT_TRUE(FramesUntil([this] { return Game().state == PlayerState::Game; }, 120));
  Frames(30);
  PlayerCarController& car = *PlayerCarController::Instance();
  car.PlayerRide();
  PlayerController& agent = *PlayerController::Instance();
  const int living = TargetManager::Instance()->targetCount;

  // The mapping turns world positions into pointer positions, so the stroke is laid out in world
  // units from the gun: move i lies 0.4 * i along z, which puts move 12 at 4.8.
  auto mapping = DrawCurveShotController::Instance()->MappingAt(PlayFieldPoint);
  ASSERT_TRUE(mapping) << mapping.GetError().message;
  const Vec3 gun = mapping.Value().Gun();
  ScriptedFinger finger(engine.GetInput());
  finger.Press(PlayFieldPoint);
  for (int i = 1; i <= 12; ++i) finger.MoveTo(mapping.Value().ToPointer(gun + Vec3{0, 0, 0.4f * i}), 1);
  while (!finger.IsIdle()) Frames(1);
  ASSERT_LT(engine.GetTime().TimeScale(), 1) << "drawing: the world slowed";
  ASSERT_FALSE(DrawCurveShotController::Instance()->stroke.points.empty());

  const float startX = car.GetTransform().Position().x;
  car.Move(startX + 10, 5);
  EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), Utility::DefualtTimeScale) << "the slow motion ended";
  // The finger goes on and lifts far from where it went down, which would fire a drawn shot.
  for (int i = 13; i <= 20; ++i) finger.MoveTo(mapping.Value().ToPointer(gun + Vec3{0, 0, 0.4f * i}), 1);
  finger.Release();
  bool fired = false;
  // Firing is a passing state, so it is sampled after every frame and latched; a single look at
  // the end could miss it.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    fired = fired || agent.state == STATE::FIRE || Game().state == PlayerState::Fire;
  }
  EXPECT_FALSE(fired) << "no shot from a stroke the drive cancelled";
  EXPECT_EQ(TargetManager::Instance()->targetCount, living);
  EXPECT_EQ(Game().state, PlayerState::Move) << "still driving";
}

}  // namespace
}  // namespace sa::test
