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

  /// Checks what no single file shows (a list naming other files, names bound at run time);
  /// returns one line per problem.
  using ContentCheck = std::function<std::vector<std::string>(TemplateLibrary& templates)>;

  /// Files under `folder` ("animators") are checked by `check` instead of as templates.
  void AddFolderCheck(std::string folder, FileCheck check);
  /// `check` runs after every file is checked.
  void AddContentCheck(ContentCheck check);
  /// Every problem in every `.json` file under the content folder, sorted by file.
  std::vector<std::string> CheckAll();

 private:
  TemplateLibrary& templates;
  std::vector<std::pair<std::string, FileCheck>> folderChecks;
  std::vector<ContentCheck> contentChecks;
};

}  // namespace sa
