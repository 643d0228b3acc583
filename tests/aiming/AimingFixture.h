#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "aiming/CurveShotHelper.h"
#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/TouchEvents.h"
#include "core/Utility.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "platform/vcam/CameraLens.h"
#include "support/SpineFixture.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"

namespace sa::test {

/// The agent, with a record of every stroke it was handed to fire: the path it would fly and
/// the hand it would fire with.
class RecordingPlayer : public PlayerController {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "RecordingPlayer";
  static void DescribeFields(FieldList<RecordingPlayer>&) {}
  void FireAction(const Stroke& stroke) override {
    firedPaths.push_back(stroke.points);
    firedRight.push_back(stroke.isRight);
    lastStroke = stroke;
  }
  std::vector<std::vector<Vec3>> firedPaths;  ///< the flight path of each stroke handed over
  std::vector<bool> firedRight;               ///< the side of each stroke handed over
  Stroke lastStroke;                          ///< the last stroke handed over, whole
};

/// Makes the folder that parameterised tests' names ("Suite/Case") put the spine's content
/// copy in, before the spine fixture copies it, and removes it afterwards.
class ContentParentFolder {
 protected:
  ContentParentFolder() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (const auto slash = name.find('/'); slash != std::string::npos) {
      folder = std::filesystem::path(::testing::TempDir()) / ("sa-spine-" + name.substr(0, slash));
      std::filesystem::create_directories(folder);
    }
  }
  ~ContentParentFolder() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

 private:
  std::filesystem::path folder;
};

/// The spine's game scene with the aiming rig: the agent's hit point, the drawing camera (left
/// tilted, 20 units up; the recorder stands it over the gun at each touch-down), the stroke's line, the touch
/// handler, a HUD canvas with the ink gauge, the range circle and its dot, and a pause button, and a scripted
/// finger.
class AimingFixture : private ContentParentFolder, public SpineFixture {
 protected:
  static constexpr Vec3 CameraPosition{0, 20, 0};
  static constexpr float FieldOfView = 60;
  static constexpr Vec3 HitPointOffset{0.2f, 1.2f, 0.3f};
  /// The pause button's lower-left corner and size, canvas units (= logical pixels).
  static constexpr Vec2 PauseMin{900, 2200};
  static constexpr Vec2 PauseSize{150, 120};

  AimingFixture() {
    TouchEvents::isTouchDown = false;
    TouchEvents::fingerTouchPoint = {0, 0};
    registry.Register<RecordingPlayer>();
    SwapSceneType("PlayerController", "RecordingPlayer");
  }
  ~AimingFixture() override { finger.reset(); }

  /// Loads the game scene with stage OneGroup in slot 0 and builds the rig.
  void LoadAimingGame() {
    PlaceStage(0, "OneGroup");
    LoadGame();
    BuildRig();
  }
  /// Loads, starts the stage and waits until its first group is armed (state `Game`).
  void StartPlaying() {
    LoadAimingGame();
    StartStage();
    ASSERT_EQ(Game().state, PlayerState::Game);
  }

  /// Plays the finger's script to its end.
  void PlayScript() {
    while (!finger->IsIdle()) Frames(1);
  }

  RecordingPlayer& Player() { return static_cast<RecordingPlayer&>(*PlayerController::Instance()); }
  MainUiController& MainUi() { return *MainUiController::Instance(); }
  /// The HUD's range circle is up.
  bool RangeShown() { return range->GetGameObject().ActiveSelf(); }
  DrawCurveShotController& Recorder() { return *DrawCurveShotController::Instance(); }
  Vec3 Gun() const { return hitPoint->GetTransform().Position(); }
  float TimeScale() { return engine.GetTime().TimeScale(); }
  float FixedStep() { return engine.GetTime().FixedDeltaTime(); }
  /// World units a pointer pixel covers at the recorder's depth below the drawing camera.
  static float UnitsPerPixel() {
    return 2.0f * 10.0f * std::tan(FieldOfView * 0.5f * math::DegToRad) / 2340.0f;
  }

  std::unique_ptr<ScriptedFinger> finger;
  GameObject* hitPoint = nullptr;
  GameObject* drawCamera = nullptr;
  render::LineRenderer* line = nullptr;
  Slider* ink = nullptr;
  UiRect* range = nullptr;

 private:
  void SwapSceneType(const std::string& from, const std::string& to) {
    const auto path = content / "scenes/CarGame.json";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    const std::string swapped = std::regex_replace(
        text.str(), std::regex("\"type\"\\s*:\\s*\"" + from + "\""), "\"type\": \"" + to + "\"");
    ASSERT_NE(swapped, text.str()) << "the game scene has no " << from;
    std::ofstream(path) << swapped;
  }

  void BuildRig() {
    World& world = engine.GetWorld();
    GameObject& player = Player().GetGameObject();
    hitPoint = &world.CreateObject("HitPoint", &player);
    hitPoint->GetTransform().SetLocalPosition(HitPointOffset);
    Player().hitPoint = hitPoint;

    GameObject& aim = world.CreateObject("DrawAim");
    drawCamera = &world.CreateObject("DrawCamera", &aim);
    drawCamera->GetTransform().SetPosition(CameraPosition);
    // Tilted and out of place on purpose: the recorder must place and pitch it itself.
    drawCamera->GetTransform().SetLocalEulerAngles({30, 0, 0});
    CameraLens& lens = drawCamera->AddComponent<CameraLens>();
    lens.SetFieldOfView(FieldOfView);
    GameObject& lineObject = world.CreateObject("DrawLine", &aim);
    line = &lineObject.AddComponent<render::LineRenderer>();
    line->SetEnabled(false);
    DrawCurveShotController& recorder = aim.AddComponent<DrawCurveShotController>();
    recorder.lineRenderer = line;
    recorder.cam = &lens;

    world.CreateObject("Touch").AddComponent<TouchEvents>();

    GameObject& hud = world.CreateObject("Hud");
    hud.AddComponent<Canvas>();
    GameObject& inkObject = world.CreateObject("Ink", &hud);
    inkObject.AddComponent<UiRect>(UiRectDef{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}});
    ink = &inkObject.AddComponent<Slider>(SliderDef{.value = 1});
    MenuUiController::Instance()->ink = ink;
    // The HUD's own range circle and dot, so the cancel rule under test is the HUD's: the
    // circle is placed in canvas units from the bottom-left corner, the dot from its centre.
    GameObject& rangeObject = world.CreateObject("Range", &hud);
    range = &rangeObject.AddComponent<UiRect>(
        UiRectDef{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = {140, 140}});
    GameObject& dotObject = world.CreateObject("Dot", &rangeObject);
    UiRect& dot = dotObject.AddComponent<UiRect>(UiRectDef{.sizeDelta = {30, 30}});
    GameObject& marker = world.CreateObject("InRange", &rangeObject);
    rangeObject.SetActive(false);
    MainUiController& hudController = *MainUiController::Instance();
    hudController.range = range;
    hudController.dot = &dot;
    hudController.state = &marker;
    GameObject& pause = world.CreateObject("Pause", &hud);
    pause.AddComponent<UiRect>(UiRectDef{.anchorMin = {0, 0},
                                         .anchorMax = {0, 0},
                                         .pivot = {0, 0},
                                         .anchoredPosition = PauseMin,
                                         .sizeDelta = PauseSize,
                                         .raycastTarget = true});

    finger = std::make_unique<ScriptedFinger>(engine.GetInput());
  }
};

}  // namespace sa::test
