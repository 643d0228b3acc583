/*
 * Plays a new offscreen game until the requested screen is ready, captures one frame to a PNG and
 * decodes it as the picture that probes read. An error at a checked step ends the run and is
 * returned instead of a game. The final layout pass matches the interface's rectangles to that
 * picture, which is what lets Probe compare the two.
 */
#include "screens/PlayedScreen.h"

#include <unistd.h>

#include <filesystem>

#include "app/RenderTestSupport.h"
#include "app/WindowedRunner.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSystem.h"
#include "support/SourceTree.h"

namespace sa::screens::test {

Result<std::unique_ptr<app::OffscreenGame>> PlayedScreen::CreateGame() {
  return app::OffscreenGame::Create(
      {.contentDir = sa::test::GameContentDir(), .width = WindowWidth, .height = WindowHeight});
}

Result<std::unique_ptr<PlayedScreen>> PlayedScreen::Play(app::Screen screen, int stage) {
  log::SetEcho(false);
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<PlayedScreen> played(new PlayedScreen());
  auto game = CreateGame();
  SA_RETURN_IF_ERROR(game);
  played->game = std::move(game).Value();
  // The capture is built on the engine of the game stored just above, so the game has to be in
  // place first.
  played->capture = std::make_unique<app::ScreenCapture>(
      played->GetEngine(), app::ScreenCaptureDef{.screen = screen, .stage = stage});
  app::WindowedRunner& runner = played->game->Runner();
  SA_RETURN_IF_ERROR(played->capture->RunUntilReady(runner, FrameBudget));

  // The process id keeps test processes running side by side from overwriting each other's
  // pictures.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("silent-arc-screens-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  played->path = (folder / (std::string(app::ScreenName(screen)) + ".png")).string();
  SA_RETURN_IF_ERROR(runner.RunFrameAndCapture(played->path));
  auto read = app::test::ReadPng(played->path);
  SA_RETURN_IF_ERROR(read);
  played->picture = std::move(read).Value();
  // Only deferred destruction ran after the painting; laying out again gives the painted
  // layout without pointers to anything it destroyed.
  played->GetEngine().Ui().UpdateLayout();
  return played;
}

LayoutProbe PlayedScreen::Probe() { return LayoutProbe(picture, GetEngine().Ui()); }

}  // namespace sa::screens::test
