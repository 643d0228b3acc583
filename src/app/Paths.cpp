/*
 * Works out the data, state and content folders from overrides, environment variables and
 * fallbacks, in that order. Resolving only reads the environment and the disk; creating the
 * folders is a separate step.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace sa::app {
namespace {

namespace fs = std::filesystem;

std::string XdgFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // A relative value is ignored, as the XDG convention asks. With HOME at /home/me, the data
  // folder becomes /home/me/.local/share/silent-arc.
  if (value && *value && fs::path(value).is_absolute()) return (fs::path(value) / "silent-arc").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / fallback / "silent-arc").string();
}

std::string FindContent(const char* argv0) {
  std::error_code error;
  fs::path at = fs::canonical("/proc/self/exe", error);
  if (error) at = fs::absolute(argv0 ? argv0 : ".", error);
  // Climbs from the program's folder: for /opt/game/bin/app it tries /opt/game/bin, then
  // /opt/game, and so on. The root is its own parent, so the break below ends the loop.
  for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
    if (fs::is_directory(at / "content" / "scenes", error)) return (at / "content").string();
    if (at == at.root_path()) break;
  }
  return "content";
}

}  // namespace

Result<Paths> ResolvePaths(const std::string& dataOverride, const std::string& contentOverride,
                           const char* argv0) {
  Paths paths;
  if (!dataOverride.empty()) {
    paths.dataDir = dataOverride;
    paths.stateDir = dataOverride;
  } else {
    paths.dataDir = XdgFolder("XDG_DATA_HOME", ".local/share");
    paths.stateDir = XdgFolder("XDG_STATE_HOME", ".local/state");
  }
  if (!contentOverride.empty())
    paths.contentDir = contentOverride;
  else if (const char* env = std::getenv("SA_CONTENT_DIR"); env && *env)
    paths.contentDir = env;
  else
    paths.contentDir = FindContent(argv0);

  return paths;
}

Result<void> CreateDataFolders(const Paths& paths) {
  // With an override both entries are the same folder; creating one that exists is not an error.
  for (const std::string& dir : {paths.dataDir, paths.stateDir}) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error)
      return Error{"app: cannot create " + dir + ": " + error.message() + " (choose another --data-dir)"};
  }
  return Ok();
}

}  // namespace sa::app
