/*
 * Turns cut-scene JSON into a CutsceneAsset, checking rules that playback relies on, such as keys
 * in time order and tracks that end within the duration. The three entry points differ only in
 * where the JSON comes from; all of them end in CutsceneParser::Read. Its helpers return false
 * after Fail has stored the error, and their callers return at once, so the first problem is the
 * one reported. The order of reading matters: the duration bounds each track, the track's length
 * bounds its keys, and overlaps are compared once all tracks are read.
 */
#include "platform/cutscene/CutsceneReader.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace sa {
namespace {

// Stream formatting drops trailing zeros, so messages show 2.5 where std::to_string would give
// 2.500000.
std::string FormatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Walks the document keeping the JSON path of the field at hand, so that the first problem
// found becomes the one message the designer sees.
class CutsceneParser {
 public:
  explicit CutsceneParser(std::string_view origin) : origin(origin) {}

  Result<CutsceneAsset> Read(const Json& json) {
    CutsceneAsset asset;
    asset.origin = origin;
    if (!json.is_object()) return Fail("", "expected an object");
    if (!OnlyFields(json, "", {"duration", "tracks"})) return *error;
    if (!json.contains("duration")) return Fail("/duration", "required field is missing");
    const Json& duration = json["duration"];
    if (!duration.is_number() || duration.get<double>() <= 0) {
      return Fail("/duration", "expected a positive number of seconds");
    }
    asset.duration = duration.get<float>();
    if (!json.contains("tracks")) return Fail("/tracks", "required field is missing");
    const Json& tracks = json["tracks"];
    if (!tracks.is_array()) return Fail("/tracks", "expected an array");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      CutsceneTrack track;
      if (!ReadTrack(tracks[i], "/tracks/" + std::to_string(i), asset.duration, track)) return *error;
      asset.tracks.push_back(std::move(track));
    }
    if (!CheckOverlaps(asset)) return *error;
    return asset;
  }

 private:
  // Stores the error for helpers that can only return false, and returns it too, so that Read can
  // pass it straight on. An empty path means the document itself and is shown as "/".
  Error Fail(const std::string& path, std::string_view problem) {
    error = Error{"cutscene: " + std::string(origin) + ": " + (path.empty() ? "/" : path) + ": " +
                  std::string(problem)};
    return *error;
  }

