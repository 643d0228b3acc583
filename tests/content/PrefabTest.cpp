/*
 * Checks the prefabs of the content folder against what the game expects of them. A parameterized
 * test builds every listed prefab, compares its root's tag and layer and runs it for a few frames.
 * The rig tests then go deeper into the characters: the body, collider and joint of each part in
 * the `RigParts` table, the physics values of the base rig, the standing height and the controller
 * of each variant. The expected numbers are written out here, so a deliberate change to a prefab
 * needs the matching change in this code.
 */
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/components/MeshRenderer.h"

namespace sa::test {
namespace {

struct PrefabCase {
  const char* path;
  const char* tag;    ///< expected tag of the root ("" for none)
  const char* layer;  ///< expected layer of the root
};

// The fixture is built anew for each case, so no prefab meets objects left by another.
class PrefabBuilds : public ContentWorld, public ::testing::WithParamInterface<PrefabCase> {};

TEST_P(PrefabBuilds, WithoutProblemsAndWithItsTagAndLayer) {
  const PrefabCase& prefab = GetParam();
  // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
  // problems themselves.
  EXPECT_EQ(templates.Validate(prefab.path), std::vector<std::string>{});
  Result<GameObject*> built = templates.Instantiate(world, prefab.path);
  // Fatal, because the root is dereferenced right after.
  ASSERT_TRUE(built) << built.GetError().message;
  GameObject& root = *built.Value();
  EXPECT_EQ(root.Tag(), prefab.tag);
  // The object holds its layer in the world's own form, so the world's layer table has to turn it
  // into a name first.
  EXPECT_EQ(world.Layers().Name(root.Layer()), prefab.layer);
  std::vector<render::MeshRenderer*> meshes;
  // Inactive children count too, so a prefab whose visible parts start switched off still passes.
  root.GetComponentsInChildren(meshes, /*includeInactive=*/true);
  EXPECT_FALSE(meshes.empty()) << "a prefab of primitives draws something";
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren(colliders, /*includeInactive=*/true);
  EXPECT_FALSE(colliders.empty()) << "every prop and character can be hit";
  // Five frames of 0.02 s take the prefab through starts, updates, animation and physics. No
  // expectation follows; the run itself is the check.
  Play(0.1f);
}

INSTANTIATE_TEST_SUITE_P(Content, PrefabBuilds,
                         ::testing::Values(PrefabCase{"prefabs/characters/Rig", "", "Default"},
                                           PrefabCase{"prefabs/characters/Agent", "Player", "Default"},
                                           PrefabCase{"prefabs/characters/Target", "Target", "Target"},
                                           PrefabCase{"prefabs/characters/RunTarget", "Target", "Target"},
                                           PrefabCase{"prefabs/characters/Boss", "Target", "Target"},
                                           PrefabCase{"prefabs/characters/Bystander", "People", "Target"},
                                           PrefabCase{"prefabs/props/EnemyCar", "Car", "Target"},
                                           PrefabCase{"prefabs/props/PlayerCar", "Car", "Default"},
                                           PrefabCase{"prefabs/props/Bus", "Car", "Default"},
                                           PrefabCase{"prefabs/props/Drum", "", "Target"},
                                           PrefabCase{"prefabs/props/Window", "", "Target"},
                                           PrefabCase{"prefabs/props/HangingLoad", "", "Target"},
                                           PrefabCase{"prefabs/props/RopeLoad", "", "Target"},
                                           PrefabCase{"prefabs/props/Button", "", "Target"},
                                           PrefabCase{"prefabs/props/Elevator", "", "Default"},
                                           PrefabCase{"prefabs/world/Wall", "Wall", "Wall"},
                                           PrefabCase{"prefabs/world/AlphaWall", "AlphaWall", "Wall"},
                                           PrefabCase{"prefabs/world/Floor", "Ground", "Default"},
                                           PrefabCase{"prefabs/world/Road", "Ground", "Default"}),
                         [](const auto& info) {
                           std::string name = info.param.path;
                           // Test names may hold only letters, digits and underscores, so the
                           // folders are cut off: "prefabs/props/Bus" becomes "Bus". The last path
                           // segment must therefore be unique among the cases.
                           return name.substr(name.rfind('/') + 1);
                         });

/// Each body part, the part whose body its joint ties to, and the kind of that joint.
struct RigPart {
  // Relative to the character's root, in the form FindChild takes.
  const char* path;
  const char* parent;  ///< nullptr: the ragdoll's root part, without a joint
  // Not read for the root part, whose check ends before the kinds are compared.
  JointKind joint;
};

// Thirteen parts, each listed after its parent, which lets the test look a parent up without
// checking it again. Elbows and knees are hinges; the other joints are character joints. The
// ragdoll test expects the same count of thirteen, so adding or removing a part affects it too.
constexpr RigPart RigParts[] = {
    {"Pelvis", nullptr, JointKind::Character},
    {"Pelvis/Chest", "Pelvis", JointKind::Character},
    {"Pelvis/Chest/Head", "Pelvis/Chest", JointKind::Character},
    {"Pelvis/Chest/LeftUpperArm", "Pelvis/Chest", JointKind::Character},
    {"Pelvis/Chest/LeftUpperArm/LeftLowerArm", "Pelvis/Chest/LeftUpperArm", JointKind::Hinge},
    {"Pelvis/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "Pelvis/Chest/LeftUpperArm/LeftLowerArm",
     JointKind::Character},
    {"Pelvis/Chest/RightUpperArm", "Pelvis/Chest", JointKind::Character},
    {"Pelvis/Chest/RightUpperArm/RightLowerArm", "Pelvis/Chest/RightUpperArm", JointKind::Hinge},
    {"Pelvis/Chest/RightUpperArm/RightLowerArm/RightHand", "Pelvis/Chest/RightUpperArm/RightLowerArm",
     JointKind::Character},
    {"Pelvis/LeftUpperLeg", "Pelvis", JointKind::Character},
    {"Pelvis/LeftUpperLeg/LeftLowerLeg", "Pelvis/LeftUpperLeg", JointKind::Hinge},
    {"Pelvis/RightUpperLeg", "Pelvis", JointKind::Character},
    {"Pelvis/RightUpperLeg/RightLowerLeg", "Pelvis/RightUpperLeg", JointKind::Hinge},
};

class RigTest : public ContentWorld {};

TEST_F(RigTest, EveryPartHasAKinematicBodyAColliderAndAJointToItsParentPart) {
  for (const char* prefab :
       {"prefabs/characters/Rig", "prefabs/characters/Agent", "prefabs/characters/Boss"}) {
    SCOPED_TRACE(prefab);
    GameObject& rig = Spawn(prefab);
    std::vector<Rigidbody*> bodies;
    rig.GetComponentsInChildren(bodies);
    // 13 parts and the root's own body make 14, so an extra body anywhere in the rig fails here
    // even if every listed part is right.
    EXPECT_EQ(bodies.size(), std::size(RigParts) + 1) << "one body per part, and the root's";
    for (const RigPart& part : RigParts) {
      SCOPED_TRACE(part.path);
      GameObject* object = rig.FindChild(part.path);
      // A fatal check here ends the whole test, so the remaining parts and prefabs are not looked
      // at after it.
      ASSERT_NE(object, nullptr);
      auto* body = object->GetComponent<Rigidbody>();
      ASSERT_NE(body, nullptr);
      EXPECT_TRUE(body->IsKinematic()) << "animated until the ragdoll switch";
      auto* collider = object->GetComponent<Collider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_FALSE(collider->IsTrigger());
      // The root carries a body as well; the part's collider must belong to the body on its own
      // object and not to one higher up.
      EXPECT_EQ(collider->AttachedRigidbody(), body);
      auto* joint = object->GetComponent<Joint>();
      // The pelvis hangs on nothing, so a joint there is an error and the joint checks below do
      // not apply.
      if (!part.parent) {
        EXPECT_EQ(joint, nullptr);
        continue;
      }
      ASSERT_NE(joint, nullptr);
      EXPECT_EQ(joint->Kind(), part.joint);
      // Compares the body objects themselves, so a joint tied to the wrong part, or to a part of
      // another instance, fails even when its kind is right. The parent's lookup cannot be null
      // here, since an earlier turn of the loop already asserted it.
      EXPECT_EQ(joint->ConnectedBody(), rig.FindChild(part.parent)->GetComponent<Rigidbody>());
    }
    for (const char* socket : {"Pelvis/Chest/LeftUpperArm/LeftLowerArm/LeftHand/LeftHandSocket",
                               "Pelvis/Chest/RightUpperArm/RightLowerArm/RightHand/RightHandSocket"}) {
      EXPECT_NE(rig.FindChild(socket), nullptr) << socket;
    }
    // No frame runs in this test, so the destroyed rig has to be flushed by hand before the next
    // prefab is spawned at the same place.
    world.Destroy(rig);
    world.FlushDestroyed();
  }
}

// The designer fields of the physics components land in the members the simulation reads.
TEST_F(RigTest, PhysicsFieldsReachTheBodiesCollidersAndJoints) {
  GameObject& rig = Spawn("prefabs/characters/Rig");
  auto* rootBody = rig.GetComponent<Rigidbody>();
  ASSERT_NE(rootBody, nullptr);
  EXPECT_FLOAT_EQ(rootBody->Mass(), 70);
  // HasAll asks for every flag of FreezeAll, so freezing only some of the axes is not enough.
  EXPECT_TRUE(HasAll(rootBody->Constraints(), RigidbodyConstraints::FreezeAll));
  auto* capsule = rig.GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  // The root's capsule is a trigger, while the colliders of the parts must be solid, as the test
  // above requires.
  EXPECT_TRUE(capsule->IsTrigger());
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.32f);
  EXPECT_FLOAT_EQ(capsule->Height(), 1.9f);
  EXPECT_EQ(capsule->Direction(), CapsuleDirection::Y);
  // Half of the height 1.9, which centres the capsule on the span from y = 0 to 1.9 above the
  // root's origin.
  EXPECT_EQ(capsule->Center(), Vec3(0, 0.95f, 0));

