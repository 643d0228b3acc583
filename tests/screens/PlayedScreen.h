#pragma once
#include <memory>
#include <string>

#include "app/OffscreenGame.h"
#include "app/Screen.h"
#include "app/ScreenCapture.h"
#include "platform/base/Result.h"
#include "platform/render/Image.h"
#include "screens/LayoutProbe.h"

namespace sa::screens::test {

/// A fresh game played in-process to one screen the way `--screenshot FILE --screen NAME`
/// plays it, with the picture written to a PNG file under the test temp folder and read back.
/// The game stays as it was at the picture, so tests can read its interface and state.
class PlayedScreen {
 public:
  /// Frames a test lets the game take to reach its screen (far fewer than the app allows: the
  /// suite's time limit would end a longer run without saying what was missing).
  static constexpr std::uint64_t FrameBudget = 3000;
  /// Window pixels of the picture: half the default window each way. The probes read logical
  /// points, so any size does; a quarter of the pixels is what keeps whole-game runs quick,
  /// since the offscreen rasteriser's time follows the pixel count.
  static constexpr int WindowWidth = 270;
  static constexpr int WindowHeight = 585;

  /// A fresh offscreen game of the source tree's content, at the tests' window size.
  static Result<std::unique_ptr<app::OffscreenGame>> CreateGame();
  /// Plays a new game to `screen` in stage `stage` (0: the first, as a fresh install starts).
  static Result<std::unique_ptr<PlayedScreen>> Play(app::Screen screen, int stage = 0);

  /// The game's engine, as it was at the picture.
  Engine& GetEngine() { return game->GetEngine(); }
  /// The driver that played to the screen.
  const app::ScreenCapture& Capture() const { return *capture; }
  /// The picture, decoded from the written PNG.
  const render::Image& Picture() const { return picture; }
  /// Where the picture was written (kept for a person to look at when a test fails).
  const std::string& PicturePath() const { return path; }
  /// A probe of the picture against the interface's layout of that frame.
  LayoutProbe Probe();

 private:
  PlayedScreen() = default;

  std::unique_ptr<app::OffscreenGame> game;
  std::unique_ptr<app::ScreenCapture> capture;
  render::Image picture;
  std::string path;
};

}  // namespace sa::screens::test
