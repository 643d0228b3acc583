/*
 * Walks the content folder for .json files and gathers the problems found in each. A file goes to
 * the check added for its folder, or to templates.Validate when there is none. The names are
 * collected and sorted first, so the order of the problems does not depend on how the file system
 * lists files.
 */
#include "platform/content/ContentChecker.h"

#include <algorithm>
#include <filesystem>

namespace sa {

void ContentChecker::AddFolderCheck(std::string folder, FileCheck check) {
  folderChecks.emplace_back(std::move(folder), std::move(check));
}

std::vector<std::string> ContentChecker::CheckAll() {
  namespace fs = std::filesystem;
  std::vector<std::string> resources;
  std::error_code error;
  const fs::path root(templates.ContentDir());
  if (!fs::is_directory(root, error)) return {"content: " + root.string() + ": no such content folder"};
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    // A file ui/menu.json under root becomes "ui/menu", with forward slashes on each platform, as
    // the prefix match below needs.
    std::string relative = fs::relative(it->path(), root).replace_extension().generic_string();
    resources.push_back(std::move(relative));
  }
  std::sort(resources.begin(), resources.end());
  std::vector<std::string> problems;
  for (const std::string& resource : resources) {
    // The first matching folder added wins; the slash keeps "ui" from matching "ui2/menu".
    const auto special = std::find_if(folderChecks.begin(), folderChecks.end(), [&](const auto& entry) {
      return resource.starts_with(entry.first + "/");
    });
    std::vector<std::string> found =
        special != folderChecks.end() ? special->second(resource) : templates.Validate(resource);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace sa
