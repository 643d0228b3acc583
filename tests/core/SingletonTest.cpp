/*
 * Checks how managers are found, created and dropped. GameController exists just while a scene
 * object carries it, whereas StageManager and ObjectPoolingManager build their own object when
 * Instance is called and none is there. Existing looks without building, which matters for code
 * that runs during teardown. Each test makes its own Engine, so no manager carries over from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/GameController.h"
#include "core/ObjectPoolingManager.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "targets/People.h"
#include "targets/TargetController.h"

namespace sa {
namespace {

// A duplicate takes down the whole object it was added to, while the first manager stays
// registered.
TEST(Singleton, ASecondManagerDestroysItsWholeObject) {
  Engine engine;
  World& world = engine.GetWorld();
  GameObject& first = world.CreateObject("First");
  GameController& kept = first.AddComponent<GameController>();
  GameObject& second = world.CreateObject("Second");
  world.CreateObject("Child", &second);
  second.AddComponent<GameController>();
  // A Ref can be asked whether its object is still alive, which a plain reference cannot.
  // Destruction is deferred, so the object still exists here and goes in FlushDestroyed.
  Ref<GameObject> secondRef(&second);
  world.FlushDestroyed();
  EXPECT_FALSE(secondRef.IsValid());
  EXPECT_EQ(GameController::Instance(), &kept);
}

TEST(Singleton, SceneSingletonIsEmptyBeforeCreationAndAfterDestruction) {
  Engine engine;
  EXPECT_EQ(GameController::Instance(), nullptr);
  GameObject& object = engine.GetWorld().CreateObject("GameController");
  object.AddComponent<GameController>();
  EXPECT_NE(GameController::Instance(), nullptr);
  engine.GetWorld().Destroy(object);
  engine.GetWorld().FlushDestroyed();
  EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST(Singleton, RequireReturnsTheManagerAndStopsNamingItsTypeWhenThereIsNone) {
  {
    // The inner scope ends this engine and its manager before the death check starts.
    Engine engine;
    GameObject& object = engine.GetWorld().CreateObject("GameController");
    GameController& placed = object.AddComponent<GameController>();
    EXPECT_EQ(&GameController::Require(), &placed);
  }
  // The statement runs in a child process with an engine of its own, and the pattern is matched
  // against what that process writes to stderr. The parentheses are escaped because they would
  // otherwise form a regex group.
  EXPECT_DEATH(
      {
        Engine engine;
        GameController::Require();
      },
      "required manager is not registered \\(GameController\\)");
}

TEST(Singleton, ExistingNeverCreatesASurvivingManager) {
  Engine engine;
  EXPECT_EQ(StageManager::Existing(), nullptr);
  EXPECT_EQ(engine.GetWorld().RootCount(), 0u) << "asking must not build a scene object";
  StageManager* created = StageManager::Instance();
  EXPECT_EQ(StageManager::Existing(), created);
}

TEST(Singleton, SurvivingManagersCreateThemselvesWhenAskedFor) {
  Engine engine;
  StageManager* stages = StageManager::Instance();
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(pools, nullptr);
  EXPECT_EQ(stages->GetGameObject().Name(), "StageManager");
  EXPECT_EQ(pools->GetGameObject().Name(), "ObjectPoolingManager");
  EXPECT_TRUE(stages->GetGameObject().IsDontDestroyOnLoad());
  EXPECT_EQ(StageManager::Instance(), stages) << "asked again, the same manager";
  EXPECT_TRUE(pools->poolingList.empty());
}

TEST(Singleton, SurvivingManagerFindsOneAlreadyInTheScene) {
  Engine engine;
  GameObject& holder = engine.GetWorld().CreateObject("Managers");
  holder.SetActive(false);  // not yet initialised: found, not created
  // Added while its holder is inactive, then activated. Instance must return this one, and the
  // root count of 1 below shows that no second object was built beside it.
  StageManager& placed = holder.AddComponent<StageManager>();
  holder.SetActive(true);
  EXPECT_EQ(StageManager::Instance(), &placed);
  EXPECT_EQ(engine.GetWorld().RootCount(), 1u);
}

// Stages and targets hand things back to the pools when they are disabled. If that path asked
// through Instance, it would build a new manager in a world that is being taken apart.
TEST(Singleton, TeardownOfAStageAndItsTargetsBuildsNoPoolManager) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject&)> tearDown;
  };
  const Case cases[] = {
      {"the stage disabled", [](World&, GameObject& stage) { stage.SetActive(false); }},
      {"the stage destroyed",
       [](World& world, GameObject& stage) {
         // Destroy only marks the object; the flush carries the destruction out inside the case,
         // before the checks.
         world.Destroy(stage);
         world.FlushDestroyed();
       }},
      {"the whole world torn down",
       [](World& world, GameObject&) {
         world.DestroyAll();
         world.FlushDestroyed();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    World& world = engine.GetWorld();
    GameObject& stage = world.CreateObject("Stage");
    stage.AddComponent<Stage>();
    // A target hands its gauge back to the pools when it is disabled.
    world.CreateObject("Target", &stage).AddComponent<TargetController>();
    // Without this the checks after the teardown could fail for a manager that was there from the
    // start.
    ASSERT_EQ(ObjectPoolingManager::Existing(), nullptr);
    c.tearDown(world, stage);
    EXPECT_EQ(ObjectPoolingManager::Existing(), nullptr);
    EXPECT_EQ(world.Find("ObjectPoolingManager"), nullptr) << "a pool manager was built by the teardown";
  }
}

TEST(Singleton, AskingForTheStageInPlayBuildsNoStageManager) {
  Engine engine;
  World& world = engine.GetWorld();
  GameObject& bystander = world.CreateObject("Bystander");
  // Ride runs here with neither a stage nor a stage manager in the world, so it has to manage
  // without one and must not create one by asking.
  bystander.AddComponent<People>().Ride();
  EXPECT_EQ(StageManager::Existing(), nullptr);
  EXPECT_EQ(world.Find("StageManager"), nullptr);
}

}  // namespace
}  // namespace sa
