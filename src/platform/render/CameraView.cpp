/*
 * Maps points between the world, a camera's eye space and logical screen pixels. The matrices and
 * the point functions work from the same pose, vertical field of view and viewport aspect, so
 * drawn geometry and picked points line up. WorldToScreen and ScreenToWorld are mirror images, and
 * a change to one needs the opposite change in the other. They use depth along the forward axis,
 * not distance from the eye.
 */
#include "platform/render/CameraView.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Assert.h"
#include "platform/render/ScreenMapping.h"

namespace sa::render {
namespace {

// Guards the divisions and the tangent in the functions that call it: a flat viewport, or an angle
// of 0 or 180 degrees, would break them.
void AssertLens(const CameraView& camera) {
  SA_ASSERT(camera.fieldOfView > 0 && camera.fieldOfView < 180, "render: field of view must be in (0, 180)");
  SA_ASSERT(camera.nearPlane > 0 && camera.farPlane > camera.nearPlane,
            "render: clip planes need 0 < near < far");
  SA_ASSERT(camera.viewport.width > 0 && camera.viewport.height > 0, "render: empty camera viewport");
  (void)camera;  // only asserts read it
}

float TanHalfFov(const CameraView& camera) { return std::tan(camera.fieldOfView * 0.5f * math::DegToRad); }

// The viewport in logical pixels.
Rect ViewportPixels(const CameraView& camera) {
  return {camera.viewport.x * ScreenMapping::LogicalWidth, camera.viewport.y * ScreenMapping::LogicalHeight,
          camera.viewport.width * ScreenMapping::LogicalWidth,
          camera.viewport.height * ScreenMapping::LogicalHeight};
}

}  // namespace

float AspectRatio(const CameraView& camera) {
  const Rect pixels = ViewportPixels(camera);
  return pixels.width / pixels.height;
}

Mat4 ViewMatrix(const CameraView& camera) {
  // Camera space of the engine is (right, up, forward); GL's eye space looks down −z, so the
  // forward row is negated. The world is left-handed, which this flip turns right-handed.
  const Quat inverse = glm::conjugate(glm::normalize(camera.rotation));
  const glm::mat3 toCamera = glm::mat3_cast(inverse);
  Mat4 view(1.0f);
  for (int column = 0; column < 3; ++column) {
    view[column][0] = toCamera[column][0];
    view[column][1] = toCamera[column][1];
    view[column][2] = -toCamera[column][2];
  }
  // The translation is the negated rotated position, with z negated once more by the flip. An
  // unrotated camera at z -10 puts the world origin at eye z -10, which is 10 units in front.
  const Vec3 t = toCamera * camera.position;
  view[3] = Vec4(-t.x, -t.y, t.z, 1.0f);
  return view;
}

Mat4 ProjectionMatrix(const CameraView& camera) {
  AssertLens(camera);
  return glm::perspective(camera.fieldOfView * math::DegToRad, AspectRatio(camera), camera.nearPlane,
                          camera.farPlane);
}

Vec3 WorldToScreen(const CameraView& camera, const Vec3& world) {
  AssertLens(camera);
  // The conjugate equals the inverse only for a unit quaternion, hence the normalization.
  const Vec3 local = glm::conjugate(glm::normalize(camera.rotation)) * (world - camera.position);
  const float tanHalf = TanHalfFov(camera);
  const float aspect = AspectRatio(camera);
  // A point on the camera plane has no screen position; keep the result finite.
  const float depth = std::abs(local.z) < 1e-12f ? 1e-12f : local.z;
  // With a 90 degree field of view and aspect 1, local (5, 0, 10) gives 0.5, which is three
  // quarters across the viewport. Behind the camera the negative depth mirrors the point, so
  // callers must check the returned z.
  const float ndcX = local.x / (depth * tanHalf * aspect);
  const float ndcY = local.y / (depth * tanHalf);
  const Rect pixels = ViewportPixels(camera);
  return {pixels.x + (ndcX * 0.5f + 0.5f) * pixels.width, pixels.y + (ndcY * 0.5f + 0.5f) * pixels.height,
          local.z};
}

Vec3 ScreenToWorld(const CameraView& camera, const Vec3& screen) {
  AssertLens(camera);
  const Rect pixels = ViewportPixels(camera);
  const float ndcX = (screen.x - pixels.x) / pixels.width * 2.0f - 1.0f;
  const float ndcY = (screen.y - pixels.y) / pixels.height * 2.0f - 1.0f;
  const float tanHalf = TanHalfFov(camera);
  // The visible half height grows linearly with depth: at 90 degrees, aspect 2 and depth 10, the
  // right edge lies 20 units to the side.
  const Vec3 local{ndcX * tanHalf * AspectRatio(camera) * screen.z, ndcY * tanHalf * screen.z, screen.z};
  return camera.position + glm::normalize(camera.rotation) * local;
}

Ray ScreenToWorldRay(const CameraView& camera, Vec2 screen) {
  // Any positive depth gives the same direction; depth 0 would yield the eye itself and nothing to
  // normalize. The ray starts at the eye, not at the near plane.
  const Vec3 far = ScreenToWorld(camera, {screen.x, screen.y, 1.0f});
  return {camera.position, glm::normalize(far - camera.position)};
}

}  // namespace sa::render