  // Unknown names are errors, so a misspelt optional field such as "prority" is reported instead
  // of being silently ignored.
  bool OnlyFields(const Json& object, const std::string& path,
                  std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
      bool found = false;
      for (std::string_view name : known) found = found || key == name;
      if (!found) {
        Fail(path + "/" + key, "unknown field");
        return false;
      }
    }
    return true;
  }

  // An absent field takes the fallback, but one that is present must be valid: null is refused,
  // not defaulted. With a duration of 5, a track that gives only a "start" of 2 runs over [2, 5).
  bool ReadSeconds(const Json& object, const std::string& path, const char* name, float fallback,
                   float& out) {
    if (!object.contains(name)) {
      out = fallback;
      return true;
    }
    const Json& value = object[name];
    if (!value.is_number() || value.get<double>() < 0) {
      Fail(path + "/" + name, "expected a number of seconds, 0 or more");
      return false;
    }
    out = value.get<float>();
    return true;
  }

  bool ReadTrack(const Json& json, const std::string& path, float duration, CutsceneTrack& track) {
    if (!json.is_object()) {
      Fail(path, "expected an object");
      return false;
    }
    if (!OnlyFields(json, path,
                    {"camera", "start", "end", "after", "priority", "fieldOfView", "followOffset"})) {
      return false;
    }
    if (!json.contains("camera") || !json["camera"].is_string() ||
        json["camera"].get<std::string>().empty()) {
      Fail(path + "/camera", "expected the text of a binding name or object path");
      return false;
    }
    track.camera = json["camera"].get<std::string>();
    if (!ReadSeconds(json, path, "start", 0, track.start)) return false;
    if (!ReadSeconds(json, path, "end", duration, track.end)) return false;
    if (track.end <= track.start) {
      Fail(path + "/end", "must be after start (" + FormatNumber(track.start) + ")");
      return false;
    }
    // The player clamps its time to the duration, so a track ending later would not reach its end:
    // with a duration of 5, an end of 6 never comes.
    if (track.end > duration) {
      Fail(path + "/end", "must not be past the duration (" + FormatNumber(duration) + ")");
      return false;
    }
    // When left out, the field keeps the track's default, Revert.
    if (json.contains("after") && !ReadAfter(json["after"], path + "/after", track.after)) return false;
    if (json.contains("priority")) {
      const Json& priority = json["priority"];
      // Unsigned values are compared as unsigned so that large ones cannot wrap:
      // 18446744073709551615 read as a signed 64-bit number would be -1 and seem to fit. A number
      // written with a fraction, even 3.0, does not count as an integer and is refused.
      const bool fits = priority.is_number_integer() &&
                        (priority.is_number_unsigned() ? priority.get<std::uint64_t>() <= INT32_MAX
                                                       : priority.get<std::int64_t>() >= INT32_MIN &&
                                                             priority.get<std::int64_t>() <= INT32_MAX);
      if (!fits) {
        Fail(path + "/priority", "expected an integer");
        return false;
      }
      track.priority = priority.get<int>();
    }
    // Key times count from the track's start, so a track over [2, 5) takes keys from 0 to 3.
    if (json.contains("fieldOfView") &&
        !ReadKeys(json["fieldOfView"], path + "/fieldOfView", track.Length(), track.fieldOfView)) {
      return false;
    }
    if (json.contains("followOffset") &&
        !ReadKeys(json["followOffset"], path + "/followOffset", track.Length(), track.followOffset)) {
      return false;
    }
    return true;
  }

  // The match is exact, case included: "Revert" fails where "revert" passes.
  bool ReadAfter(const Json& json, const std::string& path, TrackEnd& out) {
    const std::string text = json.is_string() ? json.get<std::string>() : "";
    if (text == "revert")
      out = TrackEnd::Revert;
    else if (text == "inactive")
      out = TrackEnd::Inactive;
    else if (text == "active")
      out = TrackEnd::Active;
    else {
      Fail(path, "expected \"revert\", \"inactive\" or \"active\"");
      return false;
    }
    return true;
  }

  bool ReadValue(const Json& json, const std::string& path, float& out) {
    // Both ends are excluded, as 0 and 180 degrees give no usable perspective projection.
    if (!json.is_number() || json.get<double>() <= 0 || json.get<double>() >= 180) {
      Fail(path, "expected a field of view in degrees, in (0, 180)");
      return false;
    }
    out = json.get<float>();
    return true;
  }

  bool ReadValue(const Json& json, const std::string& path, Vec3& out) {
    if (!json.is_array() || json.size() != 3 || !json[0].is_number() || !json[1].is_number() ||
        !json[2].is_number()) {
      Fail(path, "expected an array of 3 numbers");
      return false;
    }
    out = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
    return true;
  }

  template <typename T>
  bool ReadKeys(const Json& json, const std::string& path, float length, std::vector<Keyframe<T>>& keys) {
    // An empty array is refused because EvaluateKeys needs at least one key; a track goes unkeyed
    // by leaving the field out.
    if (!json.is_array() || json.empty()) {
      Fail(path, "expected a non-empty array of keys");
      return false;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
      const std::string keyPath = path + "/" + std::to_string(i);
      const Json& key = json[i];
      if (!key.is_object()) {
        Fail(keyPath, "expected an object with a time and a value");
        return false;
      }
      if (!OnlyFields(key, keyPath, {"time", "value"})) return false;
      if (!key.contains("time") || !key["time"].is_number()) {
        Fail(keyPath + "/time", "expected a number of seconds from the track's start");
        return false;
      }
      Keyframe<T> frame;
      frame.time = key["time"].get<float>();
      // The length is a difference of two floats; a key put exactly at the end must still fit.
      if (frame.time < 0 || frame.time > length + 1e-4f) {
        Fail(keyPath + "/time", "must lie within the track, 0 to " + FormatNumber(length) + " seconds");
        return false;
      }
      // Equal times are allowed and make a step: keys of 60 at 0, 60 at 1 and 40 at 1 hold 60
      // until second 1 and give 40 from then on.
      if (!keys.empty() && frame.time < keys.back().time) {
        Fail(keyPath + "/time", "keys must be in time order");
        return false;
      }
      if (!key.contains("value")) {
        Fail(keyPath + "/value", "required field is missing");
        return false;
      }
      if (!ReadValue(key["value"], keyPath + "/value", frame.value)) return false;
      keys.push_back(frame);
    }
    return true;
  }

  // Two tracks on one camera at once would each restore the other's activation and priority.
  bool CheckOverlaps(const CutsceneAsset& asset) {
    // Each pair is compared once, by the camera text as written. Ranges are half open, so [0, 2)
    // and [2, 4) pass because 2 < 2 is false, while [0, 3) and [2, 4) are refused because 2 < 3
    // and 0 < 4 both hold.
    for (std::size_t j = 0; j < asset.tracks.size(); ++j) {
      const CutsceneTrack& later = asset.tracks[j];
      for (std::size_t i = 0; i < j; ++i) {
        const CutsceneTrack& earlier = asset.tracks[i];
        if (earlier.camera != later.camera) continue;
        if (later.start < earlier.end && earlier.start < later.end) {
          Fail("/tracks/" + std::to_string(j),
               "overlaps track " + std::to_string(i) + " on the same camera \"" + later.camera + "\"");
          return false;
        }
      }
    }
    return true;
  }

  // Only a view: the caller's text must outlive Read, while the asset takes its own copy.
  std::string_view origin;
  // Set by Fail before a helper returns false, which is what makes reading *error valid in Read.
  std::optional<Error> error;
};

}  // namespace

Result<CutsceneAsset> ReadCutsceneJson(const Json& json, std::string_view origin) {
  return CutsceneParser(origin).Read(json);
}

Result<CutsceneAsset> ReadCutscene(std::string_view text, std::string_view origin) {
  Result<Json> parsed = ParseJson(text, origin);
  SA_RETURN_IF_ERROR(parsed, "cutscene: ");
  return ReadCutsceneJson(parsed.Value(), origin);
}

// The path doubles as the origin, so it heads the reader's messages and is kept in the asset.
Result<CutsceneAsset> LoadCutsceneFile(const std::string& path) {
  Result<Json> parsed = LoadJsonFile(path);
  SA_RETURN_IF_ERROR(parsed, "cutscene: ");
  return ReadCutsceneJson(parsed.Value(), path);
}

}  // namespace sa
