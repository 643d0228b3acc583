#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/OffscreenGame.h"
#include "app/ScreenCapture.h"
#include "app/WindowedRunner.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/log/Log.h"
#include "platform/render/CameraView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "screens/PlayedScreen.h"
#include "targets/Enemy.h"
#include "ui/WorldCanvasController.h"

// The targets' gauges as a player reads them in the real stages, played offscreen: upright and
// facing the screen over their own target, gone while the target is out of sight, and armed
// targets told from waiting ones by the gauge's shape.
namespace sa::screens::test {
namespace {

class GaugeScreenTest : public ::testing::Test {
 protected:
  /// A fresh game played to `screen` in `stage`, as a screenshot run plays it.
  void Start(app::Screen screen, int stage) {
    log::SetEcho(false);
    auto made = PlayedScreen::CreateGame();
    ASSERT_TRUE(made) << made.GetError().message;
    game = std::move(made).Value();
    capture = std::make_unique<app::ScreenCapture>(Engine(),
                                                   app::ScreenCaptureDef{.screen = screen, .stage = stage});
  }
  /// Runs frames until `done` holds after one (false when `frames` ran out first).
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      game->Runner().RunFrame();
      if (done()) return true;
    }
    return false;
  }
  sa::Engine& Engine() { return game->GetEngine(); }

  /// The targets of `group` in the current stage ("Group2").
  std::vector<Enemy*> TargetsOf(const std::string& group) {
    std::vector<Enemy*> found;
    const StageManager* stages = StageManager::Instance();
    const GameObject* stage =
        stages && stages->currentStage ? &stages->currentStage->GetGameObject() : nullptr;
    const GameObject* holder = stage ? stage->FindChild(group) : nullptr;
    if (holder) holder->GetComponentsInChildren<Enemy>(found);
    return found;
  }
  static UiRect* GaugeOf(const Enemy& target) {
    const Slider* gauge = target.gauge.Get();
    return gauge ? gauge->GetGameObject().GetComponent<UiRect>() : nullptr;
  }
  /// A gauge the picture shows: laid out on the screen at a size.
  static bool Shown(const UiRect* rect) {
    return rect && rect->GetGameObject().IsActiveInHierarchy() && rect->IsOnScreen() &&
           rect->LocalScale().x > 0;
  }
  render::CameraView View() {
    const GameObject* camera = Engine().Cameras().MainCamera();
    return camera ? RenderSystem::ViewOf(*camera) : render::CameraView{};
  }
  /// Where a point of `target` at `height` times its scale above its feet is on the screen.
  Vec3 OnScreen(const Enemy& target, float height) {
    const Transform& transform = target.GetTransform();
    return render::WorldToScreen(View(),
                                 transform.Position() + Vec3(0, transform.LocalScale().y * height, 0));
  }

  /// Checks the element is drawn as an upright rectangle facing the screen (no slant, no
  /// squash, not mirrored).
  static ::testing::AssertionResult Upright(const UiRect& rect) {
    const Affine2& onScreen = rect.LocalToScreen();
    const float alongX = glm::length(onScreen.axisX);
    const float alongY = glm::length(onScreen.axisY);
    if (alongX > 0 && alongY > 0 && onScreen.axisX.x > 0 && onScreen.axisY.y > 0 &&
        std::abs(onScreen.axisX.y) < 0.01f * alongX && std::abs(onScreen.axisY.x) < 0.01f * alongY &&
        std::abs(alongX - alongY) < 0.01f * alongX) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "local x goes to (" << onScreen.axisX.x << ", " << onScreen.axisX.y << "), local y to ("
           << onScreen.axisY.x << ", " << onScreen.axisY.y << ") on screen";
  }

  /// Checks every gauge the picture shows over `group`'s targets stands upright over its own
  /// target's head; returns how many were shown.
  int CheckShownGaugesOver(const std::vector<Enemy*>& targets) {
    Engine().Ui().UpdateLayout();
    int shown = 0;
    for (const Enemy* target : targets) {
      const UiRect* rect = GaugeOf(*target);
      if (!Shown(rect)) continue;
      ++shown;
      SCOPED_TRACE(target->GetGameObject().Path());
      EXPECT_TRUE(Upright(*rect));
      const Rect2 drawn = rect->ScreenBounds();
      const Vec3 head = OnScreen(*target, Enemy::HeadHeight);
      EXPECT_GT(head.z, 0);
      EXPECT_LT(std::abs(drawn.Center().x - head.x), drawn.Width() * 0.5f) << "over its own target";
      EXPECT_GT(drawn.min.y, head.y) << "above the head, not through the face";
      EXPECT_LT(drawn.min.y - head.y, 4 * drawn.Height()) << "near the head";
    }
    return shown;
  }

  std::unique_ptr<app::OffscreenGame> game;
  std::unique_ptr<app::ScreenCapture> capture;
};

