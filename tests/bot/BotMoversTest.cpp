/*
 * Runs the autoplayer against small scripted stages and checks what it shoots, when it holds fire
 * and how many shots it needs. Each test calls `Play` first, which installs the stage, starts it
 * and creates the player; only then can stage objects be looked up through `On`. `FramesWhile`
 * then runs the game until a condition turns false or a limit is reached, and the expectations
 * read the state left behind. Since a loop can end by success, failure or limit, the checks after
 * it have to tell these apart.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "aiming/TouchEvents.h"
#include "bot/Autoplayer.h"
#include "platform/physics/Rigidbody.h"
#include "stages/BoomDrumcan.h"
#include "stages/Reinforcement.h"
#include "stages/WindowController.h"
#include "support/AgentFixture.h"
#include "targets/MovePeopleController.h"
#include "targets/RunTargetController.h"
#include "targets/TargetController.h"

namespace sa::test {
namespace {

/// The agent's real firing and the autoplayer on one of the bot's small ranges
/// (tests/bot/content/stages), put in the agent fixture's slot; the agent at (0, 0, -4).
class BotRangeTest : public AgentFixture {
 protected:
  // The flag is static and so outlives a single test; clearing it keeps a press left by one range
  // from leaking into the next.
  BotRangeTest() { TouchEvents::isTouchDown = false; }
  // The player was built on the base fixture's engine, so it has to go while that engine still
  // exists.
  ~BotRangeTest() override { player.reset(); }

  /// Starts range `name` with the touch handler and the autoplayer.
  void Play(const std::string& name) {
    // The range takes the fixed name Range.json in the fixture's content, so the copy must come
    // before `StartRange` and replace what is already there. The source path needs SA_SOURCE_DIR
    // set in the environment.
    std::filesystem::copy_file(
        std::filesystem::path(std::getenv("SA_SOURCE_DIR")) / "tests/bot/content/stages" / (name + ".json"),
        content / "stages/Range.json", std::filesystem::copy_options::overwrite_existing);
    StartRange();
    engine.GetWorld().CreateObject("Touch").AddComponent<TouchEvents>();
    player = std::make_unique<bot::Autoplayer>(engine);
  }
  template <typename T>
  T& On(const std::string& path) {
    // Dereferenced unchecked: the path must name an object that carries a `T`.
    return *StageObject(path).GetComponent<T>();
  }

  std::unique_ptr<bot::Autoplayer> player;
};

TEST_F(BotRangeTest, ARunnerCrossingTheLineOfFireIsLedAndKilledWithOneShot) {
  Play("RunnerCrossing");
  RunTargetController& runner = On<RunTargetController>("Group1/Runner");
  ASSERT_TRUE(runner.IsWalking());
  bool runningAtTheShot = false;
  FramesWhile(
      [&] {
        // Refreshed only until the first shot is counted, so it keeps the runner's state from the
        // last check before that shot.
        if (player->ShotsFired() == 0) runningAtTheShot = runner.IsWalking();
        // A second shot already fails the test, so the loop stops there instead of running to its
        // limit.
        return !runner.isDie && player->ShotsFired() < 2;
      },
      1800);
  EXPECT_TRUE(runner.isDie);
  EXPECT_EQ(player->ShotsFired(), 1) << "the first shot was led to where the runner would be";
  EXPECT_TRUE(runningAtTheShot) << "the shot was drawn while the runner ran, not after it stopped";
  EXPECT_EQ(Game().state, PlayerState::End);
}

TEST_F(BotRangeTest, ABystanderPacingThroughTheLineOfFireIsWaitedForAndNeverHit) {
  Play("BystanderCrossing");
  TargetController& target = On<TargetController>("Group1/Target");
  MovePeopleController& pacer = On<MovePeopleController>("Bystanders/Pacer");
  ASSERT_TRUE(pacer.IsMoving());
  // A failed stage also ends the loop, so the checks below must show which of the two happened.
  FramesWhile([&] { return !target.isDie && !Stages().currentStageFailed; }, 3600);
  EXPECT_TRUE(target.isDie);
  EXPECT_FALSE(Stages().currentStageFailed) << "the pacer was hit";
  EXPECT_EQ(player->ShotsFired(), 1);
  EXPECT_EQ(Game().state, PlayerState::End);
}

TEST_F(BotRangeTest, ABulletFlyingOnAfterAKillNeverReachesATargetOfALaterPhase) {
  Play("LaterGroupBehind");
  TargetController& near = On<TargetController>("Group1/Near");
  TargetController& side = On<TargetController>("Group1/Side");
  TargetController& behind = On<TargetController>("Group2/Behind");
  bool earlyDeath = false;
  FramesWhile(
      [&] {
        // Latched, because the final state cannot show the order: if Behind died while Side still
        // stood and Side fell later, all three would be dead just as in a correct run.
        earlyDeath = earlyDeath || (behind.isDie && !(near.isDie && side.isDie));
        return !behind.isDie || !near.isDie || !side.isDie;
      },
      3600);
  EXPECT_FALSE(earlyDeath) << "the second phase's target died before its phase was armed";
  EXPECT_TRUE(near.isDie && side.isDie && behind.isDie);
  EXPECT_EQ(Game().state, PlayerState::End);
  // One shot for each target, none spent on a miss.
  EXPECT_EQ(player->ShotsFired(), 3);
}

TEST_F(BotRangeTest, ATargetNoBulletReachesIsKilledByTheBlastOfADrumBesideIt) {
  Play("DrumBlast");
  TargetController& target = On<TargetController>("Group1/Target");
  // Allows up to three shots so that a wasted one shows up in the count below.
  FramesWhile([&] { return !target.isDie && player->ShotsFired() < 3; }, 1800);
  EXPECT_TRUE(target.isDie);
  EXPECT_TRUE(On<BoomDrumcan>("Props/Drum").isUse) << "the drum's blast killed it";
  EXPECT_EQ(player->ShotsFired(), 1);
  EXPECT_EQ(Game().state, PlayerState::End);
}

TEST_F(BotRangeTest, ADrumWhoseBlastWouldReachABystanderIsNeverShot) {
  Play("DrumNearBystander");
  // Expected to run to its limit: holding fire is the correct result, and only a failed stage ends
  // it early.
  FramesWhile([&] { return !Stages().currentStageFailed; }, 600);
  EXPECT_FALSE(Stages().currentStageFailed) << "the bystander died";
  EXPECT_FALSE(On<BoomDrumcan>("Props/Drum").isUse);
  EXPECT_FALSE(On<TargetController>("Group1/Target").isDie) << "nothing else reaches the target";
}

TEST_F(BotRangeTest, APatrolNoBulletMeetsIsCrushedByTheLoadShotDownAsItPassesUnder) {
  Play("LoadOverPatrol");
  RunTargetController& patrol = On<RunTargetController>("Group1/Patrol");
  // Looked up first: once dropped, the load falls free in the stage, out from under its gantry.
  Reinforcement& load = On<Reinforcement>("Props/HangingLoad/Load");
  FramesWhile([&] { return !patrol.isDie && player->ShotsFired() < 3; }, 3600);
  EXPECT_TRUE(patrol.isDie);
  // The body stops being kinematic when it is released, which tells a crushing load from a direct
  // hit on the patrol.
  EXPECT_FALSE(load.rb->IsKinematic()) << "the load was dropped";
  EXPECT_EQ(player->ShotsFired(), 1) << "no shot was wasted on the patrol itself";
  EXPECT_EQ(Game().state, PlayerState::End);
}

TEST_F(BotRangeTest, AWindowInTheWayIsShotThroughAndShattered) {
  Play("WindowInTheWay");
  TargetController& target = On<TargetController>("Group1/Target");
  FramesWhile([&] { return !target.isDie && player->ShotsFired() < 3; }, 1800);
  EXPECT_TRUE(target.isDie);
  EXPECT_TRUE(On<WindowController>("Props/Window").isUse) << "the shot went through the pane";
  EXPECT_EQ(player->ShotsFired(), 1);
}

TEST_F(BotRangeTest, ABombCarrierIsShotOnlyWhereItsDrumsBlastSparesTheBystander) {
  Play("CarrierPastBystander");
  TargetController& carrier = On<TargetController>("Group1/Carrier");
  TargetController& guard = On<TargetController>("Group1/Guard");
  // No shot count is checked here, only that both targets die without the stage failing.
  FramesWhile([&] { return !(carrier.isDie && guard.isDie) && !Stages().currentStageFailed; }, 3600);
  EXPECT_FALSE(Stages().currentStageFailed) << "the carrier's drum killed the bystander";
  EXPECT_TRUE(carrier.isDie && guard.isDie);
}

}  // namespace
}  // namespace sa::test
