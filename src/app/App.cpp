#include "app/App.h"

#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/ComponentList.h"
#include "app/ContentSetup.h"
#include "app/DemoScene.h"
#include "app/GameBehaviours.h"
#include "app/Paths.h"
#include "app/ProcessSafety.h"
#include "app/ScreenCapture.h"
#include "app/Screenshot.h"
#include "app/ShutdownStack.h"
#include "app/StartupTiming.h"
#include "app/TitleWatch.h"
#include "app/Version.h"
#include "app/WindowedRunner.h"
#include "art/Icons.h"
#include "art/SynthesizedClips.h"
#include "bot/AutoplayRunner.h"
#include "bot/Autoplayer.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CreateAudioDevice.h"
#include "platform/content/ContentChecker.h"
#include "platform/device/GamepadHaptics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/RenderSystem.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa::app {
namespace {

// Frames a screenshot run renders when --frames does not say.
constexpr std::uint64_t DefaultScreenshotFrames = 60;
constexpr std::uint64_t DefaultHeadlessFrames = 600;
// The exit code of a run that wanted a window and found no display to open one on.
constexpr int NoDisplayExitCode = 3;
// Runs whose logs stay: this one and the ones before it.
constexpr int KeptRunLogs = 5;

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

int CheckContent(const Paths& paths) {
  ComponentRegistry registry;
  RegisterComponents(registry);
  TemplateLibrary templates(paths.contentDir, registry);
  ContentChecker checker(templates);
  AddContentChecks(checker, paths.contentDir);
  const std::vector<std::string> problems = checker.CheckAll();
  for (const std::string& problem : problems) std::cout << problem << "\n";
  if (problems.empty()) std::cout << "content: " << paths.contentDir << ": no problems\n";
  return problems.empty() ? 0 : 1;
}

// Needs no content and no player folders: the listing is made from the registry alone.
int ListComponents() {
  ComponentRegistry registry;
  RegisterComponents(registry);
  std::cout << ComponentListing(registry);
  return 0;
}

/// How a run shows its frames.
enum class Presentation {
  Headless,    ///< null renderer, injected clock
  Windowed,    ///< a window on the display, real time
  Screenshot,  ///< the offscreen driver, injected clock, last frame written to a file
  Timing,      ///< the offscreen driver, real time, until the title accepts input
};

/// The window and renderer of a run; empty members for a headless one.
struct Display {
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::Renderer> renderer;
};

Result<Display> OpenWindow(render::WindowMode mode) {
  Display display;
  auto window = render::Window::Create({.mode = mode});
  SA_RETURN_IF_ERROR(window);
  display.window = std::move(window).Value();
  auto renderer = render::GlRenderer::Create(*display.window);
  SA_RETURN_IF_ERROR(renderer);
  display.renderer = std::move(renderer).Value();
  log::Info("app: rendering with " + std::string(display.window->GlRendererName()) + " on '" +
            std::string(display.window->VideoDriver()) + "'");
  return display;
}

// Headless runs still go through the render system (same scene, nothing drawn) when the
// fonts for text metrics are there; without them the frame loop runs alone.
Display OpenNullDisplay() {
  Display display;
  auto renderer = render::NullRenderer::Create();
  if (!renderer) {
    log::Warning("app: " + renderer.GetError().message + "; running without the render system");
    return display;
  }
  display.renderer = std::move(renderer).Value();
  return display;
}

Presentation ChoosePresentation(const Options& options) {
  if (options.startupTimes) return Presentation::Timing;
  if (!options.screenshot.empty()) return Presentation::Screenshot;
  if (options.headless || !HasDisplay()) return Presentation::Headless;
  return Presentation::Windowed;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / program;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// One line for the terminal: why there is no window and what to run instead.
std::string NoDisplayAdvice(const std::string& why) {
  std::string line = "silent-arc: " + why +
                     ": a headless run of nothing would show nothing, so it stops; try " +
                     "--headless --autoplay --stages 1-16";
  if (OnPath("xvfb-run")) line += ", or xvfb-run ./play for a window";
  return line;
}

// The first line of a run's log: which build, when, and with which flags.
std::string RunHeader(const Options& options) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string flags;
  for (const std::string& argument : options.arguments) flags += " " + argument;
  return std::string("silent-arc ") + VersionText + " started " + when +
         "; flags:" + (flags.empty() ? " (none)" : flags);
}

// A run that plays by itself keeps its progress and settings here, never in the player's store,
// unless --data-dir names a folder for them. Removed when the run ends.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "silent-arc-scratch-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~ScratchStore() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
  const std::string& Folder() const { return folder; }

