#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameBehaviours.h"
#include "app/GameComponents.h"
#include "art/Icons.h"
#include "art/SynthesizedClips.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CreateAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"

namespace sa::bench {

/// The game as `silent-arc --headless` builds it: content, behaviours, animators, an engine with
/// the start scene loaded, the null renderer under the render system (the same scene, nothing
/// drawn) and the audio system on the silent device. Content comes from $SA_SOURCE_DIR (by
/// default the source tree the program was built from). A case checks `loaded` before it plays;
/// the start scene has not run a frame yet, so a case may still set the stored progress.
struct HeadlessGame {
  std::string contentDir;
  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<render::NullRenderer> renderer;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<AudioSystem> audio;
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
    // The order the app adds them in: the render system first, then the audio system.
    auto created = render::NullRenderer::Create();
    if (!created) {
      loaded = Error{"bench: the null renderer needs the interface's fonts: " + created.GetError().message};
      return;
    }
    renderer = std::move(created).Value();
    renderSystem = std::make_unique<RenderSystem>(*engine, *renderer);
    auto clips = std::make_unique<ClipLibrary>();
    art::RegisterSynthesizedClips(*clips);
    auto device = CreateAudioDevice(*clips, AudioDevicePreference::Headless);
    audio = std::make_unique<AudioSystem>(engine->GetWorld(), std::move(clips), std::move(device));
    engine->AddSystem(*audio);
    loaded = engine->Scenes().LoadScene("Splash");
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  ~HeadlessGame() {
    engine->GetWorld().DestroyAll();
    engine->Animation().SetLibrary(nullptr);
    if (audio) engine->RemoveSystem(*audio);
    audio.reset();
    renderSystem.reset();
  }
};

}  // namespace sa::bench
