// A headless run sends the null renderer nothing to draw; everything the game and a player can
// read must still come out as in a rendered run. The same game, seed and autoplayer are played
// both ways, frame for frame, and compared: the log lines (the game's events) and, after every
// frame, a fingerprint of the world, its effects and trails and the interface's layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentSetup.h"
#include "app/GameBehaviours.h"
#include "app/OffscreenGame.h"
#include "app/WindowedRunner.h"
#include "art/Icons.h"
#include "art/SynthesizedClips.h"
#include "bot/Autoplayer.h"
#include "core/GameController.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CreateAudioDevice.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/components/ParticleEffect.h"
#include "platform/render/components/TrailRenderer.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sa::app::test {
namespace {

// Ten seconds of play from the first frame: the splash, the title, stage 1's tutorial card and
// its shots, the victory and the cleared panel.
constexpr int Frames = 900;
constexpr std::uint64_t Seed = 7;

std::string ContentDir() {
  const char* source = std::getenv("SA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

/// The game as `OffscreenGame` builds it, with the null renderer in place of the window and the
/// GL renderer, as a headless run has it.
struct HeadlessGame {
  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<render::NullRenderer> renderer;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<AudioSystem> audio;

  Result<void> Create() {
    RegisterComponents(registry);
    templates = std::make_unique<TemplateLibrary>(ContentDir(), registry);
    RegisterGameBehaviours(behaviours);
    animators = std::make_unique<AnimatorLibrary>(ContentDir(), behaviours);
    engine = std::make_unique<Engine>(EngineDef{.seed = Seed});
    engine->SetTemplates(*templates);
    art::RegisterIcons(engine->Ui().Icons());
    engine->SetSettings(SqliteSettingsStore::OpenInMemory());
    engine->Animation().SetLibrary(animators.get());
    auto created = render::NullRenderer::Create();
    if (!created) return created.GetError();
    renderer = std::move(created).Value();
    renderSystem = std::make_unique<RenderSystem>(*engine, *renderer);
    auto clips = std::make_unique<ClipLibrary>();
    art::RegisterSynthesizedClips(*clips);
    auto device = CreateAudioDevice(*clips, AudioDevicePreference::Headless);
    audio = std::make_unique<AudioSystem>(engine->GetWorld(), std::move(clips), std::move(device));
    engine->AddSystem(*audio);
    return engine->Scenes().LoadScene("Splash");
  }
  ~HeadlessGame() {
    if (!engine) return;
    engine->GetWorld().DestroyAll();
    engine->Animation().SetLibrary(nullptr);
    if (audio) engine->RemoveSystem(*audio);
    audio.reset();
    renderSystem.reset();
  }
};

class Fingerprint {
 public:
  template <typename T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  }
  void Add(const std::string& text) {
    for (char c : text) Add(c);
    Add('\0');
  }
  std::uint64_t Value() const { return hash; }

 private:
  std::uint64_t hash = 1469598103934665603ull;
};

void AddObject(const GameObject& object, Fingerprint& print) {
  print.Add(object.Name());
  print.Add(object.ActiveSelf());
  if (!object.ActiveSelf()) return;
  print.Add(object.GetTransform().Position());
  print.Add(object.GetTransform().Rotation());
  for (const auto& component : object.Components()) {
    if (const auto* effect = dynamic_cast<const render::ParticleEffect*>(component.get())) {
      print.Add(effect->Particles().size());
      for (const render::Particle& particle : effect->Particles()) print.Add(particle.position);
    } else if (const auto* trail = dynamic_cast<const render::TrailRenderer*>(component.get())) {
      print.Add(trail->PointCount());
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) AddObject(object.Child(i), print);
}

/// What the game and a player could read after a frame: the clocks, the game's state, every
/// object's world pose, every effect's particles and trail's points, and where the interface
/// laid each element out.
std::uint64_t FrameFingerprint(Engine& engine) {
  Fingerprint print;
  print.Add(engine.GetTime().FrameCount());
  print.Add(engine.GetTime().GameTime());
  print.Add(engine.GetTime().TimeScale());
  if (const GameController* game = GameController::Instance()) print.Add(static_cast<int>(game->state));
  World& world = engine.GetWorld();
  for (std::size_t i = 0; i < world.RootCount(); ++i) AddObject(world.Root(i), print);
  for (const UiRect* rect : engine.Ui().DrawList()) {
    print.Add(rect->IsOnScreen());
    print.Add(rect->EffectiveAlpha());
    print.Add(rect->ScreenBounds());
  }
  return print.Value();
}

struct Played {
  std::vector<std::uint64_t> frames;
  std::vector<std::string> events;
  int playFrames = 0;  ///< frames the game spent in play (`Game`), to show the run got there
};

template <typename Step>
Played Play(Engine& engine, Step&& step) {
  Played run;
  bot::Autoplayer player(engine);
  log::Capture lines;
  for (int frame = 0; frame < Frames; ++frame) {
    step();
    run.frames.push_back(FrameFingerprint(engine));
    const GameController* game = GameController::Instance();
    if (game && game->state == PlayerState::Game) ++run.playFrames;
  }
  run.events = lines.Lines();
  return run;
}

TEST(HeadlessMatchesRendered, TheSameSeedPlaysTheSameEventsAndFramesWithoutDrawingAnything) {
  log::SetEcho(false);
  Played rendered;
  {
    auto created =
        OffscreenGame::Create({.contentDir = ContentDir(), .seed = Seed, .width = 270, .height = 585});
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    OffscreenGame& game = *created.Value();
    rendered = Play(game.GetEngine(), [&] { game.Runner().RunFrame(); });
    EXPECT_GT(game.GetRenderer().LastFrameStats().meshes, 0) << "the rendered run drew its world";
  }
  Played headless;
  {
    HeadlessGame game;
    Result<void> created = game.Create();
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    headless = Play(*game.engine, [&] { game.engine->Tick(1.0 / 60.0); });
    const render::FrameStats& stats = game.renderer->LastFrameStats();
    EXPECT_EQ(stats.meshes + stats.lines + stats.particles + stats.texts + stats.roundedRects, 0)
        << "the null renderer was sent something to draw";
    EXPECT_EQ(game.renderSystem->LastCounts().meshes, 0);
  }
  EXPECT_GT(rendered.playFrames, 60) << "the run never got into play";
  EXPECT_EQ(headless.events, rendered.events);
  ASSERT_EQ(headless.frames.size(), rendered.frames.size());
  for (std::size_t frame = 0; frame < rendered.frames.size(); ++frame) {
    ASSERT_EQ(headless.frames[frame], rendered.frames[frame]) << "the runs part at frame " << frame;
  }
}

}  // namespace
}  // namespace sa::app::test
