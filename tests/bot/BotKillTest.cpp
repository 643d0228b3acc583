#include <filesystem>
#include <memory>

#include "agent/AgentFixture.h"
#include "aiming/TouchEvents.h"
#include "bot/Autoplayer.h"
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