 private:
  std::string folder;
};

// Fills the world: the demo built in code, or the game starting from its splash scene.
Result<void> LoadStartScene(const Options& options, Engine& engine, render::Renderer* renderer) {
  if (options.demoRender) {
    if (!renderer) return Error{"app: --demo-render needs the fonts of the interface (fonts-dejavu-core)"};
    DemoScene::Build(engine, *renderer);
    return Ok();
  }
  return engine.Scenes().LoadScene("Splash");
}

// Everything a run starts, filled in by the start-up steps in the order they run.
struct Session {
  const Options& options;
  const char* argv0;
  Paths paths;
  // Why the data folders could not be made; the store then lives in memory.
  std::string foldersError;
  Presentation presentation = Presentation::Headless;
  std::unique_ptr<ScratchStore> scratch;
  std::string dataDir;
  std::unique_ptr<ComponentRegistry> registry;
  std::unique_ptr<TemplateLibrary> templates;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<StateBehaviourRegistry> behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  std::unique_ptr<ClipLibrary> clips;
  Display display;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<TitleWatch> title;
  std::unique_ptr<ScreenCapture> capture;
};

StepExit ResolveFolders(Session& run, ShutdownStack&) {
  Result<Paths> resolved = ResolvePaths(run.options.dataDir, run.options.contentDir, run.argv0);
  if (!resolved) {
    std::cerr << resolved.GetError().message << "\n";
    return 1;
  }
  run.paths = std::move(resolved).Value();
  if (run.options.checkContent) return CheckContent(run.paths);
  return std::nullopt;
}

StepExit OpenRunLog(Session& run, ShutdownStack& started) {
  // A folder the player named must work; the default one may sit on a read-only home, and the
  // game then still plays, keeping nothing.
  if (auto created = CreateDataFolders(run.paths); !created) {
    if (!run.options.dataDir.empty()) {
      std::cerr << created.GetError().message << "\n";
      return 1;
    }
    run.foldersError = created.GetError().message;
  }
  // From here on every way out closes the log, whether or not a file could be opened.
  started.Record(log::CloseFile);
  if (run.foldersError.empty() && !log::OpenRunFile(run.paths.stateDir + "/silent-arc.log", KeptRunLogs)) {
    log::Warning("app: cannot open the log file in " + run.paths.stateDir + "; logging to stderr only");
  }
  log::Detail(RunHeader(run.options));
  return std::nullopt;
}

StepExit ChooseHowToShow(Session& run, ShutdownStack&) {
  run.presentation = ChoosePresentation(run.options);
  if (run.presentation == Presentation::Headless && !run.options.headless) {
    const std::string why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    if (!run.options.AsksForHeadlessJob()) {
      std::cerr << NoDisplayAdvice(why) << "\n";
      log::Detail("app: " + why + "; nothing asked for a headless run; exit " +
                  std::to_string(NoDisplayExitCode));
      return NoDisplayExitCode;
    }
    log::Info("app: " + why + "; running headless");
  }
  return std::nullopt;
}

// The autoplayer and the screen captures play by themselves: the player's level and money stay.
StepExit MakeScratchStore(Session& run, ShutdownStack& started) {
  run.dataDir = run.paths.dataDir;
  if (!run.options.dataDir.empty() || !(run.options.autoplay || run.options.screen)) return std::nullopt;
  run.scratch = std::make_unique<ScratchStore>();
  started.Record([&run] { run.scratch.reset(); });
  if (run.scratch->Folder().empty()) {
    log::Error("app: cannot make a scratch folder for the run's progress; give one with --data-dir");
    return 1;
  }
  run.dataDir = run.scratch->Folder();
  log::Info("app: progress and settings of this run go to " + run.dataDir + " (removed afterwards)");
  return std::nullopt;
}

StepExit CreateEngine(Session& run, ShutdownStack& started) {
  run.registry = std::make_unique<ComponentRegistry>();
  RegisterComponents(*run.registry);
  run.templates = std::make_unique<TemplateLibrary>(run.paths.contentDir, *run.registry);
  run.engine = std::make_unique<Engine>(EngineDef{.seed = run.options.seed});
  started.Record([&run] {
    run.engine.reset();
    run.templates.reset();
    run.registry.reset();
  });
  run.engine->SetTemplates(*run.templates);
  art::RegisterIcons(run.engine->Ui().Icons());
  run.engine->SetSettings(OpenPlayerSettings(run.dataDir, run.foldersError));
  // Animators name their controllers by path; the library loads them with the game's behaviours.
  run.behaviours = std::make_unique<StateBehaviourRegistry>();
  RegisterGameBehaviours(*run.behaviours);
  run.animators = std::make_unique<AnimatorLibrary>(run.paths.contentDir, *run.behaviours);
  run.engine->Animation().SetLibrary(run.animators.get());
  started.Record([&run] {
    run.engine->Animation().SetLibrary(nullptr);
    run.animators.reset();
    run.behaviours.reset();
  });
  return std::nullopt;
}

