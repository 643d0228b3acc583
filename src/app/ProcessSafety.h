#pragma once
#include <memory>
#include <string>

#include "app/Paths.h"
#include "platform/settings/SettingsStore.h"

namespace sa::app {

/// A closed pipe on stdout is a failed write, not a death (`./play --help | head -n 1`).
void InstallSignalHandling();
/// While watched, SIGTERM and SIGINT only set `StopRequested`, so the run can end its frame and
/// save; unwatched, they do what they did before the watch began.
void WatchStopSignals(bool watch);
/// True once SIGTERM or SIGINT arrived while watched.
bool StopRequested();
/// The signal that asked for the stop (0: none).
int StopSignal();

/// Opens the player's store for a run: in `dataDir` (the data folder, or a run's scratch folder) when it can
/// be made, else (a read-only home) in memory with one line. `foldersError` is empty when the folders exist.
std::unique_ptr<SettingsStore> OpenPlayerSettings(const std::string& dataDir,
                                                  const std::string& foldersError);

/// Saves what is still pending as the process ends, trying a few times when another process
/// holds the store; a failure is one error line, never silence.
void SaveAtExit(SettingsStore& settings);

}  // namespace sa::app
