/*
 * Computes the scale, canvas size and offset that fit a reference layout to a surface, either with
 * bars or by stretching the canvas area.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Assert.h"

namespace sa {

CanvasMapping CanvasScaler::Map(Vec2 surfaceSize) const {
  SA_ASSERT(surfaceSize.x > 0 && surfaceSize.y > 0, "ui: a canvas needs a surface of positive size");
  SA_ASSERT(referenceSize.x > 0 && referenceSize.y > 0, "ui: a canvas reference size must be positive");
  CanvasMapping mapping;
  mapping.surfaceSize = surfaceSize;
  const float widthScale = surfaceSize.x / referenceSize.x;
  const float heightScale = surfaceSize.y / referenceSize.y;
  if (mode == CanvasScaleMode::Letterbox) {
    mapping.scaleFactor = std::min(widthScale, heightScale);
    mapping.canvasSize = referenceSize;
    // With a 1080 × 2340 reference, a 2160 × 2340 surface gives scale 1 and an offset of (540, 0).
    mapping.offset = (surfaceSize - referenceSize * mapping.scaleFactor) * 0.5f;
    return mapping;
  }
  // Blending in log space keeps a 2× wider and a 2× taller surface symmetric about match 0.5.
  const float t = std::clamp(match, 0.0f, 1.0f);
  // For that same surface at match 0.5, the logs 1 and 0 average to 0.5, so the scale is about
  // 1.414.
  mapping.scaleFactor = std::exp2((1 - t) * std::log2(widthScale) + t * std::log2(heightScale));
  mapping.canvasSize = surfaceSize / mapping.scaleFactor;
  return mapping;
}

}  // namespace sa
