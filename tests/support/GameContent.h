#pragma once
#include <memory>
#include <string>

#include "app/GameBehaviours.h"
#include "app/GameComponents.h"
#include "art/Icons.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "support/SourceTree.h"

namespace sa::test {

/// The game's own content folder with every component, state behaviour and animator the app
/// registers, so a test engine builds the real scenes exactly as the game does.
struct GameContent {
  GameContent() {
    const std::string contentDir = GameContentDir();
    RegisterGameComponents(registry);
    templates = std::make_unique<TemplateLibrary>(contentDir, registry);
    RegisterGameBehaviours(behaviours);
    animators = std::make_unique<AnimatorLibrary>(contentDir, behaviours);
  }

  /// Lets `engine` build from this content, with the game's icons; `Detach` before the content goes.
  void AttachTo(Engine& engine) {
    engine.SetTemplates(*templates);
    art::RegisterIcons(engine.Ui().Icons());
    engine.Animation().SetLibrary(animators.get());
  }
  static void Detach(Engine& engine) { engine.Animation().SetLibrary(nullptr); }

  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
};

}  // namespace sa::test
