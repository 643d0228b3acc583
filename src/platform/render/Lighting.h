#pragma once
#include "platform/base/Math.h"
#include "platform/render/Palette.h"

namespace sa::render {

/// How shadow edges are filtered where they fall on a surface.
enum class ShadowFilter {
  Hard,  ///< one filtered lookup: a one-texel edge, the cheapest
  Soft,  ///< four filtered lookups: a smooth three-texel edge (about twice the shading cost)
};

/// The one sun, ambient light, shadows, sky and fog of a scene.
struct Lighting {
  /// Direction the sunlight travels (from the sun into the scene); need not be normalised.
  Vec3 sunDirection{0.35f, -1.0f, 0.45f};
  Color sunColor = palette::Sun;  ///< tint of the sunlight
  float sunIntensity = 0.55f;     ///< scale of the sunlight on a surface facing the sun
  /// Ambient light from above and from below, blended by the surface's facing.
  Color ambientSky = palette::AmbientSky;        ///< on surfaces facing up
  Color ambientGround = palette::AmbientGround;  ///< on surfaces facing down
  /// 0 draws no shadows; 1 removes all sunlight in shadow.
  float shadowStrength = 0.6f;
  /// World units in front of the camera that the shadow map covers.
  float shadowDistance = 40;
  /// Shadow map edge in texels. With the one filtered lookup below, 512 gives the edge the game
  /// had from four lookups into a map of 1024 (its screenshots differ in a tenth of a percent of
  /// their pixels), for a quarter of the shadow pass and half the shading of lit pixels.
  int shadowMapSize = 512;
  ShadowFilter shadowFilter = ShadowFilter::Hard;  ///< how shadow edges are filtered
  Color skyTop = palette::SkyTop;                  ///< background straight up
  Color skyHorizon = palette::SkyHorizon;          ///< background at the horizon; also the fog colour
  Color skyBelow = palette::SkyBelow;              ///< background below the horizon
  /// Distance fog towards the horizon colour, in world units; off when `fogEnd <= fogStart`.
  float fogStart = 70;  ///< distance where fog begins
  float fogEnd = 220;   ///< distance where fog hides everything
};

}  // namespace sa::render
