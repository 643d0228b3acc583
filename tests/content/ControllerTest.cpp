/*
 * Checks the animation content in three stages: the file checkers accept the clips and
 * controllers, each controller loads with the expected states and fits its prefab's rig, and
 * scripted inputs lead each character to the expected state. The last two stages are tables of
 * cases run by one parameterized test each, so a new character or behaviour usually means a new
 * row. Scenarios work through the fixture: a step sets an animator parameter or plays frames, and
 * the recorders log what the controller called.
 */
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "platform/animation/AnimationContentChecks.h"

namespace sa::test {
namespace {

class ControllerTest : public ContentWorld {
 protected:
  /// Resource paths of the JSON files in one content folder, sorted.
  std::vector<std::string> FilesIn(const std::string& folder) const {
    // Directory order is unspecified, so the set provides the sorting. Dropping the extension
    // turns Agent.json into animators/Agent, the form that the checkers and the loader take.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(templates.ContentDir() + "/" + folder)) {
      if (entry.path().extension() == ".json") found.insert(folder + "/" + entry.path().stem().string());
    }
    return {found.begin(), found.end()};
  }
};

TEST_F(ControllerTest, ContentChecksPassOnEveryClipAndControllerFile) {
  ContentChecker::FileCheck clips = MakeAnimationClipCheck(templates.ContentDir());
  ContentChecker::FileCheck controllers =
      MakeAnimatorControllerCheck(templates.ContentDir(), GameBehaviourNames());
  const std::vector<std::string> clipFiles = FilesIn("animations");
  const std::vector<std::string> controllerFiles = FilesIn("animators");
  // Lower bounds keep the loops below from passing on an empty or half-empty folder, and still let
  // content grow.
  EXPECT_GE(clipFiles.size(), 5u);
  EXPECT_GE(controllerFiles.size(), 6u);
  for (const std::string& file : clipFiles) EXPECT_EQ(clips(file), std::vector<std::string>{}) << file;
  for (const std::string& file : controllerFiles)
    EXPECT_EQ(controllers(file), std::vector<std::string>{}) << file;
}

TEST_F(ControllerTest, ControllerCheckRefusesBehavioursTheGameDoesNotName) {
  // Names just the two behaviours that the agent's controller uses, so the agent passes and the
  // target, which uses another one, is refused.
  ContentChecker::FileCheck agentOnly =
      MakeAnimatorControllerCheck(templates.ContentDir(), {"PlayerFireAnimation", "PlayerVictoryAction"});
  EXPECT_EQ(agentOnly("animators/Agent"), std::vector<std::string>{});
  // Indices count from 0, so state 3 is LeftFire in the order Idle, Walk, Fire, LeftFire,
  // RightFire. RightFire runs the same behaviour, as the scenarios below show, yet a single
  // message is expected.
  EXPECT_EQ(agentOnly("animators/Target"),
            std::vector<std::string>{"content: animators/Target.json: /states/3/behaviours/0: unknown state "
                                     "behaviour 'MonsterFireAction'"});
}

struct ControllerCase {
  const char* controller;
  const char* prefab;  ///< the character or prop that plays it
  // Compared in order with the loaded controller, so adding, renaming or moving a state in the
  // content file means changing this list too.
  std::vector<std::string> states;
};

class ControllerLoads : public ContentWorld, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ControllerLoads, WithAClipForEveryStateAndEveryClipPartOnItsRig) {
  const ControllerCase& expected = GetParam();
  auto controller = animators.LoadController(expected.controller);
  // Stops the test here, because the loop below reads the controller through Value().
  ASSERT_TRUE(controller) << controller.GetError().message;
  std::vector<std::string> states;
  // Several clips may animate the same part; the set counts each name once, to match a count of
  // bound parts.
  std::set<std::string> parts;
  for (const AnimatorState& state : controller.Value()->States()) {
    states.push_back(state.name);
    // Must end the test on a null clip, since the next line dereferences it.
    ASSERT_NE(state.clip, nullptr) << state.name;
    for (const ClipCurve& curve : state.clip->Curves()) parts.insert(curve.part);
  }
  EXPECT_EQ(states, expected.states);

