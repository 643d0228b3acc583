/*
 * Assembles a complete game around an offscreen window and takes it apart again. Create works from
 * the bottom up: registries, then the libraries that read them, then the engine, window, renderer,
 * audio and runner, and only then the first scene, which needs all of them. The destructor follows
 * its own explicit order, because the parts hold references to one another.
 */
#include "app/OffscreenGame.h"

#include "app/ContentSetup.h"
#include "app/GameBehaviours.h"
#include "app/WindowedRunner.h"
#include "art/Icons.h"
#include "art/SynthesizedClips.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CreateAudioDevice.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa::app {

Result<std::unique_ptr<OffscreenGame>> OffscreenGame::Create(const OffscreenGameDef& def) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<OffscreenGame> game(new OffscreenGame());
  RegisterComponents(game->registry);
  game->templates = std::make_unique<TemplateLibrary>(def.contentDir, game->registry);
  RegisterGameBehaviours(game->behaviours);
  game->animators = std::make_unique<AnimatorLibrary>(def.contentDir, game->behaviours);
  game->engine = std::make_unique<Engine>(EngineDef{.seed = def.seed});
  Engine& engine = *game->engine;
  engine.SetTemplates(*game->templates);
  art::RegisterIcons(engine.Ui().Icons());
  engine.SetSettings(def.settingsFile.empty() ? SqliteSettingsStore::OpenInMemory()
                                              : SqliteSettingsStore::OpenWithRecovery(def.settingsFile));
  engine.Animation().SetLibrary(game->animators.get());

  auto window = render::Window::Create(
      {.width = def.width, .height = def.height, .mode = render::WindowMode::Offscreen});
  // An early return here destroys a half-built game, which is why the destructor checks the engine
  // and audio before using them.
  SA_RETURN_IF_ERROR(window, "offscreen game: ");
  game->window = std::move(window).Value();
  auto renderer = render::GlRenderer::Create(*game->window);
  SA_RETURN_IF_ERROR(renderer, "offscreen game: ");
  game->renderer = std::move(renderer).Value();
  game->renderSystem = std::make_unique<RenderSystem>(engine, *game->renderer);

  auto clips = std::make_unique<ClipLibrary>();
  art::RegisterSynthesizedClips(*clips);
  auto device = CreateAudioDevice(*clips, AudioDevicePreference::Headless);
  game->audio = std::make_unique<AudioSystem>(engine.GetWorld(), std::move(clips), std::move(device));
  engine.AddSystem(*game->audio);

  // The same pacing as a screenshot run of the app, so both see the same frames.
  game->runner = std::make_unique<WindowedRunner>(engine, *game->window, *game->renderer,
                                                  WindowedRunnerDef{.fixedDelta = 1.0 / 60.0});
  SA_RETURN_IF_ERROR(engine.Scenes().LoadScene("Splash"), "offscreen game: ");
  return game;
}

OffscreenGame::~OffscreenGame() {
  // The runner goes first, as it refers to the engine, window and renderer.
  runner.reset();
  if (engine) {
    // Objects are destroyed while the audio and render systems still exist, so components can
    // reach them during their own teardown.
    engine->GetWorld().DestroyAll();
    engine->Animation().SetLibrary(nullptr);
    // The engine was given a reference to this system, so it has to let go before the system is
    // freed below.
    if (audio) engine->RemoveSystem(*audio);
  }
  audio.reset();
  renderSystem.reset();
  renderer.reset();
  window.reset();
  engine.reset();
}

}  // namespace sa::app
