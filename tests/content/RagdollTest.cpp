#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "ContentWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sa::test {
namespace {

/// A character switched to ragdoll while its animator plays a state.
struct RagdollCase {
  const char* name;
  const char* prefab;
  const char* trigger;  ///< what the character was doing ("" for its default state)
  float scale;          ///< the character's own scale, for distances
};

class RagdollFalls : public ContentWorld, public ::testing::WithParamInterface<RagdollCase> {
 protected:
  /// Every body part's body: the bodies below the root.
  static std::vector<Rigidbody*> Parts(GameObject& character) {
    std::vector<Rigidbody*> bodies;
    character.GetComponentsInChildren(bodies);
    bodies.erase(std::remove(bodies.begin(), bodies.end(), character.GetComponent<Rigidbody>()),
                 bodies.end());
    return bodies;
  }
};

TEST_P(RagdollFalls, AndComesToRestOnTheFloorInOnePiece) {
  const RagdollCase& ragdoll = GetParam();
  Floor();
  GameObject& character = Spawn(ragdoll.prefab);
  auto* animator = character.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  Frame();
  if (*ragdoll.trigger) animator->SetTrigger(ragdoll.trigger);
  Play(0.53f);

  // The switch the game's ragdoll controller makes: stop animating, wake every part, let it fall.
  animator->SetEnabled(false);
  const std::vector<Rigidbody*> parts = Parts(character);
  ASSERT_EQ(parts.size(), 13u);
  for (Rigidbody* body : parts) {
    body->WakeUp();
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  GameObject* pelvis = character.FindChild("Pelvis");
  ASSERT_NE(pelvis, nullptr);
  const float standingHeight = pelvis->GetTransform().Position().y;
  Play(4);

  // At rest: over the last second no part drifts or turns more than a jitter would.
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
  for (Rigidbody* body : parts) {
    positions.push_back(body->GetGameObject().GetTransform().Position());
    rotations.push_back(body->GetGameObject().GetTransform().Rotation());
  }
  std::vector<float> drift(parts.size(), 0.0f);
  std::vector<float> turn(parts.size(), 0.0f);
  for (int frame = 0; frame < 50; ++frame) {
    Frame();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Transform& transform = parts[i]->GetGameObject().GetTransform();
      drift[i] = std::max(drift[i], glm::length(transform.Position() - positions[i]));
      const float cosHalf = std::min(1.0f, std::abs(glm::dot(transform.Rotation(), rotations[i])));
      turn[i] = std::max(turn[i], glm::degrees(2 * std::acos(cosHalf)));
    }
  }

  const Vec3 pelvisAt = pelvis->GetTransform().Position();
  EXPECT_LT(pelvisAt.y, standingHeight - 0.4f * ragdoll.scale) << "the body folded down";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Rigidbody* body = parts[i];
    SCOPED_TRACE(body->GetGameObject().Name());
    const Vec3 centre = body->WorldCenterOfMass();
    EXPECT_GT(centre.y, 0.0f) << "no part sinks through the floor";
    EXPECT_LT(centre.y, 0.8f * ragdoll.scale) << "no part is left standing";
    EXPECT_LT(glm::length(body->Velocity()), 0.25f) << "units per second";
    EXPECT_LT(drift[i], 0.05f) << "units moved in the last second";
    // NOTE: light end parts (hands, head) may still wobble by a few tens of degrees under the
    // joint limits; a part that still flails turns far more.
    EXPECT_LT(turn[i], 45.0f) << "degrees turned in the last second";
    EXPECT_LT(glm::length(centre - pelvisAt), 2.0f * ragdoll.scale) << "no part flew off";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Content, RagdollFalls,
    ::testing::Values(RagdollCase{"AgentMidRun", "prefabs/characters/Agent", "Run", 1},
                      RagdollCase{"AgentAiming", "prefabs/characters/Agent", "RightShot", 1},
                      RagdollCase{"TargetStanding", "prefabs/characters/Target", "", 1},
                      RagdollCase{"RunTargetMidWalk", "prefabs/characters/RunTarget", "Fire", 1},
                      RagdollCase{"BossMidWalk", "prefabs/characters/Boss", "Walk", 1.35f},
                      RagdollCase{"BystanderMidRun", "prefabs/characters/Bystander", "Run", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
