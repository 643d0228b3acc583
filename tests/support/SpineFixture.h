#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameComponents.h"
#include "art/Icons.h"
#include "core/GameController.h"
#include "core/LoadingUIController.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/Frames.h"
#include "support/GameScene.h"
#include "support/StandIns.h"

namespace sa::test {

/// The game scene of the spine's tests ("CarGame" with every manager and 16 empty slots),
/// built in a fresh engine from a copy of tests/core/content in a temporary folder, so each
/// test places the stage templates it needs at the slots' paths.
class SpineFixture : public ::testing::Test {
 protected:
  SpineFixture() {
    log::SetEcho(false);
    // Parameterised test names hold slashes; keep the folder name flat.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "-" + test.name();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    // NOTE: the process id too: the temp folder is shared by every checkout's test runs on the
    // machine, and two runs of one test must not copy into and delete each other's folder.
    content = std::filesystem::path(::testing::TempDir()) /
              ("sa-spine-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(content);
    std::filesystem::copy(std::filesystem::path(std::getenv("SA_SOURCE_DIR")) / "tests/core/content", content,
                          std::filesystem::copy_options::recursive);
    RegisterGameComponents(registry);
    registry.Register<StandInTarget>();
    registry.Register<PhaseKillEvent>();
    registry.Register<CountingEndEvent>();
    templates = std::make_unique<TemplateLibrary>(content.string(), registry);
    engine.SetTemplates(*templates);
    art::RegisterIcons(engine.Ui().Icons());
  }
  ~SpineFixture() override {
    engine.GetWorld().DestroyAll();
    std::filesystem::remove_all(content);
    log::SetEcho(true);
  }

  /// Puts fixture template `name` (under stages/) at slot `slot`'s template path.
  void PlaceStage(int slot, const std::string& name) {
    const auto target = content / ("stages/" + StageManager::StagePath(slot) + ".json");
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(content / ("stages/" + name + ".json"), target,
                               std::filesystem::copy_options::overwrite_existing);
  }
  /// Loads the game scene and runs its first frame (the managers' first-frame handlers).
  void LoadGame() {
    ASSERT_TRUE(LoadGameScene(engine));
    Frames(1);
    WaitForLoading();
  }
  /// Runs frames while a loading overlay covers the interface (a player cannot press through it).
  void WaitForLoading() { ASSERT_TRUE(RunUntilLoadingGone(engine)) << "the loading overlay stayed"; }
  void Frames(int count) { RunFrames(engine, count); }
  /// Runs frames for `seconds` of real time at 60 frames per second.
  void Seconds(float seconds) { RunSeconds(engine, seconds); }

  StageManager& Stages() { return *StageManager::Instance(); }
  TargetManager& Targets() { return *TargetManager::Instance(); }
  GameController& Game() { return *GameController::Instance(); }
  Stage& CurrentStage() { return *Stages().CurrentStage(); }
  /// Stand-in `path` ("Group1/Target2") of the current stage.
  StandInTarget& TargetAt(const std::string& path) {
    return *CurrentStage().GetGameObject().FindChild(path)->GetComponent<StandInTarget>();
  }
  /// The first touch: the title's start control, then the touch that starts the stage.
  void StartStage() {
    Game().state = PlayerState::Menu;
    Stages().StageStart();
    Frames(2);
  }

  std::filesystem::path content;
  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  log::Capture logLines;
  Engine engine;
};

}  // namespace sa::test
