#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MoversFixture.h"
#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerController.h"
#include "camera/CameraTimeLineController.h"
#include "platform/cutscene/CutsceneAsset.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/tween/PathCurve.h"
#include "targets/CarController.h"
#include "targets/MovePeopleController.h"
#include "targets/PeopleController.h"

namespace sa::test {
namespace {

class MovePeopleTest : public MoversFixture {
 protected:
  MovePeopleController& Person(const std::string& name) {
    return At<MovePeopleController>("Hostages/" + name);
  }
  /// Takes every bystander back to where it stood and sets them moving again, as a retry does,
  /// so their walks start now: after n frames each has walked n / 60 s.
  void RestartWalks() {
    GameObject& holder = *CurrentStage().GetGameObject().FindChild("Hostages");
    holder.SetActive(false);
    holder.SetActive(true);
  }
  /// The curve from `start` through `points` as a walk follows it, built apart from the game's.
  static PathCurve Curve(const Vec3& start, const std::vector<Vec3>& points) {
    PathCurve curve;
    curve.Build(start, points, PathType::CatmullRom, 10);
    return curve;
  }
  static int FramesOf(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }
};

TEST_F(MovePeopleTest, EachKindMovesAsItsTypeSays) {
  Play("MovingPeople", false);
  // The curved walks: the loop closes on its start, the shuttle goes out and back.
  const PathCurve loop = Curve({0, 0, 14}, Person("Looper").path);
  const PathCurve shuttle = Curve({0, 0, 18}, Person("Shuttle").path);
  const float loopPass = loop.Length() / 2, shuttlePass = shuttle.Length() / 2;
  struct Sample {
    float seconds;  ///< since the walk started
    Vec3 at;        ///< where it is then, world space
  };
  struct Case {
    const char* name;
    std::vector<Sample> samples;
  };
  const std::vector<Case> cases = {
      // Straight to (4, 0, 10) at 2 a second, then it stands.
      {"Walker", {{0.5f, {1, 0, 10}}, {1, {2, 0, 10}}, {2, {4, 0, 10}}, {4, {4, 0, 10}}}},
      // Out to x 4 and back at 4 a second, 2 s a loop, each loop again from where it stood.
      {"Pacer",
       {{0.75f, {3, 0, 12}}, {1, {4, 0, 12}}, {1.25f, {3, 0, 12}}, {2.25f, {1, 0, 12}}, {3, {4, 0, 12}}}},
      // Round the closed curve, and round again from the start.
      {"Looper",
       {{loopPass * 0.25f, loop.PointAt(0.25f)},
        {loopPass * 0.5f, loop.PointAt(0.5f)},
        {loopPass, {0, 0, 14}},
        {loopPass * 1.5f, loop.PointAt(0.5f)}}},
      // Along the curve to its end, then back along it, forth and back.
      {"Shuttle",
       {{shuttlePass * 0.5f, shuttle.PointAt(0.5f)},
        {shuttlePass, {4, 0, 18}},
        {shuttlePass * 1.25f, shuttle.PointAt(0.75f)},
        {shuttlePass * 2, {0, 0, 18}},
        {shuttlePass * 2.5f, shuttle.PointAt(0.5f)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWalks();
    int done = 0;
    for (const Sample& sample : c.samples) {
      const int frame = FramesOf(sample.seconds);
      Frames(frame - done);
      done = frame;
      EXPECT_NEAR(Flat(Person(c.name).GetTransform().Position(), sample.at), 0, 0.03f)
          << sample.seconds << " s";
    }
  }
  EXPECT_TRUE(Person("Walker").animator->IsTriggerSet("StopRun")) << "the walker stopped";
  EXPECT_FALSE(Person("Walker").IsMoving());
  EXPECT_TRUE(Person("Pacer").IsMoving());
  EXPECT_TRUE(Person("Looper").IsMoving());
  EXPECT_TRUE(Person("Shuttle").IsMoving());
}

TEST_F(MovePeopleTest, ARespawningWalkerReachesItsGoalReappearsAndWalksAgainForEver) {
  Play("MovingPeople", false);
  MovePeopleController& stream = Person("Stream");
  RestartWalks();
  const Vec3 goal{-2, 0, 4}, respawn{-6, 0, 5};
  // The first leg is 4 units from where it stood, each later one 4.12 from the respawn point, at
  // 2 a second: arrivals near 2, 4.06, 8.19 and 6.12 s. Count the reappearances over 11 s.
  int reappeared = 0;
  Vec3 last = stream.GetTransform().Position();
  float nearestGoal = 10;
  for (int frame = 0; frame < 660; ++frame) {
    Frames(1);
    const Vec3 now = stream.GetTransform().Position();
    nearestGoal = std::min(nearestGoal, Flat(now, goal));
    if (Flat(now, last) > 1) {
      ++reappeared;
      EXPECT_LT(Flat(last, goal), 0.05f) << "it left from its goal";
      EXPECT_LT(Flat(now, respawn), 0.05f) << "and came back at the respawn point";
    }
    last = now;
    ASSERT_FALSE(stream.animator->IsTriggerSet("StopRun")) << "a respawning walker never stops";
  }
  EXPECT_EQ(reappeared, 5);
  EXPECT_LT(nearestGoal, 0.04f);
  EXPECT_TRUE(stream.IsMoving());
  EXPECT_GT(glm::dot(stream.GetTransform().Forward(), glm::normalize(goal - respawn)), 0.99f)
      << "facing along its walk";
}

TEST_F(MovePeopleTest, ABystanderThatIsNotAutomaticWaitsUntilAScriptMovesIt) {
  Play("MovingPeople");
  MovePeopleController& waiter = Person("Waiter");
  GameSeconds(2);
  EXPECT_FALSE(waiter.IsMoving());
  EXPECT_NEAR(Flat(waiter.GetTransform().Position(), {6, 0, 6}), 0, 1e-4f);
  waiter.Move();
  GameSeconds(1);
  EXPECT_NEAR(Flat(waiter.GetTransform().Position(), {6, 0, 4}), 0, 0.04f);
}

TEST_F(MovePeopleTest, ShotWhileACutSceneAndTheAgentRunItStopsBothThenFailsTheStage) {
  Play("MovingPeople");
  GameObject& holder = engine.GetWorld().CreateObject("Timeline");
  auto& cut = holder.AddComponent<CutscenePlayer>();
  cut.SetAsset(CutsceneAsset{.origin = "test", .duration = 10, .tracks = {}});
  CameraTimeLineController& cutscenes = *CameraTimeLineController::Instance();
  cutscenes.timelines.assign(5, Ref<CutscenePlayer>(&cut));
  cutscenes.Play(CameraTimeLineType::Window);
  PlayerAnimatorController::Instance()->MovePlayer(Vec3{0, 0, 6}, nullptr, 3);
  Transform& agent = PlayerController::Instance()->GetTransform();
  MovePeopleController& walker = Person("Walker");

  const Vec3 agentBefore = agent.Position();
  GameSeconds(0.5);
  ASSERT_TRUE(cut.IsPlaying());
  ASSERT_GT(glm::length(agent.Position() - agentBefore), 0.5f) << "the agent is on its way";
  ASSERT_TRUE(walker.IsMoving());

  walker.animator->SetEnabled(false);  // as the killing bullet does
  walker.Death();
  EXPECT_FALSE(cut.IsPlaying()) << "the cut-scene stopped";
  EXPECT_TRUE(StageFailed());
  EXPECT_TRUE(Ragdolled(*walker.ragdoll));
  EXPECT_FALSE(walker.IsMoving());
  const Vec3 agentAt = agent.Position(), walkerAt = walker.GetTransform().Position();
  GameSeconds(1);
  EXPECT_NEAR(glm::length(agent.Position() - agentAt), 0, 1e-4f) << "the agent stopped where it was";
  EXPECT_NEAR(glm::length(walker.GetTransform().Position() - walkerAt), 0, 1e-4f) << "and so did the walker";
}

TEST_F(MovePeopleTest, RetryPutsAWalkerBackAtItsStartWithAFreshAnimatorAndWalksAgain) {
  Play("MovingPeople");
  MovePeopleController& walker = Person("Walker");
  GameSeconds(3);
  ASSERT_TRUE(walker.animator->IsTriggerSet("StopRun"));
  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(walker.animator->IsTriggerSet("StopRun")) << "its animator was rebound";
  EXPECT_TRUE(walker.IsMoving()) << "automatic, it walks again at once";
  EXPECT_LT(Flat(walker.GetTransform().Position(), {0, 0, 10}), 0.1f);
  GameSeconds(2.5);
  EXPECT_NEAR(Flat(walker.GetTransform().Position(), {4, 0, 10}), 0, 1e-3f);
}

TEST_F(MovePeopleTest, ARidingBystanderTakesTheCarAfterTheRidingTargetsOfItsGroup) {
  Play("RidingMovers");
  auto& hostage = At<PeopleController>("Group1/Hostage");
  EXPECT_EQ(At<CarController>("Cars/Car3").target.Get(), &hostage.GetGameObject());
  EXPECT_EQ(Targets().targetCount, 2) << "a riding bystander is no target";
}

}  // namespace
}  // namespace sa::test
