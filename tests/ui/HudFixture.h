#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/Json.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/ui/UiRect.h"
#include "support/SpineFixture.h"
#include "ui/FailedPanel.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/PausePanel.h"
#include "ui/SettingPanel.h"
#include "ui/SuccessedPennel.h"

namespace sa::test {

/// The spine's game scene with the real HUD: the bare interface managers of the spine's scene
/// give way to the prefab "prefabs/ui/Hud" (copied from the game's content), this folder's stage
/// templates join the spine's, and a small "Warning" gauge pool joins the pools.
class HudFixture : public SpineFixture {
 protected:
  HudFixture() {
    const std::filesystem::path source(std::getenv("SA_SOURCE_DIR"));
    std::filesystem::create_directories(content / "prefabs/ui");
    std::filesystem::copy(
        source / "content/prefabs/ui", content / "prefabs/ui",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const char* folder : {"stages", "pool"}) {
      std::filesystem::copy(
          source / "tests/ui/content" / folder, content / folder,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    UseHudPrefab();
  }
  ~HudFixture() override { finger.reset(); }

  /// Loads the game with `stage` in every slot the tests reach.
  void LoadWith(const std::string& stage) {
    for (int slot = 0; slot < 4; ++slot) PlaceStage(slot, stage);
    LoadGame();
  }
  /// Clears the current stage the way play does: every target in `paths` takes a hit, in order,
  /// then the victory's end (there is no end script) opens the cleared panel.
  void ClearWith(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
      TargetAt(path).Hit();
      Frames(1);
    }
    Stages().CheckNextStage();
  }

  MainUiController& Hud() { return *MainUiController::Instance(); }
  MenuUiController& Menu() { return *MenuUiController::Instance(); }
  SuccessedPennel& Cleared() { return *SuccessedPennel::Instance(); }
  FailedPanel& Failed() { return *Hud().failed; }
  PausePanel& Pause() { return *PausePanel::Instance(); }
  SettingPanel& Settings() { return *SettingPanel::Instance(); }
  /// Object `path` under the HUD's root ("Top/Rounds/Round1").
  GameObject& HudObject(const std::string& path) {
    GameObject* found = engine.GetWorld().Find("Hud")->FindChild(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  /// Group alpha of the element on `object`.
  static float Alpha(const GameObject& object) { return object.GetComponent<UiRect>()->Alpha(); }
  static float ScaleX(const GameObject& object) { return object.GetTransform().LocalScale().x; }
  float TimeScale() { return engine.GetTime().TimeScale(); }
  /// A tap (down and up) at the centre of the element on `object`, as laid out now.
  void Tap(const GameObject& object) {
    engine.Ui().UpdateLayout();
    const Vec2 centre = object.GetComponent<UiRect>()->ScreenBounds().Center();
    if (!finger) finger = std::make_unique<ScriptedFinger>(engine.GetInput());
    finger->Press(centre).Release();
    while (!finger->IsIdle()) Frames(1);
  }

  std::unique_ptr<ScriptedFinger> finger;

 private:
  void UseHudPrefab() {
    const auto path = content / "scenes/CarGame.json";
    auto scene = LoadJsonFile(path.string());
    ASSERT_TRUE(scene) << scene.GetError().message;
    Json& objects = scene.Value()["objects"];
    for (Json& object : objects) {
      if (!object.contains("components")) continue;
      Json& components = object["components"];
      for (Json& component : components) {
        if (component.value("type", "") == "ObjectPoolingManager")
          component["poolingList"].push_back("pool/Warning_2");
      }
      for (auto it = components.begin(); it != components.end();) {
        const std::string type = it->value("type", "");
        const bool hud =
            type == "MainUiController" || type == "MenuUiController" || type == "SuccessedPennel";
        it = hud ? components.erase(it) : it + 1;
      }
    }
    objects.push_back(Json{{"prefab", "prefabs/ui/Hud"}});
    std::ofstream(path) << scene.Value().dump(1);
  }
};

}  // namespace sa::test
