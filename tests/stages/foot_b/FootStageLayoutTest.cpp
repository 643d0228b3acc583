#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FootStages.h"
#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/StrokeMapping.h"
#include "core/KillEvent.h"
#include "core/Stage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraView.h"
#include "platform/render/ScreenMapping.h"
#include "stages/BoomDrumcan.h"
#include "stages/DropBoomDrumcan.h"
#include "stages/EmojiEventHandler.h"
#include "stages/Interaction.h"
#include "stages/InteractionButton.h"
#include "stages/Reinforcement.h"
#include "stages/WindowController.h"
#include "support/GameFixture.h"
#include "targets/BoomTargetController.h"
#include "targets/FireDieController.h"
#include "targets/MonsterCarManager.h"
#include "targets/MovePeopleController.h"
#include "targets/People.h"
#include "targets/RideTargetController.h"
#include "targets/RunTargetController.h"

namespace sa::test {
namespace {

// How far a drawn shot reaches from the gun (docs/stages.md): the curved part lies within 15
// ahead; a touch-down at the screen's edge reaches 6.66 to one side, less the margin a stroke
// keeps inside the screen.
constexpr float ReachAhead = 15;
constexpr float ReachAcross = 6.5f;
constexpr float NearestAhead = 1.5f;
// A target meets the gun plane at its full width when its feet are this far below or above the
// agent's.
constexpr float FeetBelow = 0.33f;
constexpr float FeetAbove = 0.93f;
// Frames a phase's move may take before its group must be armed (window jumps and pauses run in
// slow motion).
constexpr int ArmFrames = 900;

/// Where a point lies seen from the gun: units ahead along the agent's heading and to its right.
struct Seen {
  float ahead;
  float across;
};

/// One of the stages in the real game scene, and what its phases are made of.
class FootStageFixture : public GameFixture {
 protected:
  void Open(const FootStage& stage) {
    StoreProgress(stage.level, stage.Slot());
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    ASSERT_NE(Stages().CurrentStage(), nullptr);
  }
  Stage& Current() { return *Stages().CurrentStage(); }
  GameObject& Root() { return Current().GetGameObject(); }
  PlayerController& Agent() { return *PlayerController::Instance(); }
  Vec3 Gun() { return Agent().hitPoint->GetTransform().Position(); }
  Seen FromGun(const Vec3& point) {
    const Vec3 forward = Agent().GetTransform().Forward();
    const Vec2 heading = glm::normalize(Vec2(forward.x, forward.z));
    const Vec2 offset = Vec2(point.x, point.z) - Vec2(Gun().x, Gun().z);
    return {glm::dot(offset, heading), heading.x * offset.y * -1 + heading.y * offset.x};
  }

  /// The groups the stage plays, in order: its first, then those its kill script arms.
  std::vector<GameObject*> Groups() {
    std::vector<GameObject*> groups{Current().target.Get()};
    if (KillEvent* kill = Current().killEvent.Get(); kill && kill->PhaseGroups().size() > 1) {
      groups.push_back(kill->onTarget1.Get());
    }
    return groups;
  }
  static std::vector<Enemy*> TargetsOf(GameObject& group) {
    std::vector<Enemy*> targets;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
      if (Enemy* target = group.Child(i).GetComponent<Enemy>()) targets.push_back(target);
    }
    return targets;
  }
  static bool Armed(GameObject& group) {
    bool all = group.ChildCount() > 0;
    for (Enemy* target : TargetsOf(group)) all = all && target->gauge;
    return all;
  }

