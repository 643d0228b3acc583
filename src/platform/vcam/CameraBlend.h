#pragma once

namespace sa {

/// How the brain moves from one live camera to the next.
enum class BlendStyle {
  Cut,        ///< at once, no blend
  EaseInOut,  ///< slow start and slow end, symmetric about the middle
  EaseIn,     ///< slow start, full speed at the end
  EaseOut,    ///< full speed at the start, slow end
  Linear,     ///< constant speed
};

/// A blend: its style and its length.
struct CameraBlendDef {
  BlendStyle style = BlendStyle::EaseInOut;
  float duration = 2;  ///< seconds on the brain's clock; 0 behaves as a cut
};

/// Share of the way done at `progress` (elapsed over duration, clamped to [0, 1]); 0 at the
/// start, 1 at the end. A cut is 1 from the start.
float BlendWeight(BlendStyle style, float progress);

}  // namespace sa
