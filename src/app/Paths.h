#pragma once
#include <string>

#include "platform/base/Result.h"

namespace sa::app {

/// Where the player's data and the game's content live.
struct Paths {
  std::string dataDir;     ///< progress and settings
  std::string stateDir;    ///< logs and the local analytics journal
  std::string contentDir;  ///< the game's content folder
};

/// Resolves the folders: `--data-dir` overrides both XDG folders; otherwise
/// `$XDG_DATA_HOME/silent-arc` and `$XDG_STATE_HOME/silent-arc` (defaults under ~/.local).
/// Content comes from `contentOverride`, else `$SA_CONTENT_DIR`, else the nearest `content/`
/// folder above the executable. Creates nothing: `--check-content` needs no data folder.
Result<Paths> ResolvePaths(const std::string& dataOverride, const std::string& contentOverride,
                           const char* argv0);

/// Creates the data and state folders of `paths` (and their parents) when missing.
Result<void> CreateDataFolders(const Paths& paths);

}  // namespace sa::app