// The sound clips are synthesised while the window, the renderer and the scene come up: none
// is needed before the first frame, and the game waits for them at its first sound source.
StepExit SynthesizeClips(Session& run, ShutdownStack& started) {
  run.clips = std::make_unique<ClipLibrary>();
  run.clips->FillInBackground(art::RegisterSynthesizedClips);
  // Held here until the audio system takes them; a run stopped before that waits for the fill.
  started.Record([&run] { run.clips.reset(); });
  return std::nullopt;
}

StepExit OpenDisplay(Session& run, ShutdownStack& started) {
  if (run.presentation == Presentation::Screenshot || run.presentation == Presentation::Timing) {
    auto opened = OpenWindow(render::WindowMode::Offscreen);
    if (!opened) {
      log::Error("app: cannot render offscreen: " + opened.GetError().message);
      return 1;
    }
    run.display = std::move(opened).Value();
  } else if (run.presentation == Presentation::Windowed) {
    auto opened = OpenWindow(render::WindowMode::Desktop);
    if (opened) {
      run.display = std::move(opened).Value();
    } else if (!run.options.autoplay) {
      std::cerr << NoDisplayAdvice("no window could be opened (" + opened.GetError().message + ")") << "\n";
      return NoDisplayExitCode;
    } else {
      log::Warning("app: " + opened.GetError().message + "; running headless");
      run.presentation = Presentation::Headless;
    }
  }
  if (run.presentation == Presentation::Headless) run.display = OpenNullDisplay();
  // The renderer needs its window's context while it frees its GL objects.
  started.Record([&run] {
    run.display.renderer.reset();
    run.display.window.reset();
  });
  // Before the scene loads: the settings panel shows its vibration switch only when this can vibrate.
  // The engine owns the pad from here on.
  if (run.presentation == Presentation::Windowed) {
    if (auto pad = GamepadHaptics::Open()) run.engine->SetHaptics(std::move(pad));
  }
  return std::nullopt;
}

StepExit StartRenderSystem(Session& run, ShutdownStack& started) {
  if (!run.display.renderer) return std::nullopt;
  run.renderSystem = std::make_unique<RenderSystem>(*run.engine, *run.display.renderer);
  // It unhooks itself from the engine and the display, so it goes before both.
  started.Record([&run] { run.renderSystem.reset(); });
  return std::nullopt;
}

// Sound on the sound card when windowed; a silent device that keeps the same states otherwise.
StepExit StartAudio(Session& run, ShutdownStack& started) {
  const bool windowed = run.presentation == Presentation::Windowed;
  auto device = CreateAudioDevice(
      *run.clips, windowed ? AudioDevicePreference::Desktop : AudioDevicePreference::Headless);
  run.audio = std::make_unique<AudioSystem>(run.engine->GetWorld(), std::move(run.clips), std::move(device));
  run.engine->AddSystem(*run.audio);
  started.Record([&run] {
    run.engine->RemoveSystem(*run.audio);
    run.audio.reset();
  });
  if (!windowed) {
    log::Info(std::string("audio: sound is off (") +
              (run.presentation == Presentation::Headless ? "headless run" : "offscreen run") + ")");
  }
  const char* mode = run.presentation == Presentation::Headless   ? "headless"
                     : run.presentation == Presentation::Windowed ? "windowed"
                                                                  : "offscreen";
  log::Info("app: world ready (" + std::string(mode) + ")");
  return std::nullopt;
}

StepExit WatchTheRun(Session& run, ShutdownStack& started) {
  // Both unhook themselves from the engine, so they go before it.
  run.title = std::make_unique<TitleWatch>(*run.engine);
  started.Record([&run] { run.title.reset(); });
  // Added before the start scene loads: it may set the stored stage the game scene starts from.
  if (run.presentation == Presentation::Screenshot && run.options.screen) {
    run.capture = std::make_unique<ScreenCapture>(
        *run.engine, ScreenCaptureDef{.screen = *run.options.screen, .stage = run.options.firstStage});
    started.Record([&run] { run.capture.reset(); });
  }
  // In a window the autoplayer plays on from the first stage asked for, as a saved game would.
  if (run.presentation == Presentation::Windowed && run.options.autoplay && run.options.firstStage > 0) {
    bot::StoreStartingStage(run.engine->Settings(), run.options.firstStage);
  }
  return std::nullopt;
}

