#include "app/App.h"

#include <cstdlib>
#include <iostream>

#include "app/ContentSetup.h"
#include "app/Paths.h"
#include "platform/content/ContentChecker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa::app {
namespace {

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

}  // namespace

int Run(const Options& options, const char* argv0) {
  Result<Paths> resolved = ResolvePaths(options.dataDir, options.contentDir, argv0);
  if (!resolved) {
    std::cerr << resolved.GetError().message << "\n";
    return 1;
  }
  const Paths& paths = resolved.Value();
  if (options.checkContent) return CheckContent(paths);

  if (!log::OpenFile(paths.stateDir + "/silent-arc.log")) {
    log::Warning("app: cannot open the log file in " + paths.stateDir + "; logging to stderr only");
  }
  bool headless = options.headless;
  if (!headless && !HasDisplay()) {
    log::Info("app: no display found; running headless");
    headless = true;
  }

  ComponentRegistry registry;
  RegisterComponents(registry);
  TemplateLibrary templates(paths.contentDir, registry);
  Engine engine({.seed = options.seed});
  engine.SetTemplates(templates);
  engine.SetSettings(SqliteSettingsStore::OpenWithRecovery(paths.dataDir + "/settings.sqlite3"));
  log::Info("app: world ready (" + std::string(headless ? "headless" : "windowed") + ")");
  if (auto loaded = engine.Scenes().LoadScene("Splash"); !loaded) {
    log::Error(loaded.GetError().message);
    log::CloseFile();
    return 1;
  }
  const std::uint64_t frames = options.frames.value_or(headless ? 600 : 0);
  HeadlessRunner(engine).Run(frames);
  engine.Quit();
  log::Info("app: ran " + std::to_string(engine.GetTime().FrameCount()) + " frames");
  log::CloseFile();
  return 0;
}

}  // namespace sa::app