  auto* pelvis = rig.FindChild("Pelvis")->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(pelvis->Mass(), 10);
  EXPECT_FALSE(pelvis->UseGravity());
  EXPECT_FLOAT_EQ(pelvis->Drag(), 0.2f);
  EXPECT_FLOAT_EQ(pelvis->AngularDrag(), 1.5f);
  EXPECT_EQ(rig.FindChild("Pelvis")->GetComponent<BoxCollider>()->Size(), Vec3(0.34f, 0.2f, 0.22f));

  auto* elbow = rig.FindChild("Pelvis/Chest/LeftUpperArm/LeftLowerArm")->GetComponent<HingeJoint>();
  ASSERT_NE(elbow, nullptr);
  EXPECT_TRUE(elbow->UseLimits());
  // The limits are lopsided: 145 degrees one way and 5 the other, so the joint bends in practice
  // to one side only. A swapped or negated pair would let it bend the wrong way.
  EXPECT_FLOAT_EQ(elbow->MinAngle(), -145);
  EXPECT_FLOAT_EQ(elbow->MaxAngle(), 5);
  EXPECT_EQ(elbow->Axis(), Vec3(1, 0, 0));

  auto* shoulder = rig.FindChild("Pelvis/Chest/LeftUpperArm")->GetComponent<CharacterJoint>();
  ASSERT_NE(shoulder, nullptr);
  EXPECT_EQ(shoulder->Axis(), Vec3(0, -1, 0));
  EXPECT_EQ(shoulder->SwingAxis(), Vec3(1, 0, 0));
  // The twist is given as a low and a high end, here 70 degrees in all, whereas each swing has a
  // single limit.
  EXPECT_FLOAT_EQ(shoulder->LowTwistLimit(), -35);
  EXPECT_FLOAT_EQ(shoulder->HighTwistLimit(), 35);
  EXPECT_FLOAT_EQ(shoulder->Swing1Limit(), 80);
  EXPECT_FLOAT_EQ(shoulder->Swing2Limit(), 65);
  EXPECT_FALSE(shoulder->EnableCollision());
}

TEST_F(RigTest, StandsOnTheGroundAtItsOwnHeight) {
  GameObject& agent = Spawn("prefabs/characters/Agent");
  GameObject& boss = Spawn("prefabs/characters/Boss", {3, 0, 0});
  // The feet touch y = 0 and the head tops out at a person's height, scaled for the boss.
  for (auto [rig, scale] : {std::pair{&agent, 1.0f}, std::pair{&boss, 1.35f}}) {
    // No frame has run, so these are the heights of the prefab's own pose, before any animation.
    // For the boss at 1.35 the foot is expected near 0.054 and the head between 2.025 and 2.295;
    // the foot's tolerance of 0.01 is not scaled.
    const Vec3 foot = rig->FindChild("Pelvis/LeftUpperLeg/LeftLowerLeg/LeftFoot")->GetTransform().Position();
    const Vec3 head = rig->FindChild("Pelvis/Chest/Head")->GetTransform().Position();
    EXPECT_NEAR(foot.y, 0.04f * scale, 0.01f);
    EXPECT_GT(head.y, 1.5f * scale);
    EXPECT_LT(head.y, 1.7f * scale);
  }
}

TEST_F(RigTest, VariantsGiveTheirControllerAndKeepTheRigsParts) {
  // The characters pile up at the origin, which does not matter because no physics step runs here.
  for (const char* variant : {"Agent", "Target", "RunTarget", "Boss", "Bystander"}) {
    SCOPED_TRACE(variant);
    GameObject& character = Spawn(std::string("prefabs/characters/") + variant);
    auto* animator = character.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // One name serves for both folders: "prefabs/characters/Boss" must point to "animators/Boss".
    EXPECT_EQ(animator->ControllerPath(), std::string("animators/") + variant);
    // The path alone would pass even if nothing could be loaded from it, so the controller itself
    // is checked too.
    EXPECT_NE(animator->Controller(), nullptr) << "loaded as the character woke";
    EXPECT_NE(character.FindChild("Pelvis/Chest/Head"), nullptr);
  }
}

}  // namespace
}  // namespace sa::test
