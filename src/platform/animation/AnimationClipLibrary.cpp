/*
 * Turns clip JSON into shared clips and looks them up by name. `Load` parses the text and hands it
 * to `FromJson`, which works down clip by clip, part by part and key by key. Each reader returns
 * false at the first problem and leaves the message in the one `JsonReader`, from which `FromJson`
 * takes it. The checks here cover the conditions the clip constructor asserts on keys, so bad key
 * times come back as an error result instead of reaching those asserts.
 */
#include "platform/animation/AnimationClipLibrary.h"

#include <cstdio>

#include "platform/animation/JsonReader.h"
#include "platform/base/Assert.h"

namespace sa {
namespace {

using animation::JsonReader;

// Reads `[time, x, y, z]` and checks the time against the previous key and the clip's length.
bool ReadKey(JsonReader& reader, const Json& node, const std::string& path, float length, float previous,
             float& time, Vec3& value) {
  if (!node.is_array() || node.size() != 4) return reader.Fail(path, "expected [time, x, y, z]");
  if (!reader.Number(node[0], JsonReader::Child(path, std::size_t{0}), time)) return false;
  // Element 0 is the time, so axis n sits in element n + 1: [0.4, -30, 0, 0] gives time 0.4 and
  // value (-30, 0, 0).
  for (int axis = 0; axis < 3; ++axis) {
    if (!reader.Number(node[axis + 1], JsonReader::Child(path, std::size_t(axis + 1)), value[axis]))
      return false;
  }
  const std::string timePath = JsonReader::Child(path, std::size_t{0});
  if (time < 0) return reader.Fail(timePath, "key time must not be negative");
  if (time > length) {
    char text[32];
    // `%g` rounds to six significant digits, so a length of 0.8 held as a float is printed as 0.8,
    // without the tail that widening to double exposes.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(length));
    return reader.Fail(timePath, std::string("key time is past the clip's length (") + text + " s)");
  }
  if (time <= previous) return reader.Fail(timePath, "key times must increase");
  return true;
}

bool ReadCurve(JsonReader& reader, const Json& node, const std::string& path, float length,
               ClipCurve& curve) {
  if (!reader.ExpectObject(node, path) || !reader.OnlyFields(node, path, {"rotation", "position"}))
    return false;
  if (const auto it = node.find("rotation"); it != node.end()) {
    const std::string keysPath = JsonReader::Child(path, "rotation");
    if (!reader.ExpectArray(*it, keysPath)) return false;
    // No valid time is negative, so -1 lets a first key at 0 pass the increasing check, while a
    // second key at 0 fails it.
    float previous = -1;
    for (std::size_t i = 0; i < it->size(); ++i) {
      RotationKey key;
      Vec3 degrees{0, 0, 0};
      if (!ReadKey(reader, (*it)[i], JsonReader::Child(keysPath, i), length, previous, key.time, degrees)) {
        return false;
      }
      // Angles are converted once, on load; the clip holds quaternions, which sampling can slerp
      // directly.
      key.rotation = math::FromEuler(degrees);
      previous = key.time;
      curve.rotations.push_back(key);
    }
  }
  if (const auto it = node.find("position"); it != node.end()) {
    const std::string keysPath = JsonReader::Child(path, "position");
    if (!reader.ExpectArray(*it, keysPath)) return false;
    // Starts again from -1 because the channels keep separate timelines: a position key may have
    // the same time as a rotation key.
    float previous = -1;
    for (std::size_t i = 0; i < it->size(); ++i) {
      PositionKey key;
      if (!ReadKey(reader, (*it)[i], JsonReader::Child(keysPath, i), length, previous, key.time,
                   key.position)) {
        return false;
      }
      previous = key.time;
      curve.positions.push_back(key);
    }
  }
  return true;
}

bool ReadClip(JsonReader& reader, const Json& node, const std::string& path, const std::string& name,
              AnimationClipLibrary& library) {
  if (!reader.ExpectObject(node, path) || !reader.OnlyFields(node, path, {"length", "parts"})) return false;
  float length = 0;
  if (!reader.RequiredNumber(node, path, "length", length)) return false;
  if (length <= 0) return reader.Fail(JsonReader::Child(path, "length"), "must be greater than 0");
  std::vector<ClipCurve> curves;
  // A clip without `parts` is accepted: it has a length but no curves.
  if (const auto parts = node.find("parts"); parts != node.end()) {
    const std::string partsPath = JsonReader::Child(path, "parts");
    if (!reader.ExpectObject(*parts, partsPath)) return false;
    for (auto it = parts->begin(); it != parts->end(); ++it) {
      const std::string partPath = JsonReader::Child(partsPath, it.key());
      // Only the ends are tested: "Arm/Hand" passes, "/Arm" and "Arm/" do not. Whether a rig has
      // such a part cannot be known here.
      if (it.key().empty() || it.key().front() == '/' || it.key().back() == '/') {
        return reader.Fail(partPath, "a part is named by a descendant's name or a relative slash path");
      }
      ClipCurve curve;
      curve.part = it.key();
      if (!ReadCurve(reader, it.value(), partPath, length, curve)) return false;
      curves.push_back(std::move(curve));
    }
  }
  // The library is touched only after every part has been read, so a clip that fails adds nothing.
  library.Add(AnimationClip(name, length, std::move(curves)));
  return true;
}

}  // namespace

Result<AnimationClipLibrary> AnimationClipLibrary::Load(std::string_view text, std::string_view origin) {
  Result<Json> parsed = ParseJson(text, origin);
  SA_RETURN_IF_ERROR(parsed);
  return FromJson(parsed.Value(), origin);
}

Result<AnimationClipLibrary> AnimationClipLibrary::FromJson(const Json& json, std::string_view origin) {
  JsonReader reader(origin);
  AnimationClipLibrary library;
  if (!reader.ExpectObject(json, "")) return reader.TakeError();
  for (auto it = json.begin(); it != json.end(); ++it) {
    // The first bad clip ends the load, and the clips read before it go away with the local
    // library: the caller gets all of them or an error.
    if (!ReadClip(reader, it.value(), JsonReader::Child("", it.key()), it.key(), library)) {
      return reader.TakeError();
    }
  }
  return library;
}

void AnimationClipLibrary::Add(AnimationClip clip) {
  Add(std::make_shared<const AnimationClip>(std::move(clip)));
}

void AnimationClipLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
  // Must come before the name check, which dereferences the clip.
  SA_ASSERT(clip != nullptr, "a library holds clips, not nulls");
  SA_ASSERT(!Find(clip->Name()),
            "animation: clip \"" + clip->Name() + "\": clip names are unique within a library");
  clips.push_back(std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Find(std::string_view name) const {
  for (const auto& clip : clips) {
    if (clip->Name() == name) return clip;
  }
  return nullptr;
}

}  // namespace sa
