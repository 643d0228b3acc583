#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/content/TemplateLibrary.h"

namespace sa {

/// Validates every content file: templates and scenes through the template library, other
/// kinds (animator controllers, cut-scenes, catalogues) through checkers their modules add
/// for their folders.
class ContentChecker {
 public:
  /// Checks one file's text; returns one line per problem. `resourcePath` has no extension.
  using FileCheck = std::function<std::vector<std::string>(const std::string& resourcePath)>;

  explicit ContentChecker(TemplateLibrary& templates) : templates(templates) {}

  /// Files under `folder` ("animators") are checked by `check` instead of as templates.
  void AddFolderCheck(std::string folder, FileCheck check);
  /// Every problem in every `.json` file under the content folder, sorted by file.
  std::vector<std::string> CheckAll();

 private:
  TemplateLibrary& templates;
  std::vector<std::pair<std::string, FileCheck>> folderChecks;
};

}  // namespace sa
