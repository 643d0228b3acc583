// The floor under the game's start-up: a program that opens the same offscreen window as the
// game (SDL's offscreen driver, an OpenGL 3.3 core context on EGL), clears it once and shows
// it, and logs when, in milliseconds since the process started, as the game logs its first
// frame. Nothing the game does before its first frame can take less than this.
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/render/Window.h"

namespace {

double ClockMilliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Milliseconds since the kernel started this process (its start field of /proc/self/stat, in
// clock ticks on the boot clock), the game's own measure; negative when unreadable.
double MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string skipped;
  for (int field = 3; field < 22; ++field) {
    if (!(fields >> skipped)) return -1;
  }
  long long ticks = -1;
  fields >> ticks;
  const long perSecond = sysconf(_SC_CLK_TCK);
  if (!fields || ticks < 0 || perSecond <= 0) return -1;
  return ClockMilliseconds(CLOCK_BOOTTIME) -
         static_cast<double>(ticks) * 1000.0 / static_cast<double>(perSecond);
}

}  // namespace

int main() {
  auto window = sa::render::Window::Create({.mode = sa::render::WindowMode::Offscreen});
  if (!window) {
    std::fprintf(stderr, "first-frame-floor: %s\n", window.GetError().message.c_str());
    return 1;
  }
  glClearColor(0.1f, 0.1f, 0.12f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  window.Value()->Present();
  std::printf("startup: first frame drawn at %.1f ms since the process started\n",
              MillisecondsSinceProcessStart());
  return 0;
}
