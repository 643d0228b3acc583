#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/GameContent.h"

namespace sa::test {

/// The whole game as the app builds it headless (the game's content, components, behaviours and
/// animators; the settings store in memory), with its start scene loaded and not yet run: what
/// `RunAutoplay` starts from.
class GameRunFixture : public ::testing::Test {
 protected:
  GameRunFixture() {
    log::SetEcho(false);
    content.AttachTo(engine);
    auto loaded = engine.Scenes().LoadScene("Splash");
    EXPECT_TRUE(loaded) << loaded.GetError().message;
  }
  ~GameRunFixture() override {
    engine.GetWorld().DestroyAll();
    GameContent::Detach(engine);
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

  GameContent content;
  log::Capture logLines;
  Engine engine;
};

}  // namespace sa::test
