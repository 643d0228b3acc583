#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameBehaviours.h"
#include "core/GameComponents.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace sa::test {

/// The whole game as the app builds it headless (the game's content, components, behaviours and
/// animators; the settings store in memory), with its start scene loaded and not yet run: what
/// `RunAutoplay` starts from.
class GameRunFixture : public ::testing::Test {
 protected:
  GameRunFixture() {
    log::SetEcho(false);
    const char* source = std::getenv("SA_SOURCE_DIR");
    const std::string contentDir = std::string(source ? source : ".") + "/content";
    RegisterGameComponents(registry);
    templates = std::make_unique<TemplateLibrary>(contentDir, registry);
    RegisterGameBehaviours(behaviours);
    animators = std::make_unique<AnimatorLibrary>(contentDir, behaviours);
    engine.SetTemplates(*templates);
    engine.Animation().SetLibrary(animators.get());
    auto loaded = engine.Scenes().LoadScene("Splash");
    EXPECT_TRUE(loaded) << loaded.GetError().message;
  }
  ~GameRunFixture() override {
    engine.GetWorld().DestroyAll();
    engine.Animation().SetLibrary(nullptr);
    log::SetEcho(true);
  }

  /// The lines of `text`.
  static std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  /// One stage's line: stage, level, outcome, shots, frames, game seconds.
  static inline const std::regex StageLine{
      R"(autoplay: stage (\d+) level (\d+) (cleared|failed) shots (\d+) frames (\d+) game seconds (\d+\.\d\d))"};

  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  log::Capture logLines;
  Engine engine;
};

}  // namespace sa::test
