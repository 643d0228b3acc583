/*
 * Starts a stage with scripted touches, draws one straight stroke and checks it twice: by
 * projecting the controller's world-space points through the main camera, and by reading the
 * picture's colours along that projection. PlayIntoTheStage must finish first, since it creates
 * the game, the capture and the finger that the test body uses. The stroke is examined while the
 * finger is still down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aiming/DrawCurveShotController.h"
#include "app/OffscreenGame.h"
#include "app/RenderTestSupport.h"
#include "app/ScreenCapture.h"
#include "app/WindowedRunner.h"
#include "bot/ControlTapper.h"
#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/log/Log.h"
#include "platform/render/CameraView.h"
#include "platform/ui/UiSystem.h"
#include "screens/LayoutProbe.h"
#include "screens/PlayedScreen.h"
#include "ui/ShownScreen.h"

// A person's finger on a vantage point whose view is turned away from the world's axes: the
// stroke they draw must run on screen the way their finger went.
namespace sa::screens::test {
namespace {

struct TurnedCase {
  std::string name;
  int stage;
  // Has to be a unit vector: it is scaled by the stroke's length and its dot product is passed to
  // acos. (-0.6, 0.8) qualifies, as 0.36 + 0.64 = 1.
  Vec2 direction;  ///< the finger's way on screen
};

class TurnedStrokeTest : public ::testing::TestWithParam<TurnedCase> {
 protected:
  TurnedStrokeTest() { log::SetEcho(false); }
  // The finger and the capture were built on the game's engine, so they go before the game does.
  // Echo returns last, which keeps the teardown quiet too.
  ~TurnedStrokeTest() override {
    finger.reset();
    capture.reset();
    game.reset();
    log::SetEcho(true);
  }

  /// Plays the stage's title, its start control and a tap on the field, then lets the view
  /// settle on the first vantage point.
  void PlayIntoTheStage(int stage) {
    auto created = PlayedScreen::CreateGame();
    ASSERT_TRUE(created) << created.GetError().message;
    game = std::move(created).Value();
    capture = std::make_unique<app::ScreenCapture>(
        Engine(), app::ScreenCaptureDef{.screen = app::Screen::Title, .stage = stage});
    auto title = capture->RunUntilReady(game->Runner(), PlayedScreen::FrameBudget);
    ASSERT_TRUE(title) << title.GetError().message;
    finger = std::make_unique<ScriptedFinger>(Engine().GetInput());
    const ShownScreen shown = ShownScreen::Now();
    ASSERT_EQ(shown.screen, UiScreen::Title);
    ASSERT_NE(shown.advance, nullptr);
    // The tap point is taken from the interface's layout, so the press lands on the start control
    // wherever the layout put it.
    const std::optional<Vec2> start = bot::ControlTapper::TapPoint(Engine().Ui(), *shown.advance);
    ASSERT_TRUE(start);
    finger->Press(*start).Release();
    ASSERT_TRUE(RunUntil([] { return GameController::Instance()->state == PlayerState::Menu; }, 300));
    game->Runner().Run(60);
    // Lifted where it went down: the stage starts and nothing is fired.
    finger->Press(TouchDown).Release();
    ASSERT_TRUE(RunUntil([] { return GameController::Instance()->state == PlayerState::Game; }, 300));
    game->Runner().Run(120);
  }
  // Tests the condition before each frame and once more after the last, so a limit of 300 runs at
  // most 300 frames and a change made by the final one still counts.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->Runner().RunFrame();
    }
    return done();
  }
  sa::Engine& Engine() { return game->GetEngine(); }

  static constexpr Vec2 TouchDown{540, 1000};
  std::unique_ptr<app::OffscreenGame> game;
  std::unique_ptr<app::ScreenCapture> capture;
  std::unique_ptr<ScriptedFinger> finger;
};

TEST_P(TurnedStrokeTest, TheStrokeOnScreenRunsTheWayTheFingerMoved) {
  PlayIntoTheStage(GetParam().stage);
  const GameObject* eye = Engine().Cameras().MainCamera();
  ASSERT_NE(eye, nullptr);
  const Vec3 ahead = eye->GetTransform().Rotation() * math::Forward;
  // Heading about the vertical axis, 0 when looking along +z: a view along +x gives atan2(1, 0),
  // which is 90 degrees. The check below takes the absolute value, so a turn to either side
  // passes.
  const float yaw = std::atan2(ahead.x, ahead.z) * math::RadToDeg;
  RecordProperty("view_yaw", std::to_string(yaw));
  EXPECT_GT(std::abs(yaw), 60.0f) << "the first vantage point of stage " << GetParam().stage
                                  << " is not turned";

  // No release is queued, so the stroke is still being drawn when the picture is taken. From (540,
  // 1000), the direction (-0.6, 0.8) ends at (348, 1256).
  finger->Press(TouchDown).MoveTo(TouchDown + GetParam().direction * 320.0f, 24).Wait(2);
  while (!finger->IsIdle()) game->Runner().RunFrame();
  const std::string path =
      (std::filesystem::path(::testing::TempDir()) / ("silent-arc-turned-" + GetParam().name + ".png"))
          .string();
  ASSERT_TRUE(game->Runner().RunFrameAndCapture(path));
  RecordProperty("picture", path);
  auto read = app::test::ReadPng(path);
  ASSERT_TRUE(read) << read.GetError().message;
  Engine().Ui().UpdateLayout();
  // The probe keeps a reference to the decoded image, so the read result must outlive it.
  const LayoutProbe probe(read.Value(), Engine().Ui());

  const std::vector<Vec3>& drawn = DrawCurveShotController::Instance()->drawPoints;
  ASSERT_GT(drawn.size(), 10u);
  const render::CameraView view = RenderSystem::ViewOf(*eye);
  const auto onScreen = [&view](const Vec3& world) {
    const Vec3 s = render::WorldToScreen(view, world);
    return Vec2{s.x, s.y};
  };
  const Vec2 run = onScreen(drawn.back()) - onScreen(drawn.front());
  // A very short run would make its direction meaningless, and a zero one could not be normalised.
  ASSERT_GT(glm::length(run), 80.0f) << "the stroke hardly shows on screen";
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
  // clamp prevents that. For a finger going (1, 0), a run of (100, 20) is about 11 degrees off and
  // passes, while (100, 30) is about 17 and fails.
  const float angle =
      std::acos(std::clamp(glm::dot(glm::normalize(run), GetParam().direction), -1.0f, 1.0f)) *
      math::RadToDeg;
  EXPECT_LT(angle, 15.0f) << "the finger went (" << GetParam().direction.x << ", " << GetParam().direction.y
                          << ") and the line runs (" << run.x << ", " << run.y << ") on screen; see " << path;

  // And a person sees it there: the white stroke is in the picture along its own projection,
  // over the agent's body as much as over the floor.
  int white = 0;
  int samples = 0;
  // Reads every second point, beginning with the second. Eleven points give indices 1, 3, 5, 7 and
  // 9, so five samples, of which four must be white.
  for (std::size_t i = 1; i < drawn.size(); i += 2) {
    const Color c = probe.At(onScreen(drawn[i]));
    ++samples;
    if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
  }
  // Whole-number form of at least 80 percent, with no division to round.
  EXPECT_GE(white * 10, samples * 8) << white << " of " << samples << " points of the line are white; see "
                                     << path;
}

// Each case name becomes part of both the test's name and its picture's file name, so names must
// be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Vantages, TurnedStrokeTest,
                         ::testing::Values(TurnedCase{"Stage8Right", 8, {1, 0}},
                                           TurnedCase{"Stage8UpAndLeft", 8, {-0.6f, 0.8f}}),
                         [](const ::testing::TestParamInfo<TurnedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sa::screens::test
