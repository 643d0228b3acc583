#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace sa::test {

/// Notes "<label>:Trigger:<other object>" or "<label>:Collision:<other object>" for every
/// contact handler call into a shared journal; an optional hook acts from inside the handler.
class ContactLog : public Component {
 public:
  ContactLog(std::vector<std::string>& journal, std::string label)
      : journal(journal), label(std::move(label)) {}

  void OnTriggerEnter(Collider& other) override {
    journal.push_back(label + ":Trigger:" + other.GetGameObject().Name());
    if (onTrigger) onTrigger(other);
  }
  void OnCollisionEnter(const Collision& collision) override {
    journal.push_back(label + ":Collision:" + collision.GetGameObject().Name());
    last = collision;
    if (onCollision) onCollision(collision);
  }

  std::function<void(Collider&)> onTrigger;
  std::function<void(const Collision&)> onCollision;
  Collision last;

 private:
  std::vector<std::string>& journal;
  std::string label;
};

/// A scene world with its physics world, and helpers to build bodies and step.
class PhysicsTest : public ::testing::Test {
 public:
  /// The fixed step every test steps by, game seconds.
  static constexpr float Dt = 0.02f;

 protected:
  GameObject& Object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
    GameObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
  }
  GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1),
                  bool trigger = false) {
    GameObject& object = Object(name, position);
    object.AddComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
    return object;
  }
  GameObject& Sphere(const std::string& name, const Vec3& position, float radius = 0.5f,
                     bool trigger = false) {
    GameObject& object = Object(name, position);
    object.AddComponent<SphereCollider>(SphereColliderDef{.radius = radius, .isTrigger = trigger});
    return object;
  }
  /// A static floor whose top face is at y = 0.
  GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
  ContactLog& Log(GameObject& object) { return object.AddComponent<ContactLog>(journal, object.Name()); }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) physics.Step(Dt);
  }

  std::vector<std::string> journal;
  World world;
  PhysicsWorld physics{world};
};

}  // namespace sa::test
