#pragma once
#include <cstdint>
#include <string_view>

namespace sa {
class Engine;
namespace render {
class Renderer;
class Window;
}  // namespace render
}  // namespace sa

namespace sa::app {

class TitleWatch;

/// The start-up figures a player feels: when the first frame is drawn and when the title accepts
/// input, in milliseconds since the process started.
class StartupTiming {
 public:
  /// Frames a timing run may take to reach the title before it gives up.
  static constexpr std::uint64_t DefaultFrameBudget = 3600;

  /// Milliseconds since this process was started (forked), from the kernel's record of its start
  /// (whole clock ticks, usually 10 ms) on the boot clock; negative when that cannot be read.
  static double MillisecondsSinceProcessStart();
  /// The monotonic clock now, in milliseconds, for a parent that read the same clock before it
  /// started this process.
  static double MonotonicMilliseconds();
  /// Logs `startup: <what> at <t> ms since the process started (monotonic <m> ms)`.
  static void LogMoment(std::string_view what);
  /// Runs frames in `window` in real time until `title` says the title accepts input, at most
  /// `frames`, logging the first drawn frame and that moment. Returns the exit code: 1 when the
  /// title never accepted input.
  static int Run(Engine& engine, render::Window& window, render::Renderer& renderer, const TitleWatch& title,
                 std::uint64_t frames);
};

}  // namespace sa::app
