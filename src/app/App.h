#pragma once
#include "app/CommandLine.h"

namespace sa::app {

/// Runs the game (or the tool the options ask for) and returns the process exit code.
int Run(const Options& options, const char* argv0);

}  // namespace sa::app
