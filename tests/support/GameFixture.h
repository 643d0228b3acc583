#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/GameController.h"
#include "core/LoadingUIController.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRect.h"
#include "progress/Progress.h"
#include "support/Frames.h"
#include "support/GameContent.h"
#include "support/GameScene.h"
#include "ui/ShownScreen.h"

namespace sa::test {

/// The real game scene ("CarGame" from the game's content, with its HUD, cameras and stages)
/// in a fresh headless engine whose settings start as `StoreProgress` leaves them, and a
/// scripted finger that plays through the same input path as a player's.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    log::SetEcho(false);
    content.AttachTo(engine);
  }
  ~GameFixture() override {
    finger.reset();
    engine.GetWorld().DestroyAll();
    GameContent::Detach(engine);
    log::SetEcho(true);
  }

  /// Stores the level and slot the game resumes at (slot `slot` plays as level `level`).
  void StoreProgress(int level, int slot) {
    Progress(engine.Settings()).Set(Progress::TotalStageNumber, level);
    Progress(engine.Settings()).Set(Progress::CurrentStageNumber, slot);
  }
  /// Loads the game scene and runs frames until it waits on its title.
  void LoadGame() {
    ASSERT_TRUE(LoadGameScene(engine));
    ASSERT_TRUE(FramesUntil([this] { return Game().state == PlayerState::MenuWait; }, 600));
    // A player waits for the loading overlay to go before the title takes a press.
    ASSERT_TRUE(RunUntilLoadingGone(engine));
  }
  /// The title's start control, then the first touch, which starts the stage as a player's
  /// does (down and up on the same spot of the open play field).
  void StartStage() {
    TapTitleStart();
    ASSERT_TRUE(FramesUntil([this] { return Game().state == PlayerState::Menu; }, 60));
    ASSERT_FALSE(engine.Ui().IsOverElement(PlayFieldPoint)) << "the starting touch must be on the play field";
    TapAt(PlayFieldPoint);
  }

  void Frames(int count) { RunFrames(engine, count); }
  /// Runs 60-per-second frames for `seconds` of real time.
  void Seconds(double seconds) { RunSeconds(engine, seconds); }
  /// Runs frames until `done` holds, at most `limit`; returns whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    return RunFramesUntil(engine, done, limit);
  }
  /// Frames run until `done` holds (checked before each), or -1 past `limit`.
  int FramesTaken(const std::function<bool()>& done, int limit) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      Frames(1);
    }
    return -1;
  }

  /// A finger down and up at `point` (logical pixels), played out frame by frame: the press
  /// lands in the frame after this call.
  void TapAt(Vec2 point) {
    if (!finger) finger = std::make_unique<ScriptedFinger>(engine.GetInput());
    finger->Press(point).Release();
    while (!finger->IsIdle()) Frames(1);
  }
  /// A tap on the control that leads on from the title (its start control).
  void TapTitleStart() {
    const ShownScreen title = ShownScreen::Now();
    ASSERT_EQ(title.screen, UiScreen::Title);
    ASSERT_NE(title.advance, nullptr);
    Tap(*title.advance);
  }
  /// A tap at the centre of the element on `object`, as laid out now.
  void Tap(const GameObject& object) {
    engine.Ui().UpdateLayout();
    TapAt(object.GetComponent<UiRect>()->ScreenBounds().Center());
  }

  /// Object `path` under the HUD ("TutorialPanels/Fade").
  GameObject& HudObject(const std::string& path) {
    GameObject* found = engine.GetWorld().Find("Hud")->FindChild(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  GameController& Game() { return *GameController::Instance(); }
  StageManager& Stages() { return *StageManager::Instance(); }
  float TimeScale() { return engine.GetTime().TimeScale(); }

  /// A spot of the play field that no control of the HUD covers.
  static constexpr Vec2 PlayFieldPoint{540, 900};

  GameContent content;
  log::Capture logLines;
  Engine engine;
  std::unique_ptr<ScriptedFinger> finger;
};

}  // namespace sa::test
