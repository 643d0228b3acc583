/*
 * Reads cut-scene files on demand, keeps the parsed assets by resource path, and hands them to the
 * players in an object tree. Prepare and Check both go through Load, so they share its cache and
 * its error messages. Each player gets its own copy of the asset and does not depend on the cache
 * afterwards.
 */
#include "platform/cutscene/CutsceneLibrary.h"

#include "platform/base/Json.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/cutscene/CutsceneReader.h"
#include "platform/scene/GameObject.h"

namespace sa {

Result<const CutsceneAsset*> CutsceneLibrary::Load(std::string_view resourcePath) {
  if (auto found = cache.find(resourcePath); found != cache.end()) return &found->second;
  const std::string origin = std::string(resourcePath) + ".json";
  Result<Json> parsed = LoadJsonFile(contentDir + "/" + origin);
  SA_RETURN_IF_ERROR(parsed, "cutscene: ");
  Result<CutsceneAsset> read = ReadCutsceneJson(parsed.Value(), origin);
  SA_RETURN_IF_ERROR(read);
  // Failures are not kept, so a file fixed while the game runs is picked up on the next load.
  auto [at, inserted] = cache.emplace(std::string(resourcePath), std::move(read).Value());
  (void)inserted;
  // Map nodes do not move when others are added, so pointers handed out earlier stay valid.
  return &at->second;
}

Result<void> CutsceneLibrary::Prepare(GameObject& root) {
  std::vector<CutscenePlayer*> players;
  root.GetComponentsInChildren<CutscenePlayer>(players, /*includeInactive=*/true);
  std::string problems;
  for (CutscenePlayer* player : players) {
    if (player->ResourcePath().empty()) continue;
    Result<const CutsceneAsset*> asset = Load(player->ResourcePath());
    if (!asset) {
      if (!problems.empty()) problems += "\n";
      problems += asset.GetError().message + " (CutscenePlayer on " + player->GetGameObject().Path() + ")";
      continue;
    }
    player->SetAsset(*asset.Value());
  }
  if (!problems.empty()) return Error{problems};
  return Ok();
}

// The reader stops at its first problem, so the list holds at most one entry; a path already
// cached gives an empty list without reading the file again.
std::vector<std::string> CutsceneLibrary::Check(std::string_view resourcePath) {
  Result<const CutsceneAsset*> asset = Load(resourcePath);
  if (asset) return {};
  return {asset.GetError().message};
}

}  // namespace sa
