/*
 * Plays a scripted finger through the input layer and checks whether the interface or the game
 * reacts. Its events reach two listeners, the pointer bridge and a small aiming handler, and both
 * outcomes land in one journal, since the button's click writes to the same log as the aim and the
 * shot. A test scripts the gesture first, then runs enough frames for it to play out.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "platform/engine/UiPointerBridge.h"
#include "platform/input/Input.h"
#include "platform/input/PointerListener.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sa {
namespace {

using ::testing::ElementsAre;

/// A game touch handler in miniature: a touch that starts on the interface never aims.
class AimingHandler final : public PointerListener {
 public:
  AimingHandler(Input& input, UiSystem& ui) : input(input), ui(ui) {}
  void OnFingerDown(const PointerEvent&) override {
    // The question is asked only at touch down. A touch that starts on an element leaves aiming
    // false, so its later set and up events are ignored even after it slides onto the world.
    if (ui.IsOverElement(input.PrimaryPointerPosition())) return;
    aiming = true;
    log.push_back("aim");
  }
  void OnFingerSet(const PointerEvent&) override {
    if (aiming) ++heldFrames;
  }
  void OnFingerUp(const PointerEvent&) override {
    if (!aiming) return;
    aiming = false;
    log.push_back("fire");
  }
  Input& input;
  UiSystem& ui;
  bool aiming = false;
  int heldFrames = 0;
  std::vector<std::string> log;
};

class UiBridgeTest : public ::testing::Test {
 public:
  UiBridgeTest() {
    input.AddListener(bridge);
    input.AddListener(aiming);
    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& pause = world.CreateObject("Pause", &canvasObject);
    // Anchor and pivot are both the corner at (1, 1), so the 160-unit square ends 40 units inside
    // it and its centre lies 120 units from both edges.
    pause.AddComponent<UiRect>(UiRectDef{.anchorMin = {1, 1},
                                         .anchorMax = {1, 1},
                                         .pivot = {1, 1},
                                         .anchoredPosition = {-40, -40},
                                         .sizeDelta = {160, 160}});
    pause.AddComponent<Image>(ImageDef{.sprite = Sprite::RoundedRect(24)});
    pause.AddComponent<Button>().OnClick().Add([this] { aiming.log.push_back("pause"); });
  }
  /// Input runs before the interface in the frame's input phase, as the app adds them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      time.BeginFrame(1.0 / 60.0);
      input.OnInput(time);
      ui.OnInput(time);
      world.RunStarts();
      world.RunUpdates();
      ui.OnRender(time);
      world.FlushDestroyed();
    }
  }

  World world;
  Time time;
  Input input;
  // Members are built in declaration order, so the world must come before the interface, and input
  // and interface before the listeners built from them.
  UiSystem ui{world};
  UiPointerBridge bridge{ui};
  AimingHandler aiming{input, ui};
};

TEST_F(UiBridgeTest, AScriptedTapOnTheCornerButtonClicksItAndDoesNotAim) {
  ScriptedFinger finger(input);
  finger.Press({960, 2220}).Wait(3).Release();
  Frames(6);
  EXPECT_THAT(aiming.log, ElementsAre("pause"));
}

TEST_F(UiBridgeTest, AStrokeOnTheWorldAimsHeldEveryFrameAndFires) {
  ScriptedFinger finger(input, FingerSource::Touch);
  finger.Stroke({540, 800}, {700, 1400}, 20);
  Frames(23);
  EXPECT_THAT(aiming.log, ElementsAre("aim", "fire"));
  // Counts only the set events between aim and fire, since the handler skips the others.
  EXPECT_EQ(aiming.heldFrames, 21);
}

TEST_F(UiBridgeTest, AStrokeThatStartsOnTheButtonButEndsElsewhereNeitherClicksNorAims) {
  ScriptedFinger finger(input);
  finger.Stroke({960, 2220}, {540, 1000}, 5);
  Frames(8);
  EXPECT_TRUE(aiming.log.empty());
}

}  // namespace
}  // namespace sa
