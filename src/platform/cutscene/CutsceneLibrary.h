#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/cutscene/CutsceneAsset.h"

namespace sa {

class GameObject;

/// The cut-scene files of the content folder, by resource path without the extension
/// ("cutscenes/Victory" is `content/cutscenes/Victory.json`), each read once and kept.
class CutsceneLibrary {
 public:
  /// `contentDir` is the folder holding the content.
  explicit CutsceneLibrary(std::string contentDir) : contentDir(std::move(contentDir)) {}

  /// The cut-scene at `resourcePath`, or why it cannot be read. The asset lives as long as the
  /// library.
  Result<const CutsceneAsset*> Load(std::string_view resourcePath);
  /// Gives every cut-scene player under `root` (itself and inactive ones included) whose
  /// `cutscene` field is set the asset it names. Players whose file cannot be read are left
  /// as they were; the error names each of them, one line per problem.
  Result<void> Prepare(GameObject& root);
  /// Every problem of one cut-scene file, one line each (empty when sound); for the content
  /// check of the cut-scene folder.
  std::vector<std::string> Check(std::string_view resourcePath);

 private:
  std::string contentDir;
  std::map<std::string, CutsceneAsset, std::less<>> cache;
};

}  // namespace sa
