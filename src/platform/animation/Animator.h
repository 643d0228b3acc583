#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/PoseBinding.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"

namespace sa {

/// Plays an `AnimatorController` on its object's rig. Each frame (animator phase, after routines
/// and tweens) it runs, in order: the entry of a state still to be entered (the default state
/// on the first frame and after `Rebind`: `OnStateEnter`), or else the transitions (not during
/// a cross-fade); the states' time advances by game delta × `Speed()`; `OnStateUpdate` of the
/// state faded from, then of the current state; the end of a finished cross-fade
/// (`OnStateExit` of the state faded from); the pose is written onto the parts. At most one
/// transition fires per frame; one without fade calls `OnStateExit` of the old state, then
/// `OnStateEnter` of the new. So every state entered is updated at least once before it exits.
///
/// Parts are bound by name on the first frame (or `Rebind`), their local pose then being the
/// bind pose. A disabled animator (or one on an inactive object) holds its pose, runs no
/// behaviour and keeps its state; enabling it again carries on from there.
///
/// Content names the controller by its resource path (`{ "type": "Animator", "controller":
/// "animators/Agent" }`); the world's `AnimationSystem` loads it when the animator wakes, so
/// handlers that run as the object activates already see its parameters.
class Animator final : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Animator";
  /// An animator playing `controller` (may be null: the animator then does nothing).
  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
  ~Animator() override;

  /// Plays another controller from its default state with default parameters; parts are bound
  /// again on the next frame. Not from inside a state behaviour.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// The controller played, or null.
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
  /// Resource path of the controller content names ("animators/Agent"), empty when none; the
  /// animation system loads it for an animator that has no controller yet.
  const std::string& ControllerPath() const { return controllerPath; }
  /// Names another controller file; it is loaded only while the animator has no controller.
  void SetControllerPath(std::string resourcePath) { controllerPath = std::move(resourcePath); }

  static void DescribeFields(FieldList<Animator>& fields) {
    fields.Add("controller", &Animator::controllerPath);
  }
  /// Asks the world's animation system for the controller its path names.
  void Awake() override;

  /// Sets trigger `name`; it stays set until a transition that tests it fires, or `ResetTrigger`.
  void SetTrigger(std::string_view name);
  /// Clears trigger `name`.
  void ResetTrigger(std::string_view name);
  /// True while trigger `name` is set.
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  /// Every parameter and the state back to the controller's defaults (the default state is
  /// entered on the next frame; the state left gets no `OnStateExit`), parts found again by
  /// name and set to their bind pose.
  void Rebind();

  /// Name of the current state (during a cross-fade, the state faded to); empty without a controller.
  const std::string& CurrentStateName() const;
  /// True when the current state is called `name`.
  bool IsInState(std::string_view name) const;
  /// Normalized time of the current state: seconds in it × state speed ÷ clip length.
  float NormalizedTime() const;
  /// The current state as its behaviours see it.
  StateInfo CurrentStateInfo() const;
  /// True during a cross-fade.
  bool IsInTransition() const { return source >= 0; }
  /// Multiplier of game time for this animator (1 normal, 0 holds); never negative.
  float Speed() const { return speed; }
  void SetSpeed(float multiplier);
  /// Parts found when binding (0 before the first frame).
  std::size_t BoundPartCount() const { return pose.PartCount(); }

  /// Advances by `deltaTime` game seconds as described above; does nothing unless active and
  /// enabled. The `AnimationSystem` calls it once per frame for every live animator.
  void Advance(float deltaTime);

 private:
  enum class Phase { Enter, Update, Exit };

  void ResetState();
  void Bind();
  bool TryTransitions();
  bool Passes(const AnimatorTransition& transition, double normalizedTime) const;
  bool Fire(const AnimatorTransition& transition);
  bool Notify(int state, double seconds, Phase phase);
  bool StillRunning(std::uint32_t epochAtStart) const;
  void WritePose();
  double Normalized(int state, double seconds) const;
  StateInfo Info(int state, double seconds) const;
  ParameterValue* Value(std::string_view name, ParameterType type, const char* operation);
  const ParameterValue* Value(std::string_view name, ParameterType type, const char* operation) const;

  std::shared_ptr<const AnimatorController> controller;
  std::string controllerPath;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;  ///< per state
  std::vector<ParameterValue> values;                                    ///< per parameter
  animation::PoseBinding pose;
  animation::Pose currentPose;
  animation::Pose sourcePose;
  int current = 0;
  double currentElapsed = 0;  ///< seconds in the current state (animator speed applied)
  double checkedTime = 0;     ///< normalized time of the current state when transitions were last tried
  int source = -1;            ///< state faded from, or -1
  double sourceElapsed = 0;
  float fadeElapsed = 0;
  float fadeDuration = 0;
  bool sourceNotifies = true;  ///< false when fading from the state to itself (it already exited)
  bool pendingEnter = true;    ///< the current state's `OnStateEnter` is still due
  bool advancing = false;
  float speed = 1;
  std::uint32_t epoch = 0;  ///< changes on rebind, so a frame interrupted by a behaviour stops
};

}  // namespace sa
