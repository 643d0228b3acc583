/*
 * Checks a clip's keys once, at construction, and afterwards only reads them. `WrapTime` turns
 * elapsed seconds into the clip time that the samplers expect. Both samplers find the neighbouring
 * keys through `Segment`, which relies on the ascending order the constructor asserts and must not
 * be given an empty list.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Assert.h"

namespace sa {
namespace {

template <typename Key>
bool KeysAreValid(const std::vector<Key>& keys, float length) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].time < 0 || keys[i].time > length) return false;
    // Equal times are refused too, because `Segment` divides by the gap between neighbours.
    if (i > 0 && keys[i].time <= keys[i - 1].time) return false;
  }
  return true;
}

// Index of the last key at or before `time` and the weight towards the next one.
template <typename Key>
std::size_t Segment(const std::vector<Key>& keys, float time, float& weight) {
  weight = 0;
  if (time <= keys.front().time) return 0;
  if (time >= keys.back().time) return keys.size() - 1;
  // Both ends have returned above, so the key found here has a successor. With keys at 0, 0.2 and
  // 0.4 and time 0.3, `after` points at index 2, `index` is 1 and the weight is 0.1 / 0.2 = 0.5.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  const auto index = static_cast<std::size_t>(after - keys.begin()) - 1;
  const float span = keys[index + 1].time - keys[index].time;
  weight = (time - keys[index].time) / span;
  return index;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, std::vector<ClipCurve> curves)
    : name(std::move(name)), length(length), curves(std::move(curves)) {
  // The parameters `name` and `curves` are moved from by now, so the checks read the members
  // through `this`.
  SA_ASSERT(std::isfinite(length) && length > 0,
            "animation: clip \"" + this->name + "\": a clip lasts a positive number of seconds");
  for ([[maybe_unused]] const ClipCurve& curve : this->curves) {
    SA_ASSERT(KeysAreValid(curve.rotations, length),
              "animation: clip \"" + this->name + "\": rotation keys must ascend within the clip's length");
    SA_ASSERT(KeysAreValid(curve.positions, length),
              "animation: clip \"" + this->name + "\": position keys must ascend within the clip's length");
  }
}

float AnimationClip::WrapTime(double seconds, WrapMode wrap) const {
  if (wrap == WrapMode::Clamp)
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(length)));
  // Wrapped in double: a state may loop for hours and float would lose the fraction.
  double wrapped = std::fmod(seconds, static_cast<double>(length));
  // `fmod` keeps the sign of its dividend: with length 1, -0.25 stays -0.25 and becomes 0.75 here.
  if (wrapped < 0) wrapped += length;
  const auto time = static_cast<float>(wrapped);
  // Rounding to float can lift a value just below the length up to it, which would leave the
  // half-open range.
  return time >= length ? 0.0f : time;
}

Quat AnimationClip::SampleRotation(std::size_t curve, float time, const Quat& fallback) const {
  SA_ASSERT(curve < curves.size(), "curve index out of range");
  const std::vector<RotationKey>& keys = curves[curve].rotations;
  if (keys.empty()) return fallback;
  float weight = 0;
  const std::size_t index = Segment(keys, time, weight);
  // Weight 0 may mean the last key, where `index + 1` would be out of range.
  if (weight <= 0) return keys[index].rotation;
  return glm::slerp(keys[index].rotation, keys[index + 1].rotation, weight);
}

Vec3 AnimationClip::SamplePosition(std::size_t curve, float time, const Vec3& fallback) const {
  SA_ASSERT(curve < curves.size(), "curve index out of range");
  const std::vector<PositionKey>& keys = curves[curve].positions;
  if (keys.empty()) return fallback;
  float weight = 0;
  const std::size_t index = Segment(keys, time, weight);
  if (weight <= 0) return keys[index].position;
  return math::Lerp(keys[index].position, keys[index + 1].position, weight);
}

}  // namespace sa
