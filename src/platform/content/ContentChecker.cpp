#include "platform/content/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace sa {
namespace {

// The resource a problem line is about: "content: prefabs/Crate.json: …" names "prefabs/Crate";
// empty when the line does not start that way.
std::string ResourceOfLine(const std::string& line) {
  constexpr std::string_view prefix = "content: ";
  if (!line.starts_with(prefix)) return {};
  const std::size_t end = line.find(".json: ", prefix.size());
  return end == std::string::npos ? std::string{} : line.substr(prefix.size(), end - prefix.size());
}

}  // namespace

void ContentChecker::AddFolderCheck(std::string folder, FileCheck check) {
  folderChecks.emplace_back(std::move(folder), std::move(check));
}

void ContentChecker::AddContentCheck(ContentCheck check) { contentChecks.push_back(std::move(check)); }

std::vector<std::string> ContentChecker::CheckAll() {
  namespace fs = std::filesystem;
  std::vector<std::string> resources;
  std::vector<std::string> problems;
  std::error_code error;
  const fs::path root(templates.ContentDir());
  if (!fs::is_directory(root, error)) return {"content: " + root.string() + ": no such content folder"};
  // Every call takes an error code: a symlink loop or an unreadable folder is a line, not an abort.
  // Symlinked folders are not followed, so a loop cannot make the walk endless.
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().extension() != ".json") continue;
    std::string relative = it->path().lexically_relative(root).replace_extension().generic_string();
    std::error_code statusError;
    const fs::file_status status = fs::status(it->path(), statusError);
    if (statusError) {
      problems.push_back("content: " + relative + ".json: cannot be read (" + statusError.message() + ")");
      continue;
    }
    if (fs::is_directory(status)) continue;  // a folder named like a file is no file to check
    if (!fs::is_regular_file(status)) {
      problems.push_back("content: " + relative + ".json: is not a regular file");
      continue;
    }
    resources.push_back(std::move(relative));
  }
  if (error)
    problems.push_back("content: " + root.string() + ": cannot list the folder (" + error.message() + ")");
  std::sort(resources.begin(), resources.end());
  // A broken prefab shows up in every file that uses it; it is reported once, with how many use it.
  std::vector<std::string> order;
  std::map<std::string, std::set<std::string>> usersByLine;
  for (const std::string& resource : resources) {
    const auto special = std::find_if(folderChecks.begin(), folderChecks.end(), [&](const auto& entry) {
      return resource.starts_with(entry.first + "/");
    });
    std::vector<std::string> found =
        special != folderChecks.end() ? special->second(resource) : templates.Validate(resource);
    for (std::string& line : found) {
      auto [entry, added] = usersByLine.try_emplace(line);
      if (added) order.push_back(line);
      const std::string subject = ResourceOfLine(line);
      if (!subject.empty() && subject != resource) entry->second.insert(resource);
    }
  }
  for (const std::string& line : order) {
    const std::size_t users = usersByLine[line].size();
    if (users == 0)
      problems.push_back(line);
    else
      problems.push_back(line + " (used by " + std::to_string(users) + (users == 1 ? " file)" : " files)"));
  }
  for (const ContentCheck& check : contentChecks) {
    std::vector<std::string> found = check(templates);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace sa
