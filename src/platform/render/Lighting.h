#pragma once
#include "platform/base/Math.h"
#include "platform/render/Palette.h"

namespace sa::render {

/// The one sun, ambient light, shadows, sky and fog of a scene.
struct Lighting {
  /// Direction the sunlight travels (from the sun into the scene); need not be normalised.
  Vec3 sunDirection{0.35f, -1.0f, 0.45f};
  Color sunColor = palette::Sun;
  float sunIntensity = 0.55f;
  /// Ambient light from above and from below, blended by the surface's facing.
  Color ambientSky = palette::AmbientSky;
  Color ambientGround = palette::AmbientGround;
  /// 0 draws no shadows; 1 removes all sunlight in shadow.
  float shadowStrength = 0.6f;
  /// World units in front of the camera that the shadow map covers.
  float shadowDistance = 40;
  /// Shadow map edge in texels.
  int shadowMapSize = 1024;
  Color skyTop = palette::SkyTop;
  Color skyHorizon = palette::SkyHorizon;
  Color skyBelow = palette::SkyBelow;
  /// Distance fog towards the horizon colour, in world units; off when `fogEnd <= fogStart`.
  float fogStart = 70;
  float fogEnd = 220;
};

}  // namespace sa::render
