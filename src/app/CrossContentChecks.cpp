#include "app/CrossContentChecks.h"

#include <filesystem>
#include <map>

#include "camera/VirtualCameraType.h"
#include "core/ObjectPoolingManager.h"

namespace sa::app {
namespace {

// Every JSON file under `folder` of the content, as resource paths.
std::vector<std::string> ResourcesUnder(const TemplateLibrary& templates, const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> resources;
  std::error_code error;
  const fs::path root(templates.ContentDir());
  for (auto it = fs::recursive_directory_iterator(root / folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code statusError;
    if (it->path().extension() != ".json" || !fs::is_regular_file(it->path(), statusError)) continue;
    resources.push_back(it->path().lexically_relative(root).replace_extension().generic_string());
  }
  std::sort(resources.begin(), resources.end());
  return resources;
}

// Calls `visit` for every component entry of `type` in a node tree.
template <typename Visit>
void ForEachComponent(const Json& node, const std::string& type, Visit& visit) {
  if (node.is_array()) {
    for (const Json& child : node) ForEachComponent(child, type, visit);
    return;
  }
  if (!node.is_object()) return;
  auto typeName = node.find("type");
  if (typeName != node.end() && typeName->is_string() && typeName->get<std::string>() == type) visit(node);
  for (const char* key : {"objects", "children", "components"}) {
    if (auto it = node.find(key); it != node.end()) ForEachComponent(*it, type, visit);
  }
}

}  // namespace

std::vector<std::string> CheckPoolLists(TemplateLibrary& templates) {
  std::vector<std::string> problems;
  for (const std::string& scene : ResourcesUnder(templates, "scenes")) {
    Result<const Json*> loaded = templates.Load(scene);
    if (!loaded) continue;                     // reported with the file itself
    std::map<std::string, std::string> pools;  // pool name → the entry that gave it
    auto visit = [&](const Json& manager) {
      auto list = manager.find("poolingList");
      if (list == manager.end() || !list->is_array()) return;
      for (const Json& entry : *list) {
        if (!entry.is_string()) continue;  // the template check reports the field's type
        const std::string path = entry.get<std::string>();
        const std::string where =
            "content: " + scene + ".json: ObjectPoolingManager.poolingList: \"" + path + "\": ";
        if (!templates.Exists(path)) {
          problems.push_back(where + "no such template");
          continue;
        }
        Result<const Json*> pooled = templates.Load(path);
        if (!pooled) continue;  // reported with the file itself
        const Json& node = *pooled.Value();
        const std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : "";
        std::string pool;
        int count = 0;
        if (!ObjectPoolingManager::SplitPoolName(name, pool, count)) {
          problems.push_back(where + "the template's name needs a count (\"Name_10\"), not \"" + name + "\"");
          continue;
        }
        if (count < 1 || count > MaxPoolCopies) {
          problems.push_back(where + "a pool makes from 1 to " + std::to_string(MaxPoolCopies) +
                             " copies, not " + std::to_string(count));
          continue;
        }
        if (auto [it, added] = pools.try_emplace(pool, path); !added) {
          problems.push_back(where + "the pool name \"" + pool + "\" is also given by \"" + it->second +
                             "\"");
        }
      }
    };
    ForEachComponent(*loaded.Value(), "ObjectPoolingManager", visit);
  }
  return problems;
}

std::vector<std::string> CheckCutsceneCameras(TemplateLibrary& templates) {
  std::vector<std::string> problems;
  std::string known;
  for (int i = 0; i < VirtualCameraTypeCount; ++i)
    known += std::string(i ? ", " : "") + VirtualCameraTypeName(static_cast<VirtualCameraType>(i));
  for (const std::string& cutscene : ResourcesUnder(templates, "cutscenes")) {
    Result<Json> file = LoadJsonFile(templates.ContentDir() + "/" + cutscene + ".json");
    if (!file || !file.Value().is_object()) continue;  // the cut-scene check reports it
    auto tracks = file.Value().find("tracks");
    if (tracks == file.Value().end() || !tracks->is_array()) continue;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const Json& track = (*tracks)[i];
      auto camera = track.is_object() ? track.find("camera") : track.end();
      if (camera == track.end() || !camera->is_string()) continue;
      const std::string name = camera->get<std::string>();
      bool bound = false;
      for (int type = 0; type < VirtualCameraTypeCount; ++type)
        bound = bound || name == VirtualCameraTypeName(static_cast<VirtualCameraType>(type));
      if (!bound) {
        problems.push_back("cutscene: " + cutscene + ".json: tracks[" + std::to_string(i) + "].camera: \"" +
                           name + "\" is not a camera the game binds (" + known + ")");
      }
    }
  }
  return problems;
}

}  // namespace sa::app
