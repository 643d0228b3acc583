#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/CameraView.h"
#include "platform/render/ScreenMapping.h"
#include "platform/scene/GameObject.h"
#include "screens/PlayedScreen.h"
#include "stages/WindowController.h"

// A prop's moment as a player sees it in a shipped stage: played offscreen to the screen a
// screenshot run stops on, the picture read where the props' pieces are.
namespace sa::test {
namespace {

using screens::test::PlayedScreen;

/// The first window of the current stage, or nullptr.
WindowController* StageWindow() {
  const StageManager* stages = StageManager::Existing();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  return stage ? stage->GetGameObject().GetComponentInChildren<WindowController>() : nullptr;
}

// Level 13: the agent's first shot out of the flat's window breaks the pane over the terrace.
TEST(PropScreenTest, AShatteredPaneShowsItsShardsInTheAirWhereThePaneWas) {
  auto played = PlayedScreen::Play(app::Screen::Shatter, 13);
  ASSERT_TRUE(played) << played.GetError().message;
  PlayedScreen& screen = *played.Value();
  RecordProperty("picture", screen.PicturePath());
  WindowController* window = StageWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isUse);
  EXPECT_FALSE(window->full->IsActiveInHierarchy()) << "the intact pane is gone";
  ASSERT_TRUE(window->windows->IsActiveInHierarchy());

  const GameObject* camera = screen.GetEngine().Cameras().MainCamera();
  ASSERT_NE(camera, nullptr);
  const render::CameraView view = RenderSystem::ViewOf(*camera);
  const render::Image& picture = screen.Picture();
  const Vec3 pane = window->GetTransform().Position();
  int onScreen = 0;
  int glassy = 0;
  int thrown = 0;
  const GameObject& holder = *window->windows;
  for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
    const Vec3 at = holder.Child(i).GetTransform().Position();
    // Out of the pane's plane: thrown by the shot's blast, not still standing in the frame.
    if (std::abs(glm::dot(at - pane, window->GetTransform().Forward())) > 0.05f) ++thrown;
    const Vec3 point = render::WorldToScreen(view, at);
    if (point.z <= 0 || point.x < 0 || point.y < 0 || point.x >= render::ScreenMapping::LogicalWidth ||
        point.y >= render::ScreenMapping::LogicalHeight) {
      continue;
    }
    ++onScreen;
    const int x = static_cast<int>(point.x / render::ScreenMapping::LogicalWidth * picture.width);
    const int y = static_cast<int>((1 - point.y / render::ScreenMapping::LogicalHeight) * picture.height);
    const Color pixel = picture.At(x, y);
    // Pale blue glass over whatever lies behind it: bluer than it is red.
    if (pixel.b > pixel.r + 0.05f) ++glassy;
  }
  EXPECT_GE(onScreen, 8) << "most of the twelve shards are in the picture";
  EXPECT_GE(thrown, 8) << "and in the air";
  EXPECT_GE(glassy * 2, onScreen) << "drawn as glass where they are";
}

}  // namespace
}  // namespace sa::test
