#pragma once
#include <memory>
#include <string>

#include "platform/content/FieldList.h"
#include "platform/engine/SceneManager.h"

/// Loads the game scene in the background behind the splash and lets it take over when the
/// splash has finished. Sits on the start-up scene's object "SceneTransfer".
class AsyncSceneTransfer : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "AsyncSceneTransfer";
  std::string sceneName;                          ///< the scene being loaded
  std::shared_ptr<sa::SceneLoadOperation> async;  ///< the pending background load

  static void DescribeFields(sa::FieldList<AsyncSceneTransfer>&) {}
  void Start() override { ChagneScene(); }
  /// Starts loading "CarGame" in the background with activation held back.
  void ChagneScene();
  /// Lets the loaded scene take over.
  void Transfer();
};
