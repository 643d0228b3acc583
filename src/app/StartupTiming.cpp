#include "app/StartupTiming.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/TitleWatch.h"
#include "app/WindowedRunner.h"
#include "platform/log/Log.h"

namespace sa::app {
namespace {

double ClockMilliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The start time field of /proc/self/stat, in clock ticks since boot; -1 when unreadable.
long long StartTicks() {
  std::ifstream stat("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces; the fields after it are plain numbers.
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(text.substr(nameEnd + 1));
  // The state is field 3, the first after the name; the start time is field 22.
  std::string skipped;
  for (int field = 3; field < 22; ++field) {
    if (!(fields >> skipped)) return -1;
  }
  long long ticks = -1;
  fields >> ticks;
  return fields ? ticks : -1;
}

}  // namespace

double StartupTiming::MillisecondsSinceProcessStart() {
  const long long ticks = StartTicks();
  const long perSecond = sysconf(_SC_CLK_TCK);
  if (ticks < 0 || perSecond <= 0) return -1;
  // The kernel counts the start on the boot clock, which keeps running through a suspend.
  return ClockMilliseconds(CLOCK_BOOTTIME) -
         static_cast<double>(ticks) * 1000.0 / static_cast<double>(perSecond);
}

double StartupTiming::MonotonicMilliseconds() { return ClockMilliseconds(CLOCK_MONOTONIC); }

void StartupTiming::LogMoment(std::string_view what) {
  char figures[96];
  std::snprintf(figures, sizeof figures, " at %.1f ms since the process started (monotonic %.1f ms)",
                MillisecondsSinceProcessStart(), MonotonicMilliseconds());
  log::Info("startup: " + std::string(what) + figures);
}

int StartupTiming::Run(Engine& engine, render::Window& window, render::Renderer& renderer,
                       const TitleWatch& title, std::uint64_t frames) {
  // Real time between frames: the splash and loading waits take as long as a player sees them.
  WindowedRunner runner(engine, window, renderer);
  for (std::uint64_t frame = 0; frame < frames && !runner.QuitRequested(); ++frame) {
    runner.RunFrame();
    if (frame == 0) LogMoment("first frame drawn");
    if (title.TitleReady()) {
      LogMoment("title accepts input");
      return 0;
    }
  }
  log::Error("startup: the title did not accept input within " + std::to_string(frames) + " frames");
  return 1;
}

}  // namespace sa::app
