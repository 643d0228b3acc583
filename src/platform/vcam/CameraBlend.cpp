#include "platform/vcam/CameraBlend.h"

#include "platform/base/Math.h"

namespace sa {

float BlendWeight(BlendStyle style, float progress) {
  const float t = math::Clamp01(progress);
  switch (style) {
    case BlendStyle::Cut:
      return 1;
    case BlendStyle::EaseInOut:
      // Smoothstep: zero speed at both ends and w(t) + w(1 - t) = 1.
      return t * t * (3 - 2 * t);
    case BlendStyle::EaseIn:
      return t * t;
    case BlendStyle::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case BlendStyle::Linear:
      return t;
  }
  return t;
}

}  // namespace sa