  /// Every target of `group` can be reached by a drawn shot from where the agent stands now.
  void ExpectInReach(GameObject& group) {
    const float feet = Agent().GetTransform().Position().y;
    for (Enemy* target : TargetsOf(group)) {
      const Vec3 at = target->GetTransform().Position();
      const Seen seen = FromGun(at);
      const std::string name = target->GetGameObject().Name();
      EXPECT_GE(seen.ahead, NearestAhead) << name << " is not ahead of the agent";
      EXPECT_LE(seen.ahead, ReachAhead) << name << " is beyond a curved shot";
      EXPECT_LE(std::abs(seen.across), ReachAcross) << name << " is off to the side of every stroke";
      EXPECT_GE(at.y - feet, -FeetBelow) << name << " stands below the gun plane";
      EXPECT_LE(at.y - feet, FeetAbove) << name << " stands above the gun plane";
    }
  }
  /// A floor tagged "Ground" lies under the agent's feet.
  void ExpectOnFloor() {
    RaycastHit hit;
    const Vec3 feet = Agent().GetTransform().Position();
    ASSERT_TRUE(engine.Physics().Raycast(feet + Vec3(0, 0.5f, 0), {0, -1, 0}, 1, hit, AllLayers,
                                         QueryTriggers::Ignore))
        << "no floor under the vantage point";
    EXPECT_TRUE(hit.collider->GetGameObject().CompareTag("Ground")) << hit.collider->GetGameObject().Path();
  }
  /// Nothing that stops a shot stands on the agent's way from `from` to `to` at gun height.
  void ExpectClearRun(const Vec3& from, const Vec3& to) {
    const Vec3 step = to - from;
    const float length = glm::length(step);
    if (length < 0.01f) return;
    RaycastHit hit;
    if (engine.Physics().Raycast(from, step / length, length, hit, AllLayers, QueryTriggers::Ignore)) {
      const GameObject& in = hit.collider->GetGameObject();
      EXPECT_FALSE(in.CompareTag("Wall") || in.CompareTag("AlphaWall")) << "the run crosses " << in.Path();
    }
  }
  /// Once the camera has swung round behind the agent (about two seconds after a turn), it
  /// stands in the open and sees the agent past every wall.
  void ExpectAgentInSight(GameObject* shown) {
    Seconds(3);
    const GameObject* camera = engine.Cameras().MainCamera();
    ASSERT_NE(camera, nullptr);
    const Vec3 eye = camera->GetTransform().Position();
    std::vector<Collider*> around;
    engine.Physics().OverlapSphere(eye, 0.3f, around, AllLayers, QueryTriggers::Ignore);
    for (const Collider* collider : around) {
      EXPECT_FALSE(collider->GetGameObject().CompareTag("Wall"))
          << "the camera stands in " << collider->GetGameObject().Path();
    }
    // Every target of the phase shows on the screen, clear of its edges, so a player sees whom
    // to shoot before drawing.
    const render::CameraView lens = RenderSystem::ViewOf(*camera);
    for (Enemy* target : TargetsOf(*shown)) {
      const Vec3 at = target->GetTransform().Position() + Vec3(0, 1.1f, 0);
      const Vec3 screen = render::WorldToScreen(lens, at);
      const bool inside = screen.z > lens.nearPlane &&
                          screen.x > 0.05f * render::ScreenMapping::LogicalWidth &&
                          screen.x < 0.95f * render::ScreenMapping::LogicalWidth &&
                          screen.y > 0.05f * render::ScreenMapping::LogicalHeight &&
                          screen.y < 0.9f * render::ScreenMapping::LogicalHeight;
      EXPECT_TRUE(inside) << target->GetGameObject().Name() << " is off the screen at (" << screen.x << ", "
                          << screen.y << ")";
    }
    const Vec3 chest = Agent().GetTransform().Position() + Vec3(0, 1.2f, 0);
    const float length = glm::distance(eye, chest);
    RaycastHit hit;
    if (engine.Physics().Raycast(eye, (chest - eye) / length, length, hit, AllLayers,
                                 QueryTriggers::Ignore)) {
      EXPECT_FALSE(hit.collider->GetGameObject().CompareTag("Wall"))
          << "the agent is hidden from the camera by " << hit.collider->GetGameObject().Path();
    }
  }
  /// Kills every target of `group` as bullets would, one life at a time.
  static void KillAll(GameObject& group) {
    for (Enemy* target : TargetsOf(group)) Kill(*target);
  }
  static void Kill(Enemy& target) {
    for (int guard = 0; !target.GetDie() && guard < 10; ++guard) target.Death();
    EXPECT_TRUE(target.GetDie()) << target.GetGameObject().Name();
  }
};

class FootStageTest : public FootStageFixture, public ::testing::WithParamInterface<FootStage> {
 protected:
  void Open() { FootStageFixture::Open(GetParam()); }
};

TEST_P(FootStageTest, EveryPhaseIsPlayableFromTheVantagePointItsScriptsGiveTheAgent) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(StartStage());
  const std::vector<GameObject*> groups = Groups();
  for (std::size_t phase = 0; phase < groups.size(); ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    ASSERT_NE(groups[phase], nullptr);
    GameObject& group = *groups[phase];
    ASSERT_TRUE(FramesUntil([&] { return Armed(group); }, ArmFrames)) << "the group is never armed";
    ExpectOnFloor();
    ExpectInReach(group);
    ExpectAgentInSight(&group);
    if (phase + 1 == groups.size()) break;

    const Vec3 before = Gun();
    // The phase must wait for its last target whichever falls first; a rider, who leaves his
    // group when he dies, falls first.
    std::vector<Enemy*> targets = TargetsOf(group);
    std::stable_partition(targets.begin(), targets.end(),
                          [](Enemy* target) { return dynamic_cast<RideTargetController*>(target); });
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) {
      Kill(*targets[i]);
      // Past the longest pause a script takes before it moves the phase on.
      Frames(45);
      EXPECT_EQ(Current().killEvent->count, static_cast<int>(phase))
          << "the phase ended with " << targets.back()->GetGameObject().Name() << " still standing";
      EXPECT_FALSE(Armed(*groups[phase + 1]));
    }
    KillAll(group);
    ASSERT_TRUE(FramesUntil([&] { return Armed(*groups[phase + 1]); }, ArmFrames));
    ExpectClearRun(before, Gun());
    // Nothing that clears this phase may reach into the next one.
    for (std::size_t later = phase + 1; later < groups.size(); ++later) {
      for (Enemy* target : TargetsOf(*groups[later])) {
        EXPECT_FALSE(target->GetDie()) << target->GetGameObject().Name() << " died with an earlier phase";
      }
    }
  }
}

