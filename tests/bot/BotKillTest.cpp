#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "aiming/TouchEvents.h"
#include "bot/Autoplayer.h"
#include "bot/ProjectileSize.h"
#include "support/AgentFixture.h"
#include "targets/TargetController.h"

namespace sa::test {
namespace {

/// The agent's real firing on a range where a bystander stands in the line of fire
/// (tests/bot/content/stages/GuardedRange.json): the bystander at the origin, the only target
/// at (0, 0, 3), a wall behind it; the agent at (0, 0, -4) with the touch handler and the
/// autoplayer.
class BotKillTest : public AgentFixture {
 protected:
  BotKillTest() {
    // The agent's fixture starts the range it knows; the guarded range takes its place.
    std::filesystem::copy_file(
        std::filesystem::path(std::getenv("SA_SOURCE_DIR")) / "tests/bot/content/stages/GuardedRange.json",
        content / "stages/Range.json", std::filesystem::copy_options::overwrite_existing);
    TouchEvents::isTouchDown = false;
  }
  ~BotKillTest() override { player.reset(); }

  std::unique_ptr<bot::Autoplayer> player;
};

/// What one skin throws, and how fat the planner takes it to be.
struct ThrownCase {
  std::string name;
  int skin;
  float radius;  ///< of the pool's sphere trigger, world units
  friend void PrintTo(const ThrownCase& shot, std::ostream* os) { *os << shot.name; }
};

/// The agent's real firing, with skin `skin` equipped, on a range where a reception counter
/// stands across the line of fire with its top 0.15 below the muzzle
/// (tests/bot/content/stages/CounterRange.json); the target at (0, 0, 3), a wall behind it.
class ThrownShotTest : public AgentFixture, public ::testing::WithParamInterface<ThrownCase> {
 protected:
  ThrownShotTest() {
    std::filesystem::copy_file(
        std::filesystem::path(std::getenv("SA_SOURCE_DIR")) / "tests/bot/content/stages/CounterRange.json",
        content / "stages/Range.json", std::filesystem::copy_options::overwrite_existing);
    TouchEvents::isTouchDown = false;
  }
  ~ThrownShotTest() override { player.reset(); }

  std::unique_ptr<bot::Autoplayer> player;
};

TEST_P(ThrownShotTest, ThePlannerSizesTheShotByTheEquippedSkin) {
  StartRange(GetParam().skin);
  EXPECT_NEAR(bot::ProjectileSize::OfEquipped(engine.GetWorld()), GetParam().radius, 1e-5f);
}

TEST_P(ThrownShotTest, OneShotOverOrRoundTheCounterKillsTheTarget) {
  StartRange(GetParam().skin);
  engine.GetWorld().CreateObject("Touch").AddComponent<TouchEvents>();
  TargetController& target = *StageObject("Group1/Target").GetComponent<TargetController>();
  player = std::make_unique<bot::Autoplayer>(engine);
  FramesWhile([&] { return !target.isDie && player->ShotsFired() < 2; }, 1800);

  EXPECT_TRUE(target.isDie);
  EXPECT_EQ(player->ShotsFired(), 1) << "a shot that clips the counter's top is wasted";
}

INSTANTIATE_TEST_SUITE_P(Skins, ThrownShotTest,
                         ::testing::Values(ThrownCase{"Bullet", 0, bot::ProjectileSize::BulletRadius},
                                           ThrownCase{"Shuriken", 7, 0.18f}, ThrownCase{"Axe", 8, 0.22f}),
                         [](const ::testing::TestParamInfo<ThrownCase>& info) { return info.param.name; });

TEST_F(BotKillTest, TheShotCurvesPastTheBystanderKillsTheTargetAndClearsTheStage) {
  StartRange();
  engine.GetWorld().CreateObject("Touch").AddComponent<TouchEvents>();
  TargetController& target = *StageObject("Group1/Target").GetComponent<TargetController>();
  player = std::make_unique<bot::Autoplayer>(engine);
  FramesWhile([&] { return !target.isDie && !Stages().currentStageFailed; }, 1800);

  EXPECT_TRUE(target.isDie);
  EXPECT_FALSE(Stages().currentStageFailed) << "the bystander was hit";
  EXPECT_EQ(Targets().targetCount, 0);
  EXPECT_EQ(Game().state, PlayerState::End) << "the last life taken clears the stage";
  EXPECT_EQ(player->ShotsFired(), 1);
}

}  // namespace
}  // namespace sa::test
