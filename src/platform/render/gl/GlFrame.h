#pragma once
#include "platform/base/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItems.h"
#include "platform/render/Lighting.h"
#include "platform/render/ScreenMapping.h"

namespace sa::render::gl {

/// What every pass needs to know about the frame being drawn; valid during `EndFrame` only.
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
};

}  // namespace sa::render::gl