  GameObject& rig = Spawn(expected.prefab);
  auto* animator = rig.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // Compares pointers, not contents: the controller loaded above and the one on the prefab's
  // animator have to be the same object.
  EXPECT_EQ(animator->Controller(), controller.Value()) << "the prefab plays this controller, shared";
  // Lets the animator go through an animation pass before its bound parts are counted. A part name
  // that the rig lacks would leave that count below the number of names collected from the clips.
  Frame();
  EXPECT_EQ(animator->BoundPartCount(), parts.size()) << "a clip names a part the rig lacks";
}

INSTANTIATE_TEST_SUITE_P(
    Content, ControllerLoads,
    ::testing::Values(
        ControllerCase{
            "animators/Agent",
            "prefabs/characters/Agent",
            {"Idle", "LeftShot", "RightShot", "Run", "RunStop", "WindowJump", "Landing", "Win", "Lose"}},
        ControllerCase{"animators/Target",
                       "prefabs/characters/Target",
                       {"Idle", "Walk", "Fire", "LeftFire", "RightFire"}},
        ControllerCase{"animators/RunTarget",
                       "prefabs/characters/RunTarget",
                       {"Idle", "Walk", "Fire", "LeftFire", "RightFire"}},
        ControllerCase{"animators/Boss",
                       "prefabs/characters/Boss",
                       {"Idle", "Entrance", "Walk", "Run", "Hit", "Fire", "LeftFire", "RightFire"}},
        ControllerCase{"animators/Bystander", "prefabs/characters/Bystander", {"Idle", "Run", "StopRun"}},
        ControllerCase{"animators/Car", "prefabs/props/EnemyCar", {"Idle", "Left", "Right"}}),
    [](const auto& info) {
      // Test names may not contain a slash, so only the last path piece is kept: in
      // animators/Agent the slash is at index 9 and substr(10) gives Agent. A path without a slash
      // would come through whole, because npos + 1 wraps to 0.
      std::string name = info.param.controller;
      return name.substr(name.rfind('/') + 1);
    });

/// What a character's controller does with what the game sets on it. Steps: "Name" sets a
/// trigger, "+Name" / "-Name" a bool, a number plays that many seconds.
struct Scenario {
  const char* name;
  const char* prefab;
  // Time passes only in the number steps. Parameters set between two numbers therefore reach the
  // animator together at the next frame, as +Run and Walk do in the boss scenario.
  std::vector<std::string> steps;
  const char* state;               ///< the state at the end
  // Fire is noted at the first update at or past half of the state's normalized time, so a state
  // left earlier gives Enter and Exit without it.
  std::vector<std::string> calls;  ///< "Type:Phase:State" of the game behaviours, in order
};

// GoogleTest builds a new fixture for each scenario, so the call list starts empty and no animator
// state carries over.
class ControllerScenario : public ContentWorld, public ::testing::WithParamInterface<Scenario> {};

TEST_P(ControllerScenario, EndsInTheStateTheGameExpects) {
  const Scenario& scenario = GetParam();
  GameObject& character = Spawn(scenario.prefab);
  auto* animator = character.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // Runs the object's starts and a first animation pass before any step touches the animator.
  Frame();
  for (const std::string& step : scenario.steps) {
    // The cast matters because isdigit has undefined behaviour for a negative char value.
    if (std::isdigit(static_cast<unsigned char>(step[0]))) {
      Play(std::strtof(step.c_str(), nullptr));
    } else if (step[0] == '+' || step[0] == '-') {
      // The sign chooses the value and is cut from the name: +DontWalk sets DontWalk to true.
      animator->SetBool(step.substr(1), step[0] == '+');
    } else {
      animator->SetTrigger(step);
    }
  }
  EXPECT_EQ(animator->CurrentStateName(), scenario.state);
  std::vector<std::string> seen;
  // The whole log is compared, so a missing, extra or misplaced call fails, and an empty expected
  // list means that no game behaviour may run.
  for (const BehaviourCall& call : calls) seen.push_back(call.type + ":" + call.phase + ":" + call.state);
  EXPECT_EQ(seen, scenario.calls);
}

