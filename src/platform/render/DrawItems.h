#pragma once
#include <span>

#include "platform/base/Math.h"

namespace sa::render {

/// Texture of a ribbon line along its length.
enum class LinePattern { Solid, Dashed };

/// A camera-facing ribbon through world points: line renderers and trails.
struct LineDef {
  std::span<const Vec3> points;  ///< world points in order; read during the call only
  float widthStart = 0.1f;       ///< world units at the first point
  float widthEnd = 0.1f;         ///< world units at the last point
  Color colorStart{1, 1, 1, 1};  ///< at the first point, blended along the length
  Color colorEnd{1, 1, 1, 1};    ///< at the last point (alpha 0 fades a trail out)
  LinePattern pattern = LinePattern::Solid;
  /// Pattern repeats per world unit of length.
  float textureScale = 2;
  /// Shift of the pattern along the line in repeats; scrolling it animates dashes.
  float textureOffset = 0;
  /// Fraction of each dash repeat that is inked, in (0, 1].
  float dashFill = 0.5f;
  /// Drawn over the whole world, after it: nothing standing in front hides it (the player's own
  /// stroke and the guide that shows where to draw).
  bool overlay = false;
};

/// One camera-facing square of a particle effect.
struct Particle {
  Vec3 position{0, 0, 0};   ///< world centre
  float size = 0.1f;        ///< world units edge length
  Color color{1, 1, 1, 1};  ///< alpha below 1 blends
};

/// Weight of the interface font.
enum class FontWeight { Regular, Bold };

/// How `DrawText` sets a text.
struct TextStyle {
  float pixelSize = 48;  ///< logical pixels (the font's em size)
  FontWeight weight = FontWeight::Regular;
  Color color{1, 1, 1, 1};  ///< glyph colour; alpha blends
  /// Point of the text's box placed at the position: (0, 0) bottom-left, (0.5, 0.5) centre.
  Vec2 pivot{0, 0};
};

/// What one frame submitted, by kind (counted identically by every renderer).
struct FrameStats {
  int meshes = 0;             ///< `DrawMesh` calls
  int outlinedMeshes = 0;     ///< of which with an outline
  int transparentMeshes = 0;  ///< of which see-through (colour alpha below 1)
  int triangles = 0;          ///< of submitted meshes, outlines not counted
  int lines = 0;              ///< `DrawLine` calls
  int linePoints = 0;         ///< points of all lines
  int particles = 0;          ///< particles of all `DrawParticles` calls
  int roundedRects = 0;       ///< `DrawRoundedRect` calls
  int circles = 0;            ///< `DrawCircle` calls
  int rings = 0;              ///< `DrawRing` calls
  int polygons = 0;           ///< `DrawPolygon` calls
  int texts = 0;              ///< `DrawText` calls
  int glyphs = 0;             ///< drawn glyphs of all texts (spaces and line breaks not counted)
  int drawCalls = 0;          ///< GL draw calls issued; 0 for renderers that draw nothing
};

}  // namespace sa::render
