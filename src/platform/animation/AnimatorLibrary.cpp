/*
 * Loads controllers and clip files from JSON under the content folder and caches each by resource
 * path. `LoadController` takes the "clips" field out of the JSON, gets each named file through
 * `LoadClips`, merges the clips into one library and builds the controller against it. Only
 * successful loads are cached, so a failed path is read again on the next request. Errors carry a
 * "content: " prefix and name files by resource path.
 */
#include "platform/animation/AnimatorLibrary.h"

#include <utility>
#include <vector>

#include "platform/animation/JsonReader.h"
#include "platform/base/Json.h"

namespace sa {
namespace {

constexpr std::string_view ClipsKey = "clips";

// The clip files a controller names, with the JSON path of each for messages.
bool ReadClipPaths(animation::JsonReader& reader, const Json& node,
                   std::vector<std::pair<std::string, std::string>>& out) {
  const std::string path = "/clips";
  if (node.is_string()) {
    out.emplace_back(node.get<std::string>(), path);
    return true;
  }
  if (!node.is_array() || node.empty()) {
    return reader.Fail(path, "expected a clip file's resource path or a non-empty list of them");
  }
  // On a bad element `out` keeps the entries read before it; the caller returns at once and does
  // not use them.
  for (std::size_t i = 0; i < node.size(); ++i) {
    const std::string elementPath = animation::JsonReader::Child(path, i);
    if (!node[i].is_string()) return reader.Fail(elementPath, "expected a clip file's resource path");
    out.emplace_back(node[i].get<std::string>(), elementPath);
  }
  return true;
}

// Messages of the JSON layer start with the full file path; content messages name the file by
// its resource path, as designers know it.
std::string WithoutFolder(const std::string& message, const std::string& file, const std::string& origin) {
  // With file "data/animators/Agent.json" and origin "animators/Agent.json",
  // "data/animators/Agent.json: bad" becomes "animators/Agent.json: bad". A message that starts
  // otherwise is returned unchanged.
  return message.starts_with(file) ? origin + message.substr(file.size()) : message;
}

}  // namespace

AnimatorLibrary::AnimatorLibrary(std::string contentDir, const StateBehaviourRegistry& behaviours)
    : contentDir(std::move(contentDir)), behaviours(behaviours) {}

Result<std::string> AnimatorLibrary::FilePath(std::string_view resourcePath) const {
  // Resource paths are designer names, never outside input, but a stray ".." would still read
  // beyond the content folder: refuse it.
  if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos ||
      resourcePath.starts_with('/')) {
    // The ".." test looks for the two characters anywhere, so a name such as "walk..old" is
    // refused too.
    return Error{"content: \"" + std::string(resourcePath) +
                 "\": resource paths stay inside the content folder"};
  }
  // Content folder "data" and path "animators/Agent" give "data/animators/Agent.json"; callers
  // leave the extension out.
  return contentDir + "/" + std::string(resourcePath) + ".json";
}

Result<std::shared_ptr<const AnimationClipLibrary>> AnimatorLibrary::LoadClips(
    std::string_view resourcePath) {
  if (auto found = clipCache.find(resourcePath); found != clipCache.end()) return found->second;
  Result<std::string> file = FilePath(resourcePath);
  SA_RETURN_IF_ERROR(file);
  const std::string origin = std::string(resourcePath) + ".json";
  Result<Json> parsed = LoadJsonFile(file.Value());
  if (!parsed) return Error{"content: " + WithoutFolder(parsed.GetError().message, file.Value(), origin)};
  Result<AnimationClipLibrary> clips = AnimationClipLibrary::FromJson(parsed.Value(), origin);
  SA_RETURN_IF_ERROR(clips, "content: ");
  auto shared = std::make_shared<const AnimationClipLibrary>(std::move(clips).Value());
  // The cache and the caller hold the same library, so controllers that name one clip file share
  // its clips.
  clipCache.emplace(std::string(resourcePath), shared);
  return shared;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorLibrary::LoadController(
    std::string_view resourcePath) {
  if (auto found = controllerCache.find(resourcePath); found != controllerCache.end()) return found->second;
  Result<std::string> file = FilePath(resourcePath);
  SA_RETURN_IF_ERROR(file);
  const std::string origin = std::string(resourcePath) + ".json";
  Result<Json> parsed = LoadJsonFile(file.Value());
  if (!parsed) return Error{"content: " + WithoutFolder(parsed.GetError().message, file.Value(), origin)};

  Json json = std::move(parsed).Value();
  animation::JsonReader reader(origin);
  if (!reader.ExpectObject(json, "")) return Error{"content: " + reader.TakeError().message};
  std::vector<std::pair<std::string, std::string>> clipFiles;
  if (const auto it = json.find(ClipsKey); it != json.end()) {
    if (!ReadClipPaths(reader, *it, clipFiles)) return Error{"content: " + reader.TakeError().message};
    // The controller format has no "clips" field and treats unknown fields as errors, so it must
    // go before `FromJson`. `clipFiles` holds copies of the strings and stays valid after the
    // erase.
    json.erase(it);
  }

  // The states see one library: every listed file's clips, each name from exactly one file.
  AnimationClipLibrary merged;
  // Clip name to the resource path of the file that supplied it, for the duplicate message.
  // Listing a file with clips twice fails as well, because its names are already taken on the
  // second pass.
  std::map<std::string, std::string, std::less<>> clipOrigin;
  for (const auto& [clipPath, jsonPath] : clipFiles) {
    Result<std::shared_ptr<const AnimationClipLibrary>> clips = LoadClips(clipPath);
    if (!clips) {
      std::string_view problem = clips.GetError().message;
      // Errors from `LoadClips` may already start with the nine characters "content: "; dropping
      // them keeps the prefix from appearing twice when it is added below.
      if (problem.starts_with("content: ")) problem.remove_prefix(9);
      reader.Fail(jsonPath, problem);
      return Error{"content: " + reader.TakeError().message};
    }
    for (const std::shared_ptr<const AnimationClip>& clip : clips.Value()->Clips()) {
      if (auto taken = clipOrigin.find(clip->Name()); taken != clipOrigin.end()) {
        reader.Fail(jsonPath, "clip '" + clip->Name() + "' is also in " + taken->second);
        return Error{"content: " + reader.TakeError().message};
      }
      clipOrigin.emplace(clip->Name(), clipPath);
      merged.Add(clip);
    }
  }

  // `merged` lasts only for this call; states hold their clips by shared pointer, so the clips
  // outlive it.
  Result<std::shared_ptr<const AnimatorController>> controller =
      AnimatorController::FromJson(json, origin, merged, behaviours);
  SA_RETURN_IF_ERROR(controller, "content: ");
  controllerCache.emplace(std::string(resourcePath), controller.Value());
  return controller;
}

}  // namespace sa
