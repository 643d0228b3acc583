#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameBehaviours.h"
#include "app/GameComponents.h"
#include "art/Icons.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace sa::bench {

/// The game as the app builds it (content, behaviours, animators, an engine with the start
/// scene loaded), without a renderer or a sound device. Content comes from $SA_SOURCE_DIR (by
/// default the source tree the program was built from). A case checks `loaded` before it plays.
struct HeadlessGame {
  std::string contentDir;
  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  std::unique_ptr<Engine> engine;
  Result<void> loaded = Ok();

  HeadlessGame() {
    log::SetEcho(false);
    const char* source = std::getenv("SA_SOURCE_DIR");
    contentDir = std::string(source ? source : ".") + "/content";
    RegisterGameComponents(registry);
    templates = std::make_unique<TemplateLibrary>(contentDir, registry);
    RegisterGameBehaviours(behaviours);
    animators = std::make_unique<AnimatorLibrary>(contentDir, behaviours);
    engine = std::make_unique<Engine>();
    engine->SetTemplates(*templates);
    art::RegisterIcons(engine->Ui().Icons());
    engine->Animation().SetLibrary(animators.get());
    loaded = engine->Scenes().LoadScene("Splash");
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  ~HeadlessGame() {
    engine->GetWorld().DestroyAll();
    engine->Animation().SetLibrary(nullptr);
  }
};

}  // namespace sa::bench
