/*
 * Connects the curves of a controller's clips to objects under a root, samples clips into poses
 * and writes poses to transforms. `Bind` builds one slot per part name and, for each state, a map
 * from curve index to slot; poses are arrays in slot order. `MakePose` sizes a pose for the
 * current slots, `Sample` fills it and `Apply` or `ApplyBlend` writes it out, so a pose made
 * before a new `Bind` may no longer fit.
 */
#include "platform/animation/PoseBinding.h"

#include <algorithm>

#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sa::animation {
namespace {

// Searches depth first and returns the first match; the root itself is not tested. A name with '/'
// is handed to `FindChild` instead. A child about to be destroyed is skipped with everything below
// it.
GameObject* FindDescendant(const GameObject& root, std::string_view name) {
  if (name.find('/') != std::string_view::npos) return root.FindChild(name);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    GameObject& child = root.Child(i);
    if (child.IsPendingDestroy()) continue;
    if (child.Name() == name) return &child;
    if (GameObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void PoseBinding::Bind(const GameObject& root, const AnimatorController& controller) {
  Clear();
  bound = true;
  const std::vector<AnimatorState>& states = controller.States();
  // States without a clip keep an empty map, so a state's index can be used here directly.
  curveParts.resize(states.size());
  for (std::size_t s = 0; s < states.size(); ++s) {
    if (!states[s].clip) continue;
    const AnimationClip& clip = *states[s].clip;
    for (const ClipCurve& curve : clip.Curves()) {
      auto it =
          std::find_if(parts.begin(), parts.end(), [&](const Part& part) { return part.name == curve.part; });
      // Clips that move the same part share its slot. A missing part gets one too, so its warning
      // appears once per `Bind`.
      if (it == parts.end()) {
        GameObject* object = FindDescendant(root, curve.part);
        if (!object) {
          log::Warning("animation: " + root.Path() + ": Animator: no part '" + curve.part + "' for clip '" +
                       clip.Name() + "'; its curve is skipped");
        }
        Part part;
        part.name = curve.part;
        part.object = object;
        parts.push_back(std::move(part));
        CaptureBindPose(parts.back());
        // `push_back` may move the array and invalidate `it`, so it is set again.
        it = parts.end() - 1;
      }
      // These flags add up over all states. A part rotated in only one state is therefore written
      // in the others too, and goes back to its bind rotation there.
      it->animatesPosition = it->animatesPosition || !curve.positions.empty();
      it->animatesRotation = it->animatesRotation || !curve.rotations.empty();
      // Parts that were never found keep their slot so indices stay stable; writes skip them.
      curveParts[s].push_back(static_cast<int>(it - parts.begin()));
    }
  }
}

// Looks the objects up again without changing any slot. A bind pose already captured is kept,
// because the object may be in an animated pose by now.
void PoseBinding::Resolve(const GameObject& root) {
  for (Part& part : parts) {
    part.object = FindDescendant(root, part.name);
    if (!part.hasBindPose) CaptureBindPose(part);
  }
}

void PoseBinding::CaptureBindPose(Part& part) {
  const GameObject* object = part.object.Get();
  if (!object) return;
  part.bindPosition = object->GetTransform().LocalPosition();
  part.bindRotation = object->GetTransform().LocalRotation();
  part.hasBindPose = true;
}

void PoseBinding::Clear() {
  parts.clear();
  curveParts.clear();
  bound = false;
}

std::size_t PoseBinding::PartCount() const {
  return static_cast<std::size_t>(
      std::count_if(parts.begin(), parts.end(), [](const Part& part) { return part.object.IsValid(); }));
}

Pose PoseBinding::MakePose() const {
  Pose pose;
  pose.positions.resize(parts.size());
  pose.rotations.resize(parts.size());
  return pose;
}

void PoseBinding::Sample(int stateIndex, const AnimatorState& state, double seconds, Pose& out) const {
  // Starting from the bind pose gives parts this clip does not move a defined value, and is the
  // whole result for a state without a clip.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out.positions[i] = parts[i].bindPosition;
    out.rotations[i] = parts[i].bindRotation;
  }
  if (!state.clip) return;
  const AnimationClip& clip = *state.clip;
  // Two seconds in a state at speed 1.5 ask for clip time 3.0, which is then looped or clamped.
  const float time = clip.WrapTime(seconds * state.speed, state.loop ? WrapMode::Loop : WrapMode::Clamp);
  const std::vector<int>& map = curveParts[static_cast<std::size_t>(stateIndex)];
  for (std::size_t c = 0; c < map.size(); ++c) {
    const auto part = static_cast<std::size_t>(map[c]);
    out.positions[part] = clip.SamplePosition(c, time, out.positions[part]);
    out.rotations[part] = clip.SampleRotation(c, time, out.rotations[part]);
  }
}

void PoseBinding::WritePart(const Part& part, const Vec3& position, const Quat& rotation) const {
  GameObject* object = part.object.Get();
  if (!object) return;
  Transform& transform = object->GetTransform();
  // Channels that no clip animates are left alone, so other code can drive them.
  if (part.animatesPosition) transform.SetLocalPosition(position);
  if (part.animatesRotation) transform.SetLocalRotation(rotation);
}

void PoseBinding::Apply(const Pose& pose) const {
  for (std::size_t i = 0; i < parts.size(); ++i) WritePart(parts[i], pose.positions[i], pose.rotations[i]);
}

void PoseBinding::ApplyBlend(const Pose& from, const Pose& to, float weight) const {
  // Weight 0 gives `from` and 1 gives `to`; 1.2 is treated as 1 instead of overshooting.
  weight = math::Clamp01(weight);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    WritePart(parts[i], math::Lerp(from.positions[i], to.positions[i], weight),
              glm::slerp(from.rotations[i], to.rotations[i], weight));
  }
}

// Goes through `WritePart`, so only animated channels return to their captured values.
void PoseBinding::ApplyBindPose() const {
  for (const Part& part : parts) WritePart(part, part.bindPosition, part.bindRotation);
}

}  // namespace sa::animation
