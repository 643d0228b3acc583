#pragma once
// The engine's one math vocabulary. Angles are degrees unless a name says radians.
#define GLM_FORCE_XYZW_ONLY
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sa {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour, each channel in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

/// Vectors compare equal when the squared length of their difference is below 1e-10.
bool ApproxEqual(const Vec3& a, const Vec3& b);

/// World axes of the engine: y up, +z forward, +x right.
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};

/// Rotation from Euler angles in degrees, applied z, then x, then y (q = qy · qx · qz).
Quat FromEuler(const Vec3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360), inverse of `FromEuler`.
Vec3 ToEuler(const Quat& rotation);
/// Rotation that turns +z to `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
/// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
/// Shortest signed difference from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace math
}  // namespace sa
