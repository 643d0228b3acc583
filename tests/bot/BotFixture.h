#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "aiming/AimingFixture.h"
#include "bot/Autoplayer.h"
#include "platform/tween/PathCurve.h"

namespace sa::test {

/// The aiming rig on the walled range (tests/bot/content/stages/Walled.json: the agent at
/// (0, 0, -4), a wall across the line of fire at z = 0, the one target at (0, 0, 3)), and the
/// autoplayer.
class BotFixture : public AimingFixture {
 protected:
  static constexpr Vec2 WallCentre{0, 0};
  static constexpr Vec2 WallSize{3, 0.3f};
  static constexpr float WallHeight = 3;
  static constexpr Vec2 TargetSpot{0, 3};

  BotFixture() {
    const std::filesystem::path source = std::getenv("SA_SOURCE_DIR");
    // The aiming rig loads the stage it knows; the walled range takes its place.
    std::filesystem::copy_file(source / "tests/bot/content/stages/Walled.json",
                               content / "stages/OneGroup.json",
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~BotFixture() override { player.reset(); }

  bot::Autoplayer& StartBot(const bot::AutoplayerDef& def = {}) {
    player = std::make_unique<bot::Autoplayer>(engine, def);
    return *player;
  }
  /// Runs frames until `done` holds, at most `limit`; returns whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  /// Distance from `point` to the wall's box.
  static float DistanceToWall(const Vec3& point) {
    const Vec3 centre{WallCentre.x, WallHeight / 2, WallCentre.y};
    const Vec3 half{WallSize.x / 2, WallHeight / 2, WallSize.y / 2};
    return glm::length(glm::max(glm::abs(point - centre) - half, Vec3(0)));
  }
  /// The least distance to the wall along the agent's Catmull-Rom flight through `path`.
  static float FlightClearance(const std::vector<Vec3>& path) {
    PathCurve curve;
    curve.Build(path.front(), path, PathType::CatmullRom, PlayerController::PathResolution);
    const int samples = std::max(1, static_cast<int>(curve.Length() / 0.01f));
    float least = 1e9f;
    for (int i = 0; i <= samples; ++i) {
      least =
          std::min(least, DistanceToWall(curve.PointAt(static_cast<float>(i) / static_cast<float>(samples))));
    }
    return least;
  }

  std::unique_ptr<bot::Autoplayer> player;
};

}  // namespace sa::test
