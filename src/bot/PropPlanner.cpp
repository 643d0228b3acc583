#include "bot/PropPlanner.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "aiming/PlayerController.h"
#include "bot/FlightCheck.h"
#include "bot/MotionForecast.h"
#include "bot/ObstacleRules.h"
#include "bot/TargetPicker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/PathCurve.h"
#include "stages/BoomDrumcan.h"
#include "stages/DropBoomDrumcan.h"
#include "stages/ExplosiveDrum.h"
#include "stages/InteractionButton.h"
#include "stages/Reinforcement.h"
#include "targets/BoomTargetController.h"
#include "targets/Enemy.h"
#include "targets/People.h"

namespace sa::bot {
namespace {

constexpr float Gravity = 9.81f;
// How far a body may stand from the blast sphere and still have a collider in it: a body's
// colliders reach about this far from its origin.
constexpr float BodyReach = 1.0f;
// Half the width of a body under a falling load, world units.
constexpr float BodyHalfWidth = 0.3f;
// Height of a standing body, which a falling load meets first at its head.
constexpr float BodyHeight = 1.9f;
// Props followed through chains at most: a chain is rarely longer, and a loop must end.
constexpr int MaxChain = 12;

/// The living characters of a world: what a prop's going-off may reach.
struct Characters {
  std::vector<const GameObject*> targets;
  std::vector<const GameObject*> bystanders;
};

Characters Gather(const World& world) {
  Characters found;
  std::vector<Enemy*> enemies;
  std::vector<People*> people;
  for (std::size_t i = 0; i < world.RootCount(); ++i) {
    world.Root(i).GetComponentsInChildren<Enemy>(enemies);
    world.Root(i).GetComponentsInChildren<People>(people);
  }
  for (const Enemy* enemy : enemies) {
    if (enemy->IsActiveAndEnabled() && !enemy->isDie) found.targets.push_back(&enemy->GetGameObject());
  }
  for (const People* person : people) {
    if (person->IsActiveAndEnabled()) found.bystanders.push_back(&person->GetGameObject());
  }
  return found;
}

class Effects {
 public:
  Effects(PhysicsWorld& physics, const World& world, const ObstacleRules& rules)
      : physics(physics), world(world), rules(rules), characters(Gather(world)) {}

  /// Where the first prop set off will be, moved from where it is now (a drum on a walker's back).
  Vec3 firstMoved{0, 0, 0};

  void GoOff(const Interaction& prop, float seconds, PropEffect& effect) {
    if (prop.isUse || ++visited > MaxChain) return;
    const Vec3 moved = setOff.empty() ? firstMoved : Vec3{0, 0, 0};
    if (std::find(setOff.begin(), setOff.end(), &prop) != setOff.end()) return;
    setOff.push_back(&prop);
    effect.seconds = std::max(effect.seconds, seconds);
    if (const auto* drop = dynamic_cast<const DropBoomDrumcan*>(&prop)) {
      // The first shot only frees it: it bursts where it lands, on the floor the characters stand on.
      const Vec3 at = drop->GetTransform().Position() + moved;
      const float floor = FloorBelow(at);
      const float fall = std::sqrt(2 * std::max(0.0f, at.y - floor) / Gravity);
      Blast(*drop, {at.x, floor, at.z}, DropBoomDrumcan::DropBlastRadius, seconds + fall, effect);
    } else if (const auto* drum = dynamic_cast<const BoomDrumcan*>(&prop)) {
      Blast(*drum, drum->GetTransform().Position() + moved, drum->powerRange, seconds, effect);
    } else if (const auto* load = dynamic_cast<const Reinforcement*>(&prop)) {
      Fall(*load, seconds, effect);
    } else if (const auto* button = dynamic_cast<const InteractionButton*>(&prop)) {
      if (const Interaction* driven = button->myInteraction.Get()) GoOff(*driven, seconds, effect);
      if (const Rigidbody* body = button->rbObject.Get()) {
        if (const auto* released = body->GetGameObject().GetComponent<Reinforcement>())
          Fall(*released, seconds, effect);
      }
    }
  }

