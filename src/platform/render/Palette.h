#pragma once
#include "platform/base/Math.h"

/// The renderer's default colours: a soft daylight sky and light, and the bars around the
/// letterboxed screen. What the scene itself is painted in belongs to the game's art.
namespace sa::render::palette {

/// Background.
inline constexpr Color SkyTop{0.47f, 0.71f, 0.91f};
inline constexpr Color SkyHorizon{0.84f, 0.92f, 0.97f};
/// Below the horizon, where no ground is drawn.
inline constexpr Color SkyBelow{0.70f, 0.74f, 0.72f};
/// The bars around the letterboxed logical screen.
inline constexpr Color Letterbox{0.05f, 0.05f, 0.07f};

/// Default colour of a material's outline.
inline constexpr Color Outline{1.00f, 0.86f, 0.12f};

/// Light.
inline constexpr Color Sun{1.00f, 0.96f, 0.88f};
inline constexpr Color AmbientSky{0.54f, 0.58f, 0.66f};
inline constexpr Color AmbientGround{0.40f, 0.38f, 0.35f};

}  // namespace sa::render::palette
