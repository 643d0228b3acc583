#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"
#include "stages/Interaction.h"

/// A breakable window pane: a bullet or the agent's own leap through it shatters the intact
/// pane into shards that fly away from the agent. The stroke passes through it without aiming
/// at it. A retried stage has the pane whole again.
class WindowController : public Interaction {
 public:
  static constexpr const char* TypeName = "WindowController";
  /// Push of the blast that throws the shards, at the agent; it fades to nothing at `BlastRadius`.
  static constexpr float BlastForce = 275.0f;
  /// World units from the agent beyond which a shard is not pushed.
  static constexpr float BlastRadius = 2.0f;

  sa::Ref<sa::GameObject> windows;  ///< holder of the shards (its children), hidden while whole
  sa::Ref<sa::GameObject> full;     ///< the intact pane, hidden once shattered
  sa::Ref<sa::GameObject> child;    ///< scratch: the shard being thrown
  sa::Ref<sa::Rigidbody> rb;        ///< scratch: that shard's body

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<WindowController>& fields) {
    DescribeInteractionFields(fields);
    fields.Add("windows", &WindowController::windows).Add("full", &WindowController::full);
  }

  /// Notes where each shard lies in the whole pane, then the prop's creation step.
  void Awake() override;
  /// Whole again: shards hidden and back in the pane, the pane shown, then the prop's reset.
  void OnDisable() override;
  /// Once: "GlassBreak" at the gun, the pane swapped for its shards, thrown from the agent.
  void OnInteraction() override;

 private:
  struct ShardPose {
    sa::Ref<sa::GameObject> shard;
    sa::Vec3 position{0, 0, 0};
    sa::Quat rotation{1, 0, 0, 0};
  };
  std::vector<ShardPose> shardPoses;
};
