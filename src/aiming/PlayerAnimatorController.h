#pragma once
#include <functional>
#include <span>
#include <vector>

#include "aiming/WeaponController.h"
#include "core/GenericSingletonClass.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"

/// The agent's animation front and the one place that moves the agent: picks the hand that
/// fires, plays the run, jump, landing, victory and defeat animations, runs the agent along
/// tweened paths with footsteps and, on arrival, hands control back and collects the bullets
/// still out. Every movement moves this component's own object.
class PlayerAnimatorController : public GenericSingletonClass<PlayerAnimatorController> {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "PlayerAnimatorController";

  /// Called once when a movement arrives; may be empty.
  using Handler = std::function<void()>;

  /// Game seconds between footsteps of a timed run.
  static constexpr float RunStepInterval = 0.35f;
  /// Game seconds between footsteps of a run at a fixed speed.
  static constexpr float SpeedRunStepInterval = 0.4f;
  /// Volume of a footstep.
  static constexpr float WalkVolume = 0.6f;
  /// Lowest pitch a footstep is drawn at.
  static constexpr float WalkPitchMin = 0.9f;
  /// Highest pitch a footstep is drawn at.
  static constexpr float WalkPitchMax = 1.1f;
  /// Path samples per segment of a run.
  static constexpr int RunPathResolution = 10;
  /// How far ahead along its path a running agent looks, as a fraction of the path.
  static constexpr float RunLookAhead = 0.01f;
  /// World units the window jump leaps forward.
  static constexpr float WindowJumpDistance = 1.5f;
  /// Fixed step during the window jump, game seconds.
  static constexpr float WindowJumpFixedStep = 0.01f;
  /// Fixed step restored on landing, game seconds.
  static constexpr float DefaultFixedStep = 0.02f;
  /// Height of a hop's arc, world units.
  static constexpr float HopHeight = 1;
  /// Game seconds a hop lasts.
  static constexpr float HopDuration = 0.7f;

  sa::Ref<sa::Animator> animator;       ///< the agent's animator, taken from its own object on creation
  sa::Ref<WeaponController> leftGuns;   ///< the left hand's weapon
  sa::Ref<WeaponController> rightGuns;  ///< the right hand's weapon

  /// Declares the designer fields: leftGuns, rightGuns.
  static void DescribeFields(sa::FieldList<PlayerAnimatorController>& fields) {
    fields.Add("leftGuns", &PlayerAnimatorController::leftGuns)
        .Add("rightGuns", &PlayerAnimatorController::rightGuns);
  }
  /// Registers the controller and takes the animator.
  void Awake() override;
  /// Shows the equipped skin's weapons.
  void Start() override;

  /// Where the gun in use is: the left weapon when it is shown, else the right one (the agent
  /// itself when the right weapon is not set).
  sa::Transform& GetGun() const;
  /// True when the right weapon is shown.
  bool IsRightGun() const;
  /// Fires with the right hand (`right`) or the left: shows that weapon only and triggers its shot.
  void FireAction(bool right);
  /// Both hands show the equipped skin's weapon model.
  void UpdateSkin();
  /// Hides both weapons and plays the victory.
  void Victory();
  /// Shows the right weapon and rebinds the animator (every parameter and state to its default).
  void ResetAnimation();
  /// Plays the landing.
  void Landing();
  /// Plays the defeat (a bystander was killed).
  void Frustration();
  /// One footstep at the agent: "Walk" at `WalkVolume`, pitch drawn in [`WalkPitchMin`, `WalkPitchMax`].
  void WalkSound();

  /// Runs to world `point`, arriving after `duration` game seconds; the game state is `Move` until then.
  void MovePlayer(const sa::Vec3& point, Handler handler, float duration);
  /// Runs through world `points` in order, arriving after `duration` game seconds.
  void MovePlayer(std::span<const sa::Vec3> points, Handler handler, float duration);
  /// Runs to world `point` at `speed` units per second, leaving the time scale and the agent's
  /// own state alone.
  void MovePlayerToSpeedBased(const sa::Vec3& point, Handler handler, float speed);
  /// Leaps `WindowJumpDistance` units forward in `duration` game seconds, in slow motion, with
  /// the window cut-scene when `withCutScene`; collects the bullets on landing, then `handler`.
  void PlayerWindowJump(Handler handler, bool withCutScene, float duration);
  /// Hops to world `point` (one arc `HopHeight` high, `HopDuration` seconds), then `handler`.
  void Jump(const sa::Vec3& point, Handler handler);

 private:
  enum class RunKind { Timed, SpeedBased };
  void Run(std::span<const sa::Vec3> points, Handler handler, float durationOrSpeed, RunKind kind);
  void Trigger(const char* name);
  static void SetShown(const sa::Ref<WeaponController>& weapon, bool shown);
};
