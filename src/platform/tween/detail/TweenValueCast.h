#pragma once
// Internal to the tween engine: the value types a getter/setter tween carries, packed in a Vec4.
#include <cmath>
#include <type_traits>

#include "platform/base/Math.h"
#include "platform/tween/detail/TweenSlot.h"

namespace sa::detail {

template <typename T>
inline constexpr bool IsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

template <typename T>
constexpr ValueType ValueTypeOf() {
  if constexpr (std::is_same_v<T, float>)
    return ValueType::Float;
  else if constexpr (std::is_same_v<T, int>)
    return ValueType::Int;
  else if constexpr (std::is_same_v<T, Vec2>)
    return ValueType::Vec2;
  else if constexpr (std::is_same_v<T, Vec3>)
    return ValueType::Vec3;
  else
    return ValueType::Color;
}

inline Vec4 Pack(float v) { return {v, 0, 0, 0}; }
// Ints travel as floats: exact up to 2^24, far beyond any counter the game shows.
inline Vec4 Pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
inline Vec4 Pack(const Vec2& v) { return {v.x, v.y, 0, 0}; }
inline Vec4 Pack(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
inline Vec4 Pack(const Color& v) { return {v.r, v.g, v.b, v.a}; }

template <typename T>
T Unpack(const Vec4& v) {
  if constexpr (std::is_same_v<T, float>)
    return v.x;
  else if constexpr (std::is_same_v<T, int>)
    return static_cast<int>(std::lround(v.x));
  else if constexpr (std::is_same_v<T, Vec2>)
    return Vec2(v.x, v.y);
  else if constexpr (std::is_same_v<T, Vec3>)
    return Vec3(v.x, v.y, v.z);
  else
    return Color{v.x, v.y, v.z, v.w};
}

}  // namespace sa::detail
