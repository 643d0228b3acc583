#include "platform/cutscene/CutsceneAsset.h"

#include <algorithm>

#include "platform/base/Assert.h"

namespace sa {
namespace {

template <typename T>
T Evaluate(const std::vector<Keyframe<T>>& keys, float time) {
  SA_ASSERT(!keys.empty(), "keys must not be empty");
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe<T>& key) { return t < key.time; });
  // `next` is the first key after `time`, so two keys at one time make a step: the later one
  // holds from that moment.
  const auto previous = next - 1;
  return math::Lerp(previous->value, next->value, (time - previous->time) / (next->time - previous->time));
}

}  // namespace

float EvaluateKeys(const std::vector<Keyframe<float>>& keys, float time) { return Evaluate(keys, time); }
Vec3 EvaluateKeys(const std::vector<Keyframe<Vec3>>& keys, float time) { return Evaluate(keys, time); }

}  // namespace sa
