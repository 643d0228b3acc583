#pragma once
#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "targets/Mover.h"

namespace sa::test {

/// A stand-in mover that answers the forecast as any mover must (a person, a car): it goes at
/// a constant world velocity, in game time, and says so.
class SteadyMover : public Component, public Mover {
 public:
  static constexpr const char* TypeName = "SteadyMover";
  Vec3 velocity{0, 0, 0};  ///< world units per game second

  void Update() override {
    GetTransform().SetPosition(GetTransform().Position() +
                               velocity * Engine::Current().GetTime().DeltaTime());
  }
  Vec3 PositionAfter(float seconds) const override { return GetTransform().Position() + velocity * seconds; }
  bool IsMoving() const override { return glm::length(velocity) > 0; }
};

}  // namespace sa::test
