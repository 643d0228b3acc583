#pragma once
#include "platform/base/Math.h"

namespace sa::render {

/// A rectangle in logical screen pixels (origin bottom-left, y up) or, for camera viewports, in
/// fractions of the logical screen.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  ///< bottom-left corner and size
};

/// A half-line in world space; `direction` has unit length.
struct Ray {
  Vec3 origin{0, 0, 0};     ///< world point the ray starts at
  Vec3 direction{0, 0, 1};  ///< unit length
  /// The point `distance` world units along the ray.
  Vec3 At(float distance) const { return origin + direction * distance; }
};

/// What a perspective camera sees this frame: its pose and lens, independent of any scene.
/// Forward is `rotation` applied to +z, right to +x, up to +y.
struct CameraView {
  Vec3 position{0, 0, 0};     ///< world position of the eye
  Quat rotation{1, 0, 0, 0};  ///< world rotation; identity looks along +z
  float fieldOfView = 60;     ///< vertical, degrees, in (0, 180)
  float nearPlane = 0.3f;     ///< world units, > 0
  float farPlane = 1000;      ///< world units, > nearPlane
  Rect viewport{0, 0, 1, 1};  ///< fractions of the logical screen, origin bottom-left

  /// World direction the camera looks along.
  Vec3 Forward() const { return rotation * Vec3{0, 0, 1}; }
  /// World direction of the screen's +x.
  Vec3 Right() const { return rotation * Vec3{1, 0, 0}; }
  /// World direction of the screen's +y.
  Vec3 Up() const { return rotation * Vec3{0, 1, 0}; }
};

/// Width over height of the camera's viewport on the logical screen.
float AspectRatio(const CameraView& camera);
/// World to GL eye space (right-handed, looking down −z): the camera's right, up and backward.
Mat4 ViewMatrix(const CameraView& camera);
/// GL projection of the camera's frustum to clip space (depth −1 at near, +1 at far).
Mat4 ProjectionMatrix(const CameraView& camera);

/// World point to logical screen point: x, y in logical pixels (origin bottom-left), z the
/// distance in front of the camera along its forward axis (negative behind it).
Vec3 WorldToScreen(const CameraView& camera, const Vec3& world);
/// Logical screen point (x, y in logical pixels) at distance `screen.z` in front of the camera
/// along its forward axis, to world point. Inverse of `WorldToScreen`.
Vec3 ScreenToWorld(const CameraView& camera, const Vec3& screen);
/// The ray from the camera through a logical screen point.
Ray ScreenToWorldRay(const CameraView& camera, Vec2 screen);

}  // namespace sa::render
