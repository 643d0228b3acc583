#pragma once
#include <array>

#include "platform/base/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItems.h"
#include "platform/render/Lighting.h"
#include "platform/render/ScreenMapping.h"

namespace sa::render::gl {

/// What every pass needs to know about the frame being drawn; set by `BeginFrame`.
struct GlFrame {
  CameraView camera;
  Mat4 viewProjection{1.0f};
  Vec3 cameraRight{1, 0, 0};
  Vec3 cameraUp{0, 1, 0};
  Vec3 cameraForward{0, 0, 1};
  Vec2 tanHalf{1, 1};          ///< tangents of the half field of view, horizontal and vertical
  PixelRect worldViewport;     ///< GL pixels (origin bottom-left) of the camera's viewport
  PixelRect canvasViewport;    ///< GL pixels (origin bottom-left) of the whole logical screen
  float pixelsPerLogical = 1;  ///< target pixels per logical pixel
  const Lighting* lighting = nullptr;
  FrameStats* stats = nullptr;
  /// Planes (normal xyz pointing inwards, offset w) bounding what the camera sees.
  std::array<Vec4, 6> viewPlanes{};
  /// True when the sun casts shadows this frame; `shadowPlanes` then bound the shadow map's volume.
  bool shadows = false;
  std::array<Vec4, 6> shadowPlanes{};

  /// The planes bounding the clip volume of `clipFromWorld`.
  static std::array<Vec4, 6> ClipPlanes(const Mat4& clipFromWorld);
  /// True unless the sphere lies entirely outside one of `planes`.
  static bool SphereInside(const std::array<Vec4, 6>& planes, Vec3 centre, float radius);
};

}  // namespace sa::render::gl
