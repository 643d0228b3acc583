/*
 * Renders and describes a square depth texture seen from the sun. Fit derives the light matrices
 * and texel sizes from the camera; Begin makes the texture match the requested size and binds it,
 * after which the caller draws the casters and later samples the result through the shadow matrix.
 * Both read the edge length from Lighting, so give them the same settings within a frame, or the
 * texel sizes won't match the texture.
 */
#include "platform/render/gl/GlShadowMap.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace sa::render::gl {
namespace {

// Casters this far outside the covered sphere, towards the sun, still throw shadows into it.
constexpr float CasterMargin = 60;

}  // namespace

GlShadowMap::GlShadowMap() {
  glGenTextures(1, &texture);
  glGenFramebuffers(1, &framebuffer);
}

GlShadowMap::~GlShadowMap() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

void GlShadowMap::Resize(int edge) {
  size = edge;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, edge, edge, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now returns the result of comparing a reference depth with the stored one, not the
  // depth itself, so the shader needs a shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // The framebuffer has no colour attachment, so colour drawing and reading are switched off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

void GlShadowMap::Fit(const CameraView& camera, const Lighting& lighting) {
  const int edge = lighting.shadowMapSize;

  // The smallest sphere around the slice of the view frustum from the camera to the distance.
  const float depth = lighting.shadowDistance;
  const float halfHeight = depth * std::tan(camera.fieldOfView * 0.5f * math::DegToRad);
  const float halfWidth = halfHeight * AspectRatio(camera);
  // Distance from the centre, halfway along the slice, to a far corner. With depth 100, a 90
  // degree field of view and aspect 1, both half extents are 100 and the radius is sqrt(10000 +
  // 10000 + 2500) = 150. It doesn't depend on where the camera looks, so turning leaves the texel
  // size unchanged.
  const float radius = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight + depth * depth * 0.25f);
  const Vec3 centre = camera.position + camera.Forward() * (depth * 0.5f);

  Vec3 toLight = -lighting.sunDirection;
  toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : Vec3{0, 1, 0};
  // An up vector parallel to the view direction would make lookAt degenerate, so a nearly vertical
  // sun uses z instead.
  const Vec3 upHint = std::abs(toLight.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Mat4 rotation = glm::lookAt(Vec3{0, 0, 0}, -toLight, upHint);

  // Snapping the centre to whole texels keeps shadow edges still while the camera moves.
  texelWorld = 2 * radius / static_cast<float>(edge);
  texelSize = 1.0f / static_cast<float>(edge);
  Vec3 lightCentre = Vec3(rotation * Vec4(centre, 1));
  // With radius 150 and edge 1000 a texel is 0.3 units wide, so x = 10 drops to 33 * 0.3 = 9.9.
  lightCentre.x = std::floor(lightCentre.x / texelWorld) * texelWorld;
  lightCentre.y = std::floor(lightCentre.y / texelWorld) * texelWorld;
  // The light looks down negative z, so depth in front of it is the negated coordinate.
  const float distance = -lightCentre.z;
  const Mat4 projection =
      glm::ortho(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                 lightCentre.y + radius, distance - radius - CasterMargin, distance + radius);
  lightViewProjection = projection * rotation;
  // Scales first, then shifts: clip -1 becomes -0.5, then 0, and clip 1 becomes 1.
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadowMatrix = bias * lightViewProjection;
}

void GlShadowMap::Begin(const Lighting& lighting) {
  if (size != lighting.shadowMapSize) Resize(lighting.shadowMapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask and the scissor box, so both are reset before it.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace sa::render::gl
