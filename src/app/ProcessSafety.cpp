#include "app/ProcessSafety.h"

#include <signal.h>

#include <atomic>

#include "platform/log/Log.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa::app {
namespace {

volatile sig_atomic_t watching = 0;
volatile sig_atomic_t stopSignal = 0;

// Saves that meet another process's lock wait a quarter second each; four tries are a second.
constexpr int SaveAttemptsAtExit = 4;

void OnStopSignal(int signal) {
  if (!watching) {
    // Nobody is there to stop cleanly: die of the signal as an unhandled one would.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  stopSignal = signal;
}

}  // namespace

void InstallSignalHandling() { ::signal(SIGPIPE, SIG_IGN); }

void WatchStopSignals(bool watch) {
  // NOTE: outside a watched run the signals keep the disposition they had, so a window's own
  // handling (SDL turns them into a quit event when it finds them at their default) is unchanged.
  static struct sigaction previousTerm {
  }, previousInt{};
  if (watch) {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    watching = 1;
    ::sigaction(SIGTERM, &action, &previousTerm);
    ::sigaction(SIGINT, &action, &previousInt);
  } else {
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);
    watching = 0;
  }
}

bool StopRequested() { return stopSignal != 0; }

int StopSignal() { return stopSignal; }

std::unique_ptr<SettingsStore> OpenPlayerSettings(const std::string& dataDir,
                                                  const std::string& foldersError) {
  if (!foldersError.empty()) {
    log::Error(foldersError + "; progress will not be saved this run");
    return SqliteSettingsStore::OpenInMemory();
  }
  return SqliteSettingsStore::OpenWithRecovery(dataDir + "/settings.sqlite3");
}

void SaveAtExit(SettingsStore& settings) {
  Result<void> saved = settings.Save();
  for (int attempt = 1; !saved && attempt < SaveAttemptsAtExit; ++attempt) saved = settings.Save();
  if (!saved) log::Error(saved.GetError().message + " (at exit; the progress of this run is lost)");
}

}  // namespace sa::app