StepExit EnterStartScene(Session& run, ShutdownStack& started) {
  // Objects go before the systems they reach, also those of a scene that failed half-way.
  started.Record([&run] { run.engine->GetWorld().DestroyAll(); });
  if (auto loaded = LoadStartScene(run.options, *run.engine, run.display.renderer.get()); !loaded) {
    log::Error(loaded.GetError().message);
    return 1;
  }
  // A game that started is told it quits and its progress is saved, whatever ends the run.
  started.Record([&run] {
    Engine& engine = *run.engine;
    engine.Quit();
    SaveAtExit(engine.Settings());
    if (StopRequested())
      log::Info("app: stopped by signal " + std::to_string(StopSignal()) + "; progress saved");
    log::Info("app: ran " + std::to_string(engine.GetTime().FrameCount()) + " frames");
  });
  return std::nullopt;
}

// Plays the run the options ask for on what the start-up made, and returns its exit code.
int Play(Session& run) {
  const Options& options = run.options;
  Engine& engine = *run.engine;
  Display& display = run.display;
  int exitCode = 0;
  switch (run.presentation) {
    case Presentation::Headless:
      if (options.autoplay) {
        exitCode = bot::RunAutoplay(engine, options.firstStage, options.lastStage, std::cout,
                                    {.runFrames = options.frames.value_or(0)});
      } else {
        // SIGTERM and SIGINT end the run after its frame, so the pending progress is saved at shut-down.
        WatchStopSignals(true);
        HeadlessRunner(engine).Run(options.frames.value_or(DefaultHeadlessFrames),
                                   [] { return !StopRequested(); });
        WatchStopSignals(false);
      }
      break;
    case Presentation::Windowed: {
      // With --autoplay in a window the bot plays live through the same finger path a player uses.
      std::unique_ptr<bot::Autoplayer> autoplayer;
      if (options.autoplay) autoplayer = std::make_unique<bot::Autoplayer>(engine);
      WindowedRunner runner(engine, *display.window, *display.renderer,
                            {.screenshotFolder = run.paths.stateDir});
      runner.Run(options.frames.value_or(0));
      break;
    }
    case Presentation::Screenshot: {
      // A fixed frame time keeps the picture the same from run to run.
      WindowedRunner runner(engine, *display.window, *display.renderer, {.fixedDelta = 1.0 / 60.0});
      if (run.capture) {
        // --frames is the most the game may take to reach the screen; the next frame is the picture.
        auto reached =
            run.capture->RunUntilReady(runner, options.frames.value_or(ScreenCapture::DefaultFrameBudget));
        if (!reached) {
          log::Error(reached.GetError().message);
          exitCode = 1;
          break;
        }
      } else {
        const std::uint64_t frames = options.frames.value_or(DefaultScreenshotFrames);
        // Run(0) would mean no limit; the captured frame is the last one.
        if (frames > 1) runner.Run(frames - 1);
      }
      if (runner.QuitRequested()) break;
      if (auto saved = runner.RunFrameAndCapture(options.screenshot); saved) {
        log::Info("app: screenshot written to " + options.screenshot);
      } else {
        log::Error(saved.GetError().message);
        exitCode = 1;
      }
      break;
    }
    case Presentation::Timing:
      exitCode = StartupTiming::Run(engine, *display.window, *display.renderer, *run.title,
                                    options.frames.value_or(StartupTiming::DefaultFrameBudget));
      break;
  }
  return exitCode;
}

}  // namespace

int Run(const Options& options, const char* argv0) {
  if (options.listComponents) return ListComponents();
  Session run{.options = options, .argv0 = argv0};
  // Declared after the session, so it shuts down while the session's parts are still there.
  ShutdownStack started;
  const StepExit stopped = StartInOrder<Session>(
      {ResolveFolders, OpenRunLog, ChooseHowToShow, MakeScratchStore, CreateEngine, SynthesizeClips,
       OpenDisplay, StartRenderSystem, StartAudio, WatchTheRun, EnterStartScene},
      run, started);
  if (stopped) return *stopped;
  const int exitCode = Play(run);
  started.ShutDown();
  return exitCode;
}

}  // namespace sa::app