 private:
  // The drum's rule: bodies within `range` of the drum whose colliders lie in the blast sphere,
  // 2 below it; every unspent prop the sphere catches goes off 0.2 s later.
  void Blast(const ExplosiveDrum& drum, const Vec3& at, float radius, float seconds, PropEffect& effect) {
    const Vec3 centre = at - Vec3{0, ExplosiveDrum::BlastDepth, 0};
    const auto inBlast = [&](const Vec3& body) {
      return glm::distance(body, at) <= drum.range && glm::distance(body, centre) <= radius + BodyReach;
    };
    for (const GameObject* target : characters.targets) {
      if (!target->CompareTag("Target")) continue;
      const Vec3 then = MotionForecast::PositionAfter(*target, seconds);
      if (inBlast(then)) Kill(*target, effect);
    }
    for (const GameObject* bystander : characters.bystanders) {
      // Whatever layer it is on: a bystander is never risked.
      const Vec3 then = MotionForecast::PositionAfter(*bystander, seconds);
      if (glm::distance(then, at) <= drum.range + PropPlanner::InnocentMargin) effect.harmsInnocent = true;
    }
    physics.OverlapSphere(centre, radius, found, world.Layers().Mask({"Target"}));
    const std::vector<Collider*> caught = found;
    for (const Collider* collider : caught) {
      const Interaction* next = collider->GetGameObject().GetComponent<Interaction>();
      if (next && next != &drum) GoOff(*next, seconds + ExplosiveDrum::ChainDelay, effect);
    }
  }

  // The load's rule: it kills every body it meets before it lands.
  void Fall(const Reinforcement& load, float seconds, PropEffect& effect) {
    const Vec3 at = load.GetTransform().Position();
    float halfWidth = 0, bottom = 0;
    Footprint(load, halfWidth, bottom);
    const float floor = FloorBelow(at);
    const auto under = [&](const GameObject& body, float margin) {
      const float fall = std::sqrt(2 * std::max(0.0f, bottom - (floor + BodyHeight)) / Gravity);
      const Vec3 then = MotionForecast::PositionAfter(body, seconds + fall);
      effect.seconds = std::max(effect.seconds, seconds + fall);
      return glm::distance(Vec2(then.x, then.z), Vec2(at.x, at.z)) <= halfWidth + BodyHalfWidth + margin;
    };
    for (const GameObject* target : characters.targets) {
      if (under(*target, 0)) Kill(*target, effect);
    }
    for (const GameObject* bystander : characters.bystanders) {
      if (under(*bystander, PropPlanner::InnocentMargin)) effect.harmsInnocent = true;
    }
  }

  void Kill(const GameObject& target, PropEffect& effect) {
    // A death counted before its phase is armed spoils the phases as surely as a bystander's.
    if (rules.IsUnarmedTarget(target)) {
      effect.harmsInnocent = true;
      return;
    }
    const auto same = [&](const Ref<GameObject>& kill) { return kill.Get() == &target; };
    if (std::none_of(effect.kills.begin(), effect.kills.end(), same))
      effect.kills.emplace_back(const_cast<GameObject*>(&target));
  }

  // The height of the floor under `at`: where the characters nearest to it stand.
  float FloorBelow(const Vec3& at) const {
    float floor = 0;
    float nearest = 1e9f;
    for (const auto* list : {&characters.targets, &characters.bystanders}) {
      for (const GameObject* body : *list) {
        const Vec3 feet = body->GetTransform().Position();
        const float apart = glm::distance(Vec2(feet.x, feet.z), Vec2(at.x, at.z));
        if (feet.y <= at.y && apart < nearest) {
          nearest = apart;
          floor = feet.y;
        }
      }
    }
    return floor;
  }

  // Half the width of what falls (its widest box) and the world height of its lowest point.
  static void Footprint(const Reinforcement& load, float& halfWidth, float& bottom) {
    const GameObject& object = load.GetGameObject();
    const Vec3 origin = object.GetTransform().Position();
    const Vec3 scale = glm::abs(object.GetTransform().LossyScale());
    halfWidth = 0.5f;
    bottom = origin.y;
    for (const auto& component : object.Components()) {
      const auto* box = dynamic_cast<const BoxCollider*>(component.get());
      if (!box) continue;
      halfWidth = std::max(halfWidth, 0.5f * std::max(box->Size().x * scale.x, box->Size().z * scale.z));
      bottom = std::min(bottom, origin.y + (box->Center().y - box->Size().y / 2) * scale.y);
    }
  }

