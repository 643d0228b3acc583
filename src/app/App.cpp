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

}  // namespace

int Run(const Options& options, const char* argv0) {
  if (options.listComponents) return ListComponents();
  Result<Paths> resolved = ResolvePaths(options.dataDir, options.contentDir, argv0);
  if (!resolved) {
    std::cerr << resolved.GetError().message << "\n";
    return 1;
  }
  const Paths& paths = resolved.Value();
  if (options.checkContent) return CheckContent(paths);

  // A folder the player named must work; the default one may sit on a read-only home, and the
  // game then still plays, keeping nothing.
  std::string foldersError;
  if (auto created = CreateDataFolders(paths); !created) {
    if (!options.dataDir.empty()) {
      std::cerr << created.GetError().message << "\n";
      return 1;
    }
    foldersError = created.GetError().message;
  }
  if (foldersError.empty() && !log::OpenRunFile(paths.stateDir + "/silent-arc.log", KeptRunLogs)) {
    log::Warning("app: cannot open the log file in " + paths.stateDir + "; logging to stderr only");
  }
  log::Detail(RunHeader(options));
  Presentation presentation = ChoosePresentation(options);
  if (presentation == Presentation::Headless && !options.headless) {
    const std::string why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    if (!options.AsksForHeadlessJob()) {
      std::cerr << NoDisplayAdvice(why) << "\n";
      log::Detail("app: " + why + "; nothing asked for a headless run; exit " +
                  std::to_string(NoDisplayExitCode));
      log::CloseFile();
      return NoDisplayExitCode;
    }
    log::Info("app: " + why + "; running headless");
  }
  // The autoplayer and the screen captures play by themselves: the player's level and money stay.
  std::unique_ptr<ScratchStore> scratch;
  std::string dataDir = paths.dataDir;
  if (options.dataDir.empty() && (options.autoplay || options.screen)) {
    scratch = std::make_unique<ScratchStore>();
    if (scratch->Folder().empty()) {
      log::Error("app: cannot make a scratch folder for the run's progress; give one with --data-dir");
      log::CloseFile();
      return 1;
    }
    dataDir = scratch->Folder();
    log::Info("app: progress and settings of this run go to " + dataDir + " (removed afterwards)");
  }

  ComponentRegistry registry;
  RegisterComponents(registry);
  TemplateLibrary templates(paths.contentDir, registry);
  Engine engine({.seed = options.seed});
  engine.SetTemplates(templates);
  art::RegisterIcons(engine.Ui().Icons());
  engine.SetSettings(OpenPlayerSettings(dataDir, foldersError));
  // Animators name their controllers by path; the library loads them with the game's behaviours.
  StateBehaviourRegistry behaviours;
  RegisterGameBehaviours(behaviours);
  AnimatorLibrary animators(paths.contentDir, behaviours);
  engine.Animation().SetLibrary(&animators);

  // The sound clips are synthesised while the window, the renderer and the scene come up: none
  // is needed before the first frame, and the game waits for them at its first sound source.
  auto clips = std::make_unique<ClipLibrary>();
  clips->FillInBackground(art::RegisterSynthesizedClips);

  Display display;
  if (presentation == Presentation::Screenshot || presentation == Presentation::Timing) {
    auto opened = OpenWindow(render::WindowMode::Offscreen);
    if (!opened) {
      log::Error("app: cannot render offscreen: " + opened.GetError().message);
      log::CloseFile();
      return 1;
    }
    display = std::move(opened).Value();
  } else if (presentation == Presentation::Windowed) {
    auto opened = OpenWindow(render::WindowMode::Desktop);
    if (opened) {
      display = std::move(opened).Value();
    } else if (!options.autoplay) {
      std::cerr << NoDisplayAdvice("no window could be opened (" + opened.GetError().message + ")") << "\n";
      log::CloseFile();
      return NoDisplayExitCode;
    } else {
      log::Warning("app: " + opened.GetError().message + "; running headless");
      presentation = Presentation::Headless;
    }
  }
  if (presentation == Presentation::Headless) display = OpenNullDisplay();
  // Before the scene loads: the settings panel shows its vibration switch only when this can vibrate.
  if (presentation == Presentation::Windowed) {
    if (auto pad = GamepadHaptics::Open()) engine.SetHaptics(std::move(pad));
  }
  // Declared after the engine and the display so it goes first: it unhooks itself from both.
  std::unique_ptr<RenderSystem> renderSystem;
  if (display.renderer) renderSystem = std::make_unique<RenderSystem>(engine, *display.renderer);

  // Sound on the sound card when windowed; a silent device that keeps the same states otherwise.
  auto device =
      CreateAudioDevice(*clips, presentation == Presentation::Windowed ? AudioDevicePreference::Desktop
                                                                       : AudioDevicePreference::Headless);
  auto audio = std::make_unique<AudioSystem>(engine.GetWorld(), std::move(clips), std::move(device));
  engine.AddSystem(*audio);
  if (presentation != Presentation::Windowed) {
    log::Info(std::string("audio: sound is off (") +
              (presentation == Presentation::Headless ? "headless run" : "offscreen run") + ")");
  }

  const char* mode = presentation == Presentation::Headless   ? "headless"
                     : presentation == Presentation::Windowed ? "windowed"
                                                              : "offscreen";
  log::Info("app: world ready (" + std::string(mode) + ")");
  // Declared after the engine so it goes first: it unhooks itself from it.
  TitleWatch title(engine);
  // Added before the start scene loads: it may set the stored stage the game scene starts from.
  std::unique_ptr<ScreenCapture> capture;
  if (presentation == Presentation::Screenshot && options.screen) {
    capture = std::make_unique<ScreenCapture>(
        engine, ScreenCaptureDef{.screen = *options.screen, .stage = options.firstStage});
  }
  // In a window the autoplayer plays on from the first stage asked for, as a saved game would.
  if (presentation == Presentation::Windowed && options.autoplay && options.firstStage > 0) {
    bot::StoreStartingStage(engine.Settings(), options.firstStage);
  }
  if (auto loaded = LoadStartScene(options, engine, display.renderer.get()); !loaded) {
    log::Error(loaded.GetError().message);
    log::CloseFile();
    return 1;
  }

  int exitCode = 0;
  switch (presentation) {
    case Presentation::Headless:
      if (options.autoplay) {
        exitCode = bot::RunAutoplay(engine, options.firstStage, options.lastStage, std::cout,
                                    {.runFrames = options.frames.value_or(0)});
      } else {
        // SIGTERM and SIGINT end the run after its frame, so the pending progress is saved below.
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
      WindowedRunner runner(engine, *display.window, *display.renderer, {.screenshotFolder = paths.stateDir});
      runner.Run(options.frames.value_or(0));
      break;
    }
    case Presentation::Screenshot: {
      // A fixed frame time keeps the picture the same from run to run.
      WindowedRunner runner(engine, *display.window, *display.renderer, {.fixedDelta = 1.0 / 60.0});
      if (capture) {
        // --frames is the most the game may take to reach the screen; the next frame is the picture.
        auto reached =
            capture->RunUntilReady(runner, options.frames.value_or(ScreenCapture::DefaultFrameBudget));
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
      exitCode = StartupTiming::Run(engine, *display.window, *display.renderer, title,
                                    options.frames.value_or(StartupTiming::DefaultFrameBudget));
      break;
  }
  capture.reset();
  engine.Quit();
  SaveAtExit(engine.Settings());
  if (StopRequested())
    log::Info("app: stopped by signal " + std::to_string(StopSignal()) + "; progress saved");
  log::Info("app: ran " + std::to_string(engine.GetTime().FrameCount()) + " frames");
  // Objects go before the systems they reach; the renderer needs its window's context while it
  // frees its GL objects.
  engine.GetWorld().DestroyAll();
  engine.Animation().SetLibrary(nullptr);
  engine.RemoveSystem(*audio);
  audio.reset();
  renderSystem.reset();
  display.renderer.reset();
  display.window.reset();
  log::CloseFile();
  return exitCode;
}

}  // namespace sa::app
