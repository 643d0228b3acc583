#pragma once
#include "platform/base/Math.h"
#include "platform/render/Palette.h"

namespace sa::render {

/// How a mesh looks: flat-shaded colour under the sun, plus optional glow and outline.
struct Material {
  Color color{1, 1, 1, 1};                ///< base colour; alpha below 1 draws the mesh see-through, sorted
  Color emission{0, 0, 0, 1};             ///< added after lighting (rgb; alpha unused)
  bool outline = false;                   ///< draw an outline around the silhouette (the aimed-at highlight)
  Color outlineColor = palette::Outline;  ///< opaque; alpha unused
  float outlineWidth = 8;                 ///< logical screen pixels, constant at any distance
  bool castShadows = true;                ///< hides the sun from what lies behind it
  bool receiveShadows = true;             ///< darkened where other meshes hide the sun
};

}  // namespace sa::render