TEST_P(FootStageTest, NoBystanderStandsOrWalksWhereADrumWouldKillHim) {
  ASSERT_NO_FATAL_FAILURE(Open());
  struct Blast {
    Vec3 at;
    float range;
  };
  std::vector<Blast> blasts;
  std::vector<ExplosiveDrum*> drums;
  Root().GetComponentsInChildren(drums, true);
  for (ExplosiveDrum* drum : drums) blasts.push_back({drum->GetTransform().Position(), drum->range});
  // A carried drum goes off wherever its carrier dies, up to the end of his walk.
  std::vector<BoomTargetController*> carriers;
  Root().GetComponentsInChildren(carriers, true);
  for (BoomTargetController* carrier : carriers) {
    auto* drum = dynamic_cast<ExplosiveDrum*>(carrier->boom.Get());
    ASSERT_NE(drum, nullptr) << "a bomb carrier without its drum";
    const Transform* parent = carrier->GetTransform().Parent();
    blasts.push_back(
        {parent ? parent->TransformPoint(carrier->targetPosition) : carrier->targetPosition, drum->range});
  }

  std::vector<People*> people;
  Root().GetComponentsInChildren(people, true);
  for (People* person : people) {
    std::vector<Vec3> spots{person->GetTransform().Position()};
    if (auto* mover = dynamic_cast<MovePeopleController*>(person)) {
      const Transform* parent = mover->GetTransform().Parent();
      auto world = [&](const Vec3& local) { return parent ? parent->TransformPoint(local) : local; };
      spots.push_back(world(mover->position));
      if (mover->isRespawn) spots.push_back(world(mover->resapwnPosition));
      for (const Vec3& point : mover->path) spots.push_back(world(point));
    }
    for (const Vec3& spot : spots) {
      for (const Blast& blast : blasts) {
        EXPECT_GT(glm::distance(Vec2(spot.x, spot.z), Vec2(blast.at.x, blast.at.z)), blast.range + 0.5f)
            << person->GetGameObject().Path() << " comes within a blast";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, FootStageTest, ::testing::ValuesIn(FootStages),
                         [](const auto& info) { return std::string("Design") + info.param.design; });

/// The props and movers a stage is built around.
enum class Mechanism {
  Window,           ///< a pane to shoot through
  HangingLoad,      ///< a load over a target's path
  Button,           ///< a button that sets off another prop
  DrumChain,        ///< drums each within the blast of the one before
  DroppingDrum,     ///< a drum that falls before it bursts
  BombCarrier,      ///< a target with a drum on its back
  Runner,           ///< a running or patrolling target
  MovingBystander,  ///< a bystander who walks
  EmojiBystander,   ///< a bystander who starts at a near miss
  DyingGunman,      ///< a gunman whose volley kills when he is shot
  RidingTarget,     ///< a target seated in one of the stage's cars
};

struct MechanismCase {
  const char* design;
  std::vector<Mechanism> uses;
};

void PrintTo(const MechanismCase& c, std::ostream* out) { *out << "design " << c.design; }

const MechanismCase MechanismCases[] = {
    {"44", {Mechanism::HangingLoad, Mechanism::Button, Mechanism::Runner, Mechanism::DroppingDrum}},
    {"45", {Mechanism::DrumChain, Mechanism::EmojiBystander}},
    {"46", {Mechanism::Window, Mechanism::MovingBystander}},
    {"47",
     {Mechanism::DyingGunman, Mechanism::EmojiBystander, Mechanism::MovingBystander,
      Mechanism::RidingTarget}},
    {"48", {Mechanism::BombCarrier, Mechanism::Runner, Mechanism::MovingBystander}},
    {"49", {Mechanism::DroppingDrum, Mechanism::EmojiBystander, Mechanism::Runner}},
};

class FootStageMechanismTest : public GameFixture, public ::testing::WithParamInterface<MechanismCase> {
 protected:
  template <typename T>
  std::vector<T*> All() {
    std::vector<T*> found;
    Stages().CurrentStage()->GetGameObject().GetComponentsInChildren(found, true);
    return found;
  }
  /// Whether the stage holds `mechanism`, wired so that play reaches it.
  bool Holds(Mechanism mechanism) {
    Stage& stage = *Stages().CurrentStage();
    switch (mechanism) {
      case Mechanism::Window:
        for (WindowController* window : All<WindowController>()) {
          if (window->full && window->windows) return true;
        }
        return false;
      case Mechanism::HangingLoad:
        return !All<Reinforcement>().empty();
      case Mechanism::Button:
        for (InteractionButton* button : All<InteractionButton>()) {
          if (button->myInteraction || button->rbObject) return true;
        }
        return false;
      case Mechanism::DrumChain: {
        const std::vector<BoomDrumcan*> drums = All<BoomDrumcan>();
        for (BoomDrumcan* a : drums) {
          for (BoomDrumcan* b : drums) {
            if (a != b &&
                glm::distance(a->GetTransform().Position(), b->GetTransform().Position()) <= a->powerRange &&
                !a->GetGameObject().GetComponentInParent<BoomTargetController>() &&
                !b->GetGameObject().GetComponentInParent<BoomTargetController>()) {
              return true;
            }
          }
        }
        return false;
      }
      case Mechanism::DroppingDrum:
        return !All<DropBoomDrumcan>().empty();
      case Mechanism::BombCarrier:
        for (BoomTargetController* carrier : All<BoomTargetController>()) {
          if (carrier->boom) return true;
        }
        return false;
      case Mechanism::Runner:
        return !All<RunTargetController>().empty();
      case Mechanism::MovingBystander:
        return !All<MovePeopleController>().empty();
      case Mechanism::EmojiBystander:
        for (EmojiEventHandler* handler : All<EmojiEventHandler>()) {
          if (handler->GetGameObject().Parent() && handler->GetGameObject().Parent()->GetComponent<People>())
            return true;
        }
        return false;
      case Mechanism::DyingGunman:
        for (FireDieController* gunman : All<FireDieController>()) {
          if (gunman->gun && gunman->count > 0) return true;
        }
        return false;
      case Mechanism::RidingTarget:
        return !All<RideTargetController>().empty() && stage.monsterCarManager && stage.road &&
               stage.monsterCarManager->GetGameObject().ChildCount() > 0;
    }
    return false;
  }
};

TEST_P(FootStageMechanismTest, TheStageHoldsThePropsAndMoversItIsBuiltAround) {
  const MechanismCase& c = GetParam();
  const FootStage& stage = FootStageOf(c.design);
  StoreProgress(stage.level, stage.Slot());
  ASSERT_NO_FATAL_FAILURE(LoadGame());
  for (Mechanism mechanism : c.uses)
    EXPECT_TRUE(Holds(mechanism)) << "mechanism " << static_cast<int>(mechanism);
}

INSTANTIATE_TEST_SUITE_P(Stages, FootStageMechanismTest, ::testing::ValuesIn(MechanismCases),
                         [](const auto& info) { return std::string("Design") + info.param.design; });

/// A prop or a mover set off where the stage puts it, and whom it takes with it.
struct PropCase {
  const char* name;
  const char* design;
  int phase;                       ///< the phase in play when it goes off
  const char* trigger;             ///< the prop set off, or the target killed, under the stage's root
  std::vector<const char*> dies;   ///< targets it kills
  std::vector<const char*> lives;  ///< targets of the same phase it leaves standing
  const char* mover = nullptr;     ///< when set, wait until it comes within `within` of `spot` first
  const char* spot = nullptr;
  float within = 0;
};

void PrintTo(const PropCase& c, std::ostream* out) { *out << c.name; }

const PropCase PropCases[] = {
    {"ButtonDropsTheCrateOnThePatrol",
     "44",
     0,
     "Props/Button",
     {"Group1/Patrol"},
     {"Group1/Target2", "Group1/Target3"},
     "Group1/Patrol",
     "Props/Crane",
     0.5f},
    {"HookedDrumFallsOnTheTwoUnderIt",
     "44",
     1,
     "Props/HookDrum/Drum",
     {"Group2/Target4", "Group2/Target5"},
     {"Group2/Target6"}},
    {"OneDrumSetsOffTheChainAndClearsTheBay",
     "45",
     1,
     "Props/EffectsDrums/Drum1",
     {"Group2/Target4", "Group2/Target5", "Group2/Target6"},
     {}},
    {"DyingGuardsVolleyCutsDownTheLounge",
     "47",
     0,
     "Guard",
     {"Group1/Target1", "Group1/Target2"},
     {"Group1/Target3", "Group1/Target4"}},
    {"BombOnTheOrderlysBackKillsTheManHeReaches",
     "48",
     0,
     "Group1/Orderly",
     {"Group1/Target2"},
     {"Group1/Target3"},
     "Group1/Orderly",
     "Group1/Target2",
     1.5f},
    {"DrumOffTheOilRackBurstsAmongTheTwo",
     "49",
     0,
     "Props/OilRack/Drum",
     {"Group1/Target1", "Group1/Target2"},
     {"Group1/Target3"}},
};

class FootStagePropTest : public FootStageFixture, public ::testing::WithParamInterface<PropCase> {
 protected:
  GameObject& Object(const char* path) {
    GameObject* found = Root().FindChild(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  Enemy& TargetAt(const char* path) { return *Object(path).GetComponent<Enemy>(); }
};

TEST_P(FootStagePropTest, ItKillsWhomTheStageMeansItToAndNoBystander) {
  const PropCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(FootStageOf(c.design)));
  ASSERT_NO_FATAL_FAILURE(StartStage());
  const std::vector<GameObject*> groups = Groups();
  for (int phase = 0;; ++phase) {
    ASSERT_TRUE(FramesUntil([&] { return Armed(*groups[phase]); }, ArmFrames));
    if (phase == c.phase) break;
    KillAll(*groups[phase]);
  }
  if (c.mover) {
    GameObject& mover = Object(c.mover);
    GameObject& spot = Object(c.spot);
    const std::function<bool()> close = [&] {
      const Vec3 a = mover.GetTransform().Position();
      const Vec3 b = spot.GetTransform().Position();
      return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)) < c.within;
    };
    // Movers keep their gauge filling meanwhile; nothing may fire at the agent before the test is done.
    for (Enemy* target : TargetsOf(*groups[c.phase])) target->isFireEnable = false;
    ASSERT_TRUE(FramesUntil(close, 600)) << c.mover << " never comes by " << c.spot;
  }
  GameObject& trigger = Object(c.trigger);
  if (Interaction* prop = trigger.GetComponent<Interaction>()) {
    prop->OnInteraction();
  } else {
    ASSERT_NE(trigger.GetComponent<Enemy>(), nullptr) << c.trigger << " is neither a prop nor a target";
    Kill(*trigger.GetComponent<Enemy>());
  }
  // A dropped drum falls for a while before it bursts.
  Seconds(4);
  for (const char* path : c.dies) EXPECT_TRUE(TargetAt(path).GetDie()) << path;
  for (const char* path : c.lives) EXPECT_FALSE(TargetAt(path).GetDie()) << path;
  EXPECT_FALSE(Stages().currentStageFailed) << "a bystander or the agent died";
}

INSTANTIATE_TEST_SUITE_P(Stages, FootStagePropTest, ::testing::ValuesIn(PropCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A straight stroke drawn as a player draws it, from the gun across one prop or target, and
/// what the bullet it fires sets off.
struct DrawnCase {
  const char* name;
  const char* design;
  int phase;                         ///< the phase in play when it is drawn
  const char* across;                ///< what the stroke is drawn across, under the stage's root
  std::vector<const char*> goesOff;  ///< props it sets off
  std::vector<const char*> dies;     ///< targets that fall for it
};

void PrintTo(const DrawnCase& c, std::ostream* out) { *out << c.name; }

const DrawnCase DrawnCases[] = {
    {"ShotAtTheButtonDropsTheCrate", "44", 0, "Props/Button", {"Props/Button", "Props/Crane/Load"}, {}},
    {"ShotAtTheHookedDrumBurstsItOnTheTwo",
     "44",
     1,
     "Props/HookDrum/Drum",
     {"Props/HookDrum/Drum"},
     {"Group2/Target4", "Group2/Target5"}},
    {"ShotAtTheMiddleDrumSetsOffTheChain",
     "45",
     1,
     "Props/EffectsDrums/Drum2",
     {"Props/EffectsDrums/Drum1", "Props/EffectsDrums/Drum2", "Props/EffectsDrums/Drum3"},
     {"Group2/Target4", "Group2/Target5", "Group2/Target6"}},
    {"ShotThroughTheLeftWindowKillsTheManAtTheDesk",
     "46",
     1,
     "Group2/Target4",
     {"Props/WindowLeft"},
     {"Group2/Target4"}},
    {"ShotAtTheGuardFiresHisVolley", "47", 0, "Guard", {"Guard"}, {"Group1/Target1", "Group1/Target2"}},
    {"ShotAtTheShelvedDrumDropsItOnTheTwo",
     "49",
     0,
     "Props/OilRack/Drum",
     {"Props/OilRack/Drum"},
     {"Group1/Target1", "Group1/Target2"}},
};

class FootStageDrawnTest : public FootStageFixture, public ::testing::WithParamInterface<DrawnCase> {};

TEST_P(FootStageDrawnTest, AStraightStrokeAcrossItDoesWhatTheStageSays) {
  const DrawnCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(FootStageOf(c.design)));
  ASSERT_NO_FATAL_FAILURE(StartStage());
  const std::vector<GameObject*> groups = Groups();
  for (int phase = 0;; ++phase) {
    ASSERT_TRUE(FramesUntil([&] { return Armed(*groups[phase]); }, ArmFrames));
    if (phase == c.phase) break;
    KillAll(*groups[phase]);
  }
  GameObject* across = Root().FindChild(c.across);
  ASSERT_NE(across, nullptr) << c.across;

  // The props to watch, looked up before the shot: a dropped load leaves its gantry.
  std::vector<Ref<GameObject>> props;
  for (const char* path : c.goesOff) {
    props.emplace_back(Root().FindChild(path));
    ASSERT_TRUE(props.back()) << path;
  }

  // Touch down low on the open play field (pointer y runs up the screen), once the camera that the stroke is
  // drawn through has come to rest behind the agent, as a player waits for it.
  const Vec2 down{540, 350};
  auto view = [&] { return DrawCurveShotController::Instance()->MappingAt(down); };
  // It swings round behind the agent's new heading in about two seconds.
  Seconds(3);
  int still = 0;
  for (int frame = 0; still < 10 && frame < 600; ++frame) {
    const Result<StrokeMapping> before = view();
    ASSERT_TRUE(before) << before.GetError().message;
    Frames(1);
    const Result<StrokeMapping> after = view();
    ASSERT_TRUE(after);
    const bool same = glm::distance(before.Value().View().position, after.Value().View().position) < 1e-4f &&
                      glm::distance(before.Value().View().rotation * Vec3(0, 0, 1),
                                    after.Value().View().rotation * Vec3(0, 0, 1)) < 1e-4f;
    still = same ? still + 1 : 0;
  }
  ASSERT_GE(still, 10) << "the camera never comes to rest";
  Result<StrokeMapping> mapping = view();
  Vec2 aim = mapping.Value().ToPointer(across->GetTransform().Position());
  // A player touches down to the other side of a target off to one side, so the stroke fits.
  const Vec2 shifted{down.x - (aim.x - down.x) * 0.65f, down.y};
  mapping = mapping.Value().TouchingDownAt(shifted);
  aim = mapping.Value().ToPointer(across->GetTransform().Position());
  const Vec2 end = shifted + (aim - shifted) * 1.3f;
  ASSERT_TRUE(end.x > 24 && end.x < 1056 && end.y < 2316)
      << "the stroke leaves the screen: it ends at (" << end.x << ", " << end.y << ")";
  if (!finger) finger = std::make_unique<ScriptedFinger>(engine.GetInput());
  const int frames = std::max(3, static_cast<int>(glm::distance(shifted, end) / 24));
  finger->Press(shifted).MoveTo(end, frames).Release();
  while (!finger->IsIdle()) Frames(1);

  // Long enough for the flight and for a dropped drum's fall.
  Seconds(4);
  for (std::size_t i = 0; i < props.size(); ++i) {
    ASSERT_TRUE(props[i]);
    EXPECT_TRUE(props[i]->GetComponent<Interaction>()->isUse) << c.goesOff[i] << " did not go off";
  }
  for (const char* path : c.dies)
    EXPECT_TRUE(Root().FindChild(path)->GetComponent<Enemy>()->GetDie()) << path;
  EXPECT_FALSE(Stages().currentStageFailed) << "a bystander or the agent died";
}

INSTANTIATE_TEST_SUITE_P(Stages, FootStageDrawnTest, ::testing::ValuesIn(DrawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
