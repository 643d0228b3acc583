#pragma once
#include <epoxy/gl.h>

#include "platform/base/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/Lighting.h"

namespace sa::render::gl {

/// The sun's depth map over the part of the world in front of the camera.
class GlShadowMap {
 public:
  GlShadowMap();
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  /// Fits the sun's orthographic view around the first `lighting.shadowDistance` units seen by
  /// `camera`; sets the matrices below for this frame.
  void Fit(const CameraView& camera, const Lighting& lighting);
  /// Resizes the map if needed and binds it for drawing depth (viewport set, cleared).
  void Begin(const Lighting& lighting);
  /// World to light clip space, for the depth pass.
  const Mat4& LightViewProjection() const { return lightViewProjection; }
  /// World to shadow-map texture space ([0, 1] in x, y and depth), for receivers.
  const Mat4& ShadowMatrix() const { return shadowMatrix; }
  /// World size of one texel; receivers offset along their normal by about this much.
  float TexelWorldSize() const { return texelWorld; }
  /// Texture-space size of one texel.
  float TexelSize() const { return texelSize; }
  GLuint Texture() const { return texture; }

 private:
  void Resize(int edge);
  GLuint texture = 0;
  GLuint framebuffer = 0;
  int size = 0;
  Mat4 lightViewProjection{1.0f};
  Mat4 shadowMatrix{1.0f};
  float texelWorld = 0;
  float texelSize = 0;
};

}  // namespace sa::render::gl
