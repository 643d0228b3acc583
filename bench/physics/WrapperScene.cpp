/*
 * Builds the benchmark's floor, ragdoll clusters and moving triggers from game objects and
 * components, then advances them one fixed step at a time. The constructor creates everything and
 * syncs it into the physics world, keeping plain pointers to the bodies and triggers that `Step`
 * later drives. Creation order is part of the contract: the raw Bullet scene adds the same objects
 * in the same order so that both simulations agree to the bit. Trigger entries and probe hits add
 * up over the whole run and are not reset between steps.
 */
#include "WrapperScene.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sa::bench {
namespace {

/// Counts the trigger entries its object hears of, as a game handler would react to them.
class EntryCounter final : public Component {
 public:
  // Every trigger's counter refers to the scene's single total, so that total has to stay in place
  // while steps run.
  explicit EntryCounter(std::uint64_t& entries) : entries(entries) {}
  void OnTriggerEnter(Collider& other) override {
    (void)other;
    ++entries;
  }

 private:
  std::uint64_t& entries;
};

// `part.size` is read differently per shape: a box uses all three values, a sphere takes its
// radius from x, and a capsule takes its radius from x and its height from y.
void AddShape(GameObject& object, const scene::Part& part) {
  switch (part.shape) {
    case scene::PartShape::Box:
      object.AddComponent<BoxCollider>(BoxColliderDef{.size = part.size});
      break;
    case scene::PartShape::Sphere:
      object.AddComponent<SphereCollider>(SphereColliderDef{.radius = part.size.x});
      break;
    case scene::PartShape::CapsuleX:
    case scene::PartShape::CapsuleY:
      object.AddComponent<CapsuleCollider>(CapsuleColliderDef{
          .radius = part.size.x,
          .height = part.size.y,
          .direction = part.shape == scene::PartShape::CapsuleX ? CapsuleDirection::X : CapsuleDirection::Y});
      break;
  }
}

// Any joint kind other than `Cone` and `None` becomes a hinge, so a new kind needs its own branch
// here.
void AddJoint(GameObject& object, const scene::Part& part, Rigidbody& connected) {
  if (part.joint == scene::PartJoint::Cone) {
    object.AddComponent<CharacterJoint>(CharacterJointDef{.connectedBody = &connected,
                                                          .anchor = part.anchor,
                                                          .axis = scene::TwistAxis(part),
                                                          .swingAxis = {0, 0, 1},
                                                          .lowTwistLimit = -scene::ConeTwist,
                                                          .highTwistLimit = scene::ConeTwist,
                                                          .swing1Limit = scene::ConeSwing,
                                                          .swing2Limit = scene::ConeSwing});
  } else if (part.joint != scene::PartJoint::None) {
    object.AddComponent<HingeJoint>(HingeJointDef{.connectedBody = &connected,
                                                  .anchor = part.anchor,
                                                  .axis = scene::HingeAxis(part),
                                                  .useLimits = true,
                                                  .minAngle = -scene::HingeBend,
                                                  .maxAngle = scene::HingeStraight});
  }
}

}  // namespace

WrapperScene::WrapperScene() : points(scene::QueryPoints()) {
  GameObject& floor = world.CreateObject("Floor");
  // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(BoxColliderDef{.size = {200, 1, 200}});

  for (int c = 0; c < scene::Clusters; ++c) {
    const Vec3 origin = scene::ClusterOrigin(c);
    // Both arrays are indexed like the ragdoll table, so a part finds its parent by number.
    // Parents must therefore come before their children in the table, or these lookups would yield
    // null.
    std::array<Rigidbody*, scene::Ragdoll.size()> bodies{};
    std::array<GameObject*, scene::Ragdoll.size()> objects{};
    for (std::size_t i = 0; i < scene::Ragdoll.size(); ++i) {
      const scene::Part& part = scene::Ragdoll[i];
      GameObject* parent = part.parent >= 0 ? objects[static_cast<std::size_t>(part.parent)] : nullptr;
      GameObject& object = world.CreateObject(part.name, parent);
      object.GetTransform().SetLocalPosition(scene::PartLocalPosition(origin, i));
      AddShape(object, part);
      bodies[i] = &object.AddComponent<Rigidbody>(RigidbodyDef{.mass = part.mass});
      // The part's own body was added on the line before, and the parent's in an earlier pass, so
      // both ends of the joint exist by now.
      if (part.parent >= 0) AddJoint(object, part, *bodies[static_cast<std::size_t>(part.parent)]);
      objects[i] = &object;
    }
    clusters.push_back(bodies);
  }

  for (int i = 0; i < scene::Triggers; ++i) {
    GameObject& trigger = world.CreateObject("Trigger");
    trigger.GetTransform().SetPosition(scene::TriggerPosition(i, 0));
    trigger.AddComponent<SphereCollider>(
        SphereColliderDef{.radius = scene::TriggerRadius, .isTrigger = true});
    // Kinematic, because `Step` places the triggers itself through their transforms.
    trigger.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    trigger.AddComponent<EntryCounter>(entries);
    triggers.push_back(&trigger);
  }
  // Room for 64 hits up front, so probes that find no more than that need not grow the list during
  // a measurement.
  results.reserve(64);
  // Everything joins the simulation now, as the raw scene builds it, so the first step's blast
  // already acts on bodies in the world.
  physics.SyncTransforms();
}

void WrapperScene::Step(int step) {
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    triggers[i]->GetTransform().SetPosition(scene::TriggerPosition(static_cast<int>(i), step));
  }
  const auto& blasted = clusters[static_cast<std::size_t>(scene::BlastCluster(step))];
  // Taken once, 0.3 below the first part's centre of mass, so all bodies of the cluster are pushed
  // from the same point.
  const Vec3 centre = blasted.front()->WorldCenterOfMass() - Vec3(0, 0.3f, 0);
  for (Rigidbody* body : blasted)
    body->AddExplosionForce(scene::BlastForce, centre, scene::BlastRadius, scene::BlastLift);
  physics.Step(scene::Dt);
  for (const Vec3& point : points) {
    // `results` is reused by every probe; only the returned number of hits is kept.
    queryHits += physics.OverlapSphere(point, scene::QueryRadius, results, AllLayers, QueryTriggers::Ignore);
  }
}

}  // namespace sa::bench