// Stage 9: one robber keeps the hostage between himself and the agent. His gauge over the
// hostage's head would read as the hostage's; it stays hidden while the others show over theirs.
TEST_F(GaugeScreenTest, OnStage9TheRobberTheHostageCoversShowsNoGaugeAndTheOthersShowTheirsOverTheirHeads) {
  Start(app::Screen::Stroke, 9);
  auto reached = capture->RunUntilReady(game->Runner(), PlayedScreen::FrameBudget);
  ASSERT_TRUE(reached) << reached.GetError().message;
  const std::vector<Enemy*> robbers = TargetsOf("Group1");
  ASSERT_EQ(robbers.size(), 4u);
  for (const Enemy* robber : robbers) ASSERT_NE(GaugeOf(*robber), nullptr) << "every robber is armed";
  const GameObject* hostage =
      StageManager::Instance()->currentStage->GetGameObject().FindChild("Hostages/Hostage");
  ASSERT_NE(hostage, nullptr);

  Engine().Ui().UpdateLayout();
  const Enemy& covered = *robbers[2];
  ASSERT_EQ(covered.GetGameObject().Name(), "Target3");
  EXPECT_FALSE(Shown(GaugeOf(covered))) << "the robber behind the hostage";
  for (const char* seen : {"Target2", "Target4"}) {
    const auto found = std::find_if(robbers.begin(), robbers.end(), [seen](const Enemy* robber) {
      return robber->GetGameObject().Name() == seen;
    });
    ASSERT_NE(found, robbers.end());
    EXPECT_TRUE(Shown(GaugeOf(**found))) << seen << " stands in plain sight";
  }
  EXPECT_EQ(CheckShownGaugesOver(robbers), 2);
  // Nothing on the world canvas hovers over the hostage's head.
  const Vec3 hostageHead = render::WorldToScreen(
      View(), hostage->GetTransform().Position() + Vec3(0, hostage->GetTransform().LocalScale().y * 2.1f, 0));
  const GameObject& canvas = WorldCanvasController::Instance()->GetGameObject();
  for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
    const UiRect* rect = canvas.Child(i).GetComponent<UiRect>();
    if (!Shown(rect)) continue;
    const Rect2 drawn = rect->ScreenBounds();
    EXPECT_FALSE(std::abs(drawn.Center().x - hostageHead.x) < drawn.Width() * 0.5f &&
                 std::abs(drawn.Center().y - hostageHead.y) < 3 * drawn.Height())
        << "a gauge at (" << drawn.Center().x << ", " << drawn.Center().y << ") over the hostage";
  }
}

// Stage 16's second phase is armed while the view is still coming to rest after the agent's run
// through the scaffold. Every frame of it, each gauge shown stands upright over its own target;
// the third phase's targets wait without one, and an armed target's gauge has its frame and its
// pointer, so armed and waiting differ in shape, not in colour alone.
TEST_F(GaugeScreenTest,
       OnStage16sSecondPhaseEveryGaugeStaysUprightOverItsOwnTargetAndWaitingTargetsHaveNone) {
  Start(app::Screen::Stroke, 16);
  auto reached = capture->RunUntilReady(game->Runner(), PlayedScreen::FrameBudget);
  ASSERT_TRUE(reached) << reached.GetError().message;
  const auto armed = [this] {
    int holding = 0;
    for (const Enemy* target : TargetsOf("Group2")) holding += target->gauge ? 1 : 0;
    return holding;
  };
  ASSERT_TRUE(RunUntil([&armed] { return StageManager::Instance()->round == 1 && armed() > 0; }, 2000))
      << "the second phase was not armed";
  int framesWithAGauge = 0;
  for (int frame = 0; frame < 90 && StageManager::Instance()->round == 1; ++frame) {
    SCOPED_TRACE(frame);
    game->Runner().RunFrame();
    if (CheckShownGaugesOver(TargetsOf("Group2")) > 0) ++framesWithAGauge;
    for (const Enemy* waiting : TargetsOf("Group3")) {
      EXPECT_EQ(waiting->gauge.Get(), nullptr) << waiting->GetGameObject().Path() << " waits for its phase";
    }
  }
  EXPECT_GT(framesWithAGauge, 0) << "no gauge of the second phase was ever in sight";

  for (const Enemy* target : TargetsOf("Group2")) {
    const UiRect* rect = GaugeOf(*target);
    if (!Shown(rect)) continue;
    for (const char* part : {"Frame", "Pointer"}) {
      const GameObject* found = rect->GetGameObject().FindChild(part);
      ASSERT_NE(found, nullptr) << part;
      const UiRect* partRect = found->GetComponent<UiRect>();
      EXPECT_TRUE(found->IsActiveInHierarchy() && partRect && partRect->IsOnScreen()) << part;
      EXPECT_GT(partRect->ScreenBounds().Width(), 0) << part;
    }
    // The frame rings the track, and the pointer hangs under it towards the head.
    const Rect2 bar = rect->ScreenBounds();
    const Rect2 frame = rect->GetGameObject().FindChild("Frame")->GetComponent<UiRect>()->ScreenBounds();
    const Rect2 pointer = rect->GetGameObject().FindChild("Pointer")->GetComponent<UiRect>()->ScreenBounds();
    EXPECT_LT(frame.min.x, bar.min.x);
    EXPECT_GT(frame.max.y, bar.max.y);
    EXPECT_LT(pointer.max.y, bar.min.y + 1);
    EXPECT_NEAR(pointer.Center().x, bar.Center().x, 1);
  }
}

}  // namespace
}  // namespace sa::screens::test