  PhysicsWorld& physics;
  const World& world;
  const ObstacleRules& rules;
  Characters characters;
  std::vector<const Interaction*> setOff;
  std::vector<Collider*> found;
  int visited = 0;
};

}  // namespace

PropEffect PropPlanner::EffectOf(PhysicsWorld& physics, const World& world, const Interaction& prop,
                                 float seconds, const ObstacleRules& rules) {
  PropEffect effect;
  effect.seconds = seconds;
  Effects(physics, world, rules).GoOff(prop, seconds, effect);
  return effect;
}

PropEffect PropPlanner::DeathEffectOf(PhysicsWorld& physics, const World& world, const GameObject& target,
                                      float seconds, const ObstacleRules& rules) {
  PropEffect effect;
  effect.seconds = seconds;
  const auto* carrier = target.GetComponent<BoomTargetController>();
  const Interaction* drum = carrier ? carrier->boom.Get() : nullptr;
  if (!drum) return effect;
  Effects effects(physics, world, rules);
  effects.firstMoved = MotionForecast::PositionAfter(target, seconds) - target.GetTransform().Position();
  effects.GoOff(*drum, seconds, effect);
  // The carrier itself dies of the shot, not of its drum.
  effect.kills.erase(std::remove_if(effect.kills.begin(), effect.kills.end(),
                                    [&](const Ref<GameObject>& kill) { return kill.Get() == &target; }),
                     effect.kills.end());
  return effect;
}

Result<void> PropPlanner::VerifyOnTheWay(PhysicsWorld& physics, const World& world,
                                         std::span<const Vec3> path, float launchSeconds, float radius,
                                         const ObstacleRules& rules) {
  if (path.empty()) return Ok();
  PathCurve curve;
  curve.Build(path.front(), path, PathType::CatmullRom, PlayerController::PathResolution);
  const float length = curve.Length();
  const int checks = std::max(1, static_cast<int>(std::ceil(length / FlightCheck::CheckSpacing)));
  std::vector<Collider*> found;
  std::vector<const Interaction*> judged;
  for (int i = 0; i <= checks; ++i) {
    const float fraction = static_cast<float>(i) / static_cast<float>(checks);
    physics.OverlapSphere(curve.PointAt(fraction), radius, found);
    for (const Collider* collider : found) {
      const Interaction* prop = collider->GetGameObject().GetComponent<Interaction>();
      if (!prop || prop->isUse || &prop->GetGameObject() == rules.AimedAt()) continue;
      if (std::find(judged.begin(), judged.end(), prop) != judged.end()) continue;
      judged.push_back(prop);
      const float seconds = launchSeconds + FlightCheck::SecondsAlong(length * fraction);
      if (EffectOf(physics, world, *prop, seconds, rules).harmsInnocent)
        return Error{"bot: the flight sets off " + prop->GetGameObject().Path() +
                     ", which would harm a bystander"};
    }
  }
  return Ok();
}

std::vector<PropChoice> PropPlanner::Useful(PhysicsWorld& physics, const World& world, float seconds,
                                            const ObstacleRules& rules) {
  std::vector<PropChoice> useful;
  std::vector<Interaction*> props;
  for (std::size_t i = 0; i < world.RootCount(); ++i)
    world.Root(i).GetComponentsInChildren<Interaction>(props);
  for (Interaction* prop : props) {
    if (!prop->IsActiveAndEnabled() || prop->isUse) continue;
    // A drum that counts as a target is a target, shot as one.
    if (const auto* drum = dynamic_cast<const BoomDrumcan*>(prop); drum && drum->isMonster) continue;
    if (rules.InLaterGroup(prop->GetGameObject())) continue;
    PropEffect effect = EffectOf(physics, world, *prop, seconds, rules);
    if (effect.harmsInnocent || effect.kills.empty()) continue;
    useful.push_back({Ref<GameObject>(&prop->GetGameObject()), std::move(effect)});
  }
  std::stable_sort(useful.begin(), useful.end(), [](const PropChoice& a, const PropChoice& b) {
    return a.effect.kills.size() > b.effect.kills.size();
  });
  return useful;
}

}  // namespace sa::bot
