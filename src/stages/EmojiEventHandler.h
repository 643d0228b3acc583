#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "targets/People.h"
#include "targets/TargetController.h"

namespace sa {
class Collider;
namespace render {
class MeshRenderer;
}
}  // namespace sa

/// A character's start at a bullet that flies close by: an emoji pops up over its head, wobbles
/// and fades. It sits on a child of a bystander or a target, whose trigger is the near-miss zone.
/// The first time a bystander shows it, the stage's reward grows by `BonusMoney`; that is paid
/// once per handler for as long as it exists, retries included.
class EmojiEventHandler : public sa::Component {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "EmojiEventHandler";
  /// Added to the cleared panel's bonus the first time a bystander's emoji shows.
  static constexpr std::int32_t BonusMoney = 30;
  /// Game seconds between the bullet's entry and the emoji.
  static constexpr float Delay = 0.07f;
  /// Degrees the emoji wobbles about its own z, and the seconds of one swing.
  static constexpr float WobbleDegrees = 20;
  static constexpr float WobbleSeconds = 0.5f;
  /// Game seconds the emoji shows fully, then fades out.
  static constexpr float HoldSeconds = 0.5f;
  static constexpr float FadeSeconds = 0.7f;

  sa::Ref<sa::GameObject> emoji;   ///< the emoji shown over the character (its parts' colours are its look)
  sa::Ref<TargetController> mine;  ///< the target it belongs to, if any: a dead one shows nothing
  sa::Ref<People> people;          ///< the bystander it belongs to, found when it first shows
  bool isBonusMoneyGet = false;    ///< the bonus was paid; never cleared

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<EmojiEventHandler>& fields) {
    fields.Add("emoji", &EmojiEventHandler::emoji).Add("mine", &EmojiEventHandler::mine);
  }

  /// Notes the colours of the emoji's parts: they are what "opaque" goes back to.
  void Awake() override;
  /// Hides the emoji.
  void OnDisable() override;
  /// A collider tagged "Bullet" entered the zone: the emoji shows after `Delay`.
  void OnTriggerEnter(sa::Collider& other) override;

  /// Waits `Delay`, pays the bystander's bonus once, then shows, wobbles and fades the emoji.
  sa::Routine StartEmoji();
  /// The emoji's opacity now, 0 to 1 (1 while hidden or shown in full).
  float EmojiAlpha() const { return alpha; }

 private:
  void SetAlpha(float value);
  void PayBonus();
  void ShowEmoji();

  std::vector<sa::Ref<sa::render::MeshRenderer>> parts;
  std::vector<sa::Color> partColors;
  float alpha = 1;
};
