#pragma once
#include <cstdint>
#include <string>

namespace sa {
class GameObject;
}

/// What ended an attempt.
enum class FailKind : std::uint8_t {
  /// Nothing recorded (a failure from a path that does not say why).
  Unknown,
  /// A target's bullet hit the agent.
  AgentShot,
  /// The agent's bullet hit a bystander.
  BystanderHit,
  /// The agent's bullet hit a hostage.
  HostageHit,
};

/// Why a stage was lost, as a value handed from where the failure happens to the stage flow,
/// the failure panel and the log. Names are copied when it is made, so it outlives the objects.
struct FailCause {
  FailKind kind = FailKind::Unknown;  ///< what happened
  std::string who;   ///< the shooter's or victim's object name ("Target2"); empty when unknown
  std::string path;  ///< its object path in the scene, for the log; empty when unknown

  /// A target's bullet hit the agent; `shooter` may be null (a bullet whose shooter is gone).
  static FailCause ShotBy(const sa::GameObject* shooter);
  /// The agent's bullet hit `person`: a hostage when it or a parent is named "Hostage…" (the
  /// stages keep their hostages so), otherwise a bystander.
  static FailCause Hit(const sa::GameObject& person);

  /// True for a bystander's or a hostage's death.
  bool IsPersonHit() const { return kind == FailKind::BystanderHit || kind == FailKind::HostageHit; }
  /// The panel's headline: "YOU WERE SHOT", "HOSTAGE DOWN", "BYSTANDER DOWN" or "MISSION FAILED".
  std::string Headline() const;
  /// The panel's one-line explanation, naming the shooter or the person hit.
  std::string Detail() const;
  /// The log's wording: "the agent was shot by Target2 (/Stage/Group1/Target2)".
  std::string LogText() const;
  /// `who` as a player reads it: "Target2" becomes "Target 2".
  std::string DisplayName() const;
};
