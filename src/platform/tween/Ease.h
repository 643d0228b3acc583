#pragma once
#include <cstdint>

namespace sa {

/// Robert Penner's easing curves. Every curve maps 0 to 0 and 1 to 1 exactly; Back and Elastic
/// overshoot in between. `OutQuad` is the default of every tween.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Number of `Ease` values, for tables that cover them all.
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Shape parameters of the Back and Elastic curves; the other curves ignore them.
struct EaseParams {
  /// How far Back curves overshoot (1.70158 gives a 10% overshoot).
  float overshoot = 1.70158f;
  /// Peak of Elastic oscillations as a fraction of the change; values below 1 count as 1.
  float amplitude = 1.0f;
  /// Elastic oscillation period as a fraction of the duration; 0 picks the classic 0.3
  /// (0.45 for `InOutElastic`).
  float period = 0.0f;
};

namespace ease {

/// The eased fraction of `ease` at `t` in [0, 1] (values outside are clamped), with default shape.
float Evaluate(Ease ease, float t);
/// The eased fraction of `ease` at `t` in [0, 1] (values outside are clamped).
float Evaluate(Ease ease, float t, const EaseParams& params);
/// The curve's name as written in the enumeration ("OutQuad"), for messages and test names.
const char* Name(Ease ease);

}  // namespace ease
}  // namespace sa
