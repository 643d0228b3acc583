/*
 * Checks what runs on or against the game clock: the slow-motion ramp, the reset to normal speed,
 * the loading gauge that follows real time, and a scene load that is held until it is released.
 * Interface scaling by screen shape and the stored switch conversions are covered too. Most tests
 * build an Engine and tick it by hand. The Utility calls take no engine and act on the one alive
 * in the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AsyncSceneTransfer.h"
#include "core/InGameScaler.h"
#include "core/LoadingUIController.h"
#include "platform/ui/Slider.h"
#include "support/SpineFixture.h"

namespace sa {
namespace {

// Carries no behaviour; it exists because a routine has to be started on a component.
class Owner : public Component {};

struct SlowTimeRun {
  int steps = 0;  ///< frames on which the scale went down
  float end = 0;
};

// Ticks the slow-time routine at 60 frames a second and counts the frames on which the scale fell
// by more than rounding noise.
SlowTimeRun RunSlowTime(float from) {
  Engine engine;
  Owner& owner = engine.GetWorld().CreateObject("Owner").AddComponent<Owner>();
  engine.GetTime().SetTimeScale(from);
  SlowTimeRun run;
  float last = from;
  RoutineHandle handle = engine.Routines().Start(owner, Utility::StartSlowTime());
  // The limit of 100 frames ends the run even if the routine never finishes.
  for (int frame = 0; frame < 100 && engine.Routines().IsRunning(handle); ++frame) {
    if (engine.GetTime().TimeScale() < last - 1e-6f) ++run.steps;
    last = engine.GetTime().TimeScale();
    engine.Tick(1.0 / 60);
  }
  // The loop reads the scale before each tick, so a drop made by the last tick is picked up here.
  // A scale that is exactly slowTimeScale is left out, as that is the final value being set rather
  // than another step.
  if (engine.GetTime().TimeScale() < last - 1e-6f && engine.GetTime().TimeScale() != Utility::slowTimeScale)
    ++run.steps;
  run.end = engine.GetTime().TimeScale();
  return run;
}

TEST(TimeControl, SlowTimeStepsDownByFiveHundredthsAndEndsAtPointThree) {
  struct Case {
    float from;
    int steps;
  };
  // From 1.0 down to 0.3 is 0.7, or 14 steps of 0.05, and from 0.5 it is 0.2, or 4 steps.
  for (const Case& c : {Case{1.0f, 14}, Case{0.5f, 4}}) {
    const SlowTimeRun run = RunSlowTime(c.from);
    EXPECT_EQ(run.steps, c.steps) << "from " << c.from;
    EXPECT_FLOAT_EQ(run.end, 0.3f) << "from " << c.from;
  }
}

TEST(TimeControl, TimeResetRestoresScaleStepAndTweenScale) {
  Engine engine;
  engine.GetTime().SetTimeScale(0.3f);
  engine.GetTime().SetFixedDeltaTime(0.01f);
  engine.Tweens().SetTimeScale(0.5f);
  Utility::TimeReset();
  EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine.GetTime().FixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(engine.Tweens().TimeScale(), 1.0f);
}

TEST(TimeControl, StoredSwitchConversions) {
  EXPECT_FALSE(Utility::GetIntToBoolean(-1));
  EXPECT_FALSE(Utility::GetIntToBoolean(0));
  EXPECT_TRUE(Utility::GetIntToBoolean(2));
  EXPECT_EQ(Utility::GetBoolToInt(true), 1);
  EXPECT_EQ(Utility::GetBoolToInt(false), 0);
}

TEST(TimeControl, TallScreensShrinkTheScaledInterface) {
  struct Case {
    Vec2 screen;
    float expected;
  };
  // Height over width is about 2.17 for the first and third screens, which get 0.9, and 1.78 for
  // the second, which keeps its full size.
  for (const Case& c : {Case{{1125, 2436}, 0.9f}, Case{{1080, 1920}, 1.0f}, Case{{1080, 2340}, 0.9f}}) {
    Engine engine;
    engine.SetScreenSize(c.screen);
    GameObject& object = engine.GetWorld().CreateObject("Hud");
    object.AddComponent<InGameScaler>();
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, c.expected) << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().z, 1.0f);
  }
}

TEST(TimeControl, LoadingGaugeFillsInRealTimeAndHidesItself) {
  // Game time runs slow or not at all while the overlay is up; every step of it, the pauses
  // included, follows the real clock: 0.5 s pause, 0.5 s to 0.6, 0.2 s, 0.6 s to 1, 0.2 s, gone.
  for (const float timeScale : {0.25f, 0.0f, 2.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(timeScale));
    Engine engine;
    engine.GetTime().SetTimeScale(timeScale);
    GameObject& overlay = engine.GetWorld().CreateObject("Loading");
    // Switched off while it is put together, so that the controller already has its gauge when
    // activation starts the sequence.
    overlay.SetActive(false);
    GameObject& gaugeObject = engine.GetWorld().CreateObject("Gauge", &overlay);
    Slider& gauge = gaugeObject.AddComponent<Slider>();
    overlay.AddComponent<LoadingUIController>().gague = &gauge;
    overlay.SetActive(true);
    double elapsed = 0;
    auto runTo = [&](double realSeconds) {
      // The margin is half a tick, so rounding in the summed time cannot add or drop a tick.
      while (elapsed + 0.005 < realSeconds) {
        engine.Tick(0.01);
        elapsed += 0.01;
      }
    };
    runTo(0.45);
    EXPECT_FLOAT_EQ(gauge.Value(), 0.0f) << "still in the first pause";
    // The first fill starts at 0.5 s, so 0.25 s of its 0.5 s have passed, and half of 0.6 is 0.3.
    runTo(0.75);
    EXPECT_NEAR(gauge.Value(), 0.3f, 0.03f) << "half-way through the first fill";
    runTo(1.1);
    EXPECT_NEAR(gauge.Value(), 0.6f, 1e-4f) << "in the pause between the fills";
    // The second fill starts at 1.2 s, so 0.3 s of its 0.6 s have passed. That adds half of the
    // remaining 0.4 to 0.6 and gives 0.8.
    runTo(1.5);
    EXPECT_NEAR(gauge.Value(), 0.8f, 0.03f) << "half-way through the second fill";
    runTo(1.9);
    EXPECT_NEAR(gauge.Value(), 1.0f, 1e-4f);
    EXPECT_TRUE(overlay.ActiveSelf()) << "the last pause holds the full gauge";
    runTo(LoadingUIController::ShownSeconds + 0.05);
    EXPECT_FALSE(overlay.ActiveSelf());
  }
}

class SceneTransferTest : public test::SpineFixture {};

TEST_F(SceneTransferTest, GameSceneLoadsHeldAndTakesOverOnTransfer) {
  PlaceStage(0, "OneGroup");
  ASSERT_TRUE(engine.Scenes().LoadScene("Splash"));
  AsyncSceneTransfer& transfer = *engine.GetWorld().Find("SceneTransfer")->GetComponent<AsyncSceneTransfer>();
  Frames(3);
  ASSERT_TRUE(transfer.async);
  // Copied because the frames after Transfer destroy the splash scene and the transfer component
  // with it. From then on the operation is read through this pointer.
  std::shared_ptr<SceneLoadOperation> operation = transfer.async;  // outlives the splash scene
  // A held load waits at 0.9 and reaches its end only once the transfer lets it go.
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_EQ(engine.GetWorld().Find("StageManager"), nullptr) << "held: no manager is active yet";
  transfer.Transfer();
  Frames(2);
  EXPECT_TRUE(operation->isDone);
  ASSERT_NE(StageManager::Instance(), nullptr);
  EXPECT_EQ(Game().state, PlayerState::MenuWait);
  EXPECT_EQ(engine.GetWorld().Find("SceneTransfer"), nullptr) << "the splash scene is gone";
}

}  // namespace
}  // namespace sa