// A scenario stores just the pointer, so these paths are string literals, which last for the whole
// run.
const char* const Agent = "prefabs/characters/Agent";
const char* const Target = "prefabs/characters/Target";
const char* const RunTarget = "prefabs/characters/RunTarget";
const char* const Boss = "prefabs/characters/Boss";
const char* const Bystander = "prefabs/characters/Bystander";
const char* const Car = "prefabs/props/EnemyCar";

// Durations are picked to land on one side of an event. In AgentShotAgainRestartsTheShot, 0.4 s is
// 20 frames and gets past Fire; the repeated trigger then gives Exit and a new Enter, and 0.1 s, 5
// frames, is too short for a second Fire. In AgentLoseOverridesAShot the shot lasts about 2
// frames, so it exits without firing. The boss's Walk trigger, set 0.3 s into the entrance, waits
// until the entrance ends, and the Run bool then selects Run over Walk. Changing a clip's length
// or a transition can therefore break these rows.
INSTANTIATE_TEST_SUITE_P(
    Content, ControllerScenario,
    ::testing::Values(
        Scenario{"AgentStartsIdle", Agent, {"1"}, "Idle", {}},
        Scenario{"AgentRightShotAimsBeforeItFires",
                 Agent,
                 {"RightShot", "0.2"},
                 "RightShot",
                 {"PlayerFireAnimation:Enter:RightShot"}},
        Scenario{"AgentRightShotFiresOnceAndReturnsToIdle",
                 Agent,
                 {"RightShot", "1.2"},
                 "Idle",
                 {"PlayerFireAnimation:Enter:RightShot", "PlayerFireAnimation:Fire:RightShot",
                  "PlayerFireAnimation:Exit:RightShot"}},
        Scenario{"AgentLeftShotFiresOnceAndReturnsToIdle",
                 Agent,
                 {"LeftShot", "1.2"},
                 "Idle",
                 {"PlayerFireAnimation:Enter:LeftShot", "PlayerFireAnimation:Fire:LeftShot",
                  "PlayerFireAnimation:Exit:LeftShot"}},
        Scenario{"AgentShotAgainRestartsTheShot",
                 Agent,
                 {"RightShot", "0.4", "RightShot", "0.1"},
                 "RightShot",
                 {"PlayerFireAnimation:Enter:RightShot", "PlayerFireAnimation:Fire:RightShot",
                  "PlayerFireAnimation:Exit:RightShot", "PlayerFireAnimation:Enter:RightShot"}},
        Scenario{"AgentRunsUntilStopped", Agent, {"Run", "2"}, "Run", {}},
        Scenario{"AgentRunStopPlaysThenIdles", Agent, {"Run", "0.5", "RunStop", "0.2"}, "RunStop", {}},
        Scenario{"AgentAfterRunStopIsIdle", Agent, {"Run", "0.5", "RunStop", "1"}, "Idle", {}},
        Scenario{"AgentRunsOnFromAWindowJump", Agent, {"WindowJump", "0.3", "Run", "0.3"}, "Run", {}},
        Scenario{"AgentWindowJumpEndsInIdle", Agent, {"WindowJump", "1.5"}, "Idle", {}},
        Scenario{"AgentLandsThenIdles", Agent, {"Landing", "1.2"}, "Idle", {}},
        Scenario{"AgentWinsAndTheVictoryStepRunsOnLeaving",
                 Agent,
                 {"Win", "3"},
                 "Idle",
                 {"PlayerVictoryAction:Enter:Win", "PlayerVictoryAction:Fire:Win",
                  "PlayerVictoryAction:Exit:Win"}},
        Scenario{"AgentLoseHoldsItsSlump", Agent, {"Lose", "4"}, "Lose", {}},
        Scenario{"AgentLoseOverridesAShot",
                 Agent,
                 {"RightShot", "0.04", "Lose", "0.5"},
                 "Lose",
                 {"PlayerFireAnimation:Enter:RightShot", "PlayerFireAnimation:Exit:RightShot"}},
        Scenario{"TargetAimsWhenItsGaugeStarts", Target, {"Fire", "1"}, "Fire", {}},
        Scenario{"TargetRightFireShootsOnceThenAims",
                 Target,
                 {"Fire", "0.5", "+DontWalk", "RightFire", "1.2"},
                 "Fire",
                 {"MonsterFireAction:Enter:RightFire", "MonsterFireAction:Fire:RightFire",
                  "MonsterFireAction:Exit:RightFire"}},
        Scenario{"TargetLeftFireShootsOnceThenAims",
                 Target,
                 {"Fire", "0.5", "LeftFire", "1.2"},
                 "Fire",
                 {"MonsterFireAction:Enter:LeftFire", "MonsterFireAction:Fire:LeftFire",
                  "MonsterFireAction:Exit:LeftFire"}},
        Scenario{"RunTargetWalksOnFire", RunTarget, {"Fire", "1"}, "Walk", {}},
        Scenario{"RunTargetStopsAndAimsOnStopRun", RunTarget, {"Fire", "1", "StopRun", "0.5"}, "Fire", {}},
        Scenario{"RunTargetFiresFromItsWalk",
                 RunTarget,
                 {"Fire", "1", "LeftFire", "0.3"},
                 "LeftFire",
                 {"MonsterFireAction:Enter:LeftFire"}},
        Scenario{"BossEntrancePlaysItsBehaviour",
                 Boss,
                 {"BossStart", "0.5"},
                 "Entrance",
                 {"BossAction:Enter:Entrance"}},
        Scenario{"BossEntranceEndsInIdle",
                 Boss,
                 {"BossStart", "3"},
                 "Idle",
                 {"BossAction:Enter:Entrance", "BossAction:Fire:Entrance", "BossAction:Exit:Entrance"}},
        Scenario{"BossWalkAskedDuringTheEntranceRunsAfterIt",
                 Boss,
                 {"BossStart", "0.3", "+Run", "Walk", "3"},
                 "Run",
                 {"BossAction:Enter:Entrance", "BossAction:Fire:Entrance", "BossAction:Exit:Entrance"}},
        Scenario{"BossWalksAndStops", Boss, {"Walk", "1", "DontWalk", "0.5"}, "Idle", {}},
        Scenario{"BossWalksWithoutRun", Boss, {"Walk", "1"}, "Walk", {}},
        Scenario{"BossIsHitThenRecovers", Boss, {"Hit", "0.3"}, "Hit", {}},
        Scenario{"BossAfterAHitIsIdle", Boss, {"Hit", "1.2"}, "Idle", {}},
        Scenario{"BossFiresLikeATarget",
                 Boss,
                 {"Fire", "0.5", "RightFire", "1.2"},
                 "Fire",
                 {"MonsterFireAction:Enter:RightFire", "MonsterFireAction:Fire:RightFire",
                  "MonsterFireAction:Exit:RightFire"}},
        Scenario{"BystanderRuns", Bystander, {"Run", "1"}, "Run", {}},
        Scenario{"BystanderStopsThenIdles", Bystander, {"Run", "0.5", "StopRun", "2"}, "Idle", {}},
        Scenario{"CarTurnsLeft", Car, {"Left", "0.5"}, "Left", {}},
        Scenario{"CarTurnsRight", Car, {"Right", "0.5"}, "Right", {}},
        Scenario{"CarStraightensAfterATurn", Car, {"Left", "2"}, "Idle", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
