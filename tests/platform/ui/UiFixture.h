#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RecordingPainter.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sa::testing {

/// A world with one screen canvas on the logical 1080 × 2340 screen, the interface system and a
/// recording painter; frames are run by hand in the engine's phase order.
class UiFixture : public ::testing::Test {
 public:
  UiFixture() { ui.SetPainter(&painter); }

  /// An object with a UiRect under `parent` (the canvas when nullptr).
  UiRect& MakeRect(const std::string& name, const UiRectDef& def, GameObject* parent = nullptr) {
    GameObject& object = world.CreateObject(name, parent ? parent : &canvasObject);
    return object.AddComponent<UiRect>(def);
  }
  /// A raycast-target rectangle with its lower-left corner at `min` (canvas units) and `size`.
  UiRect& MakeBox(const std::string& name, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
    return MakeRect(name,
                    {.anchorMin = {0, 0},
                     .anchorMax = {0, 0},
                     .pivot = {0, 0},
                     .anchoredPosition = min,
                     .sizeDelta = size,
                     .raycastTarget = true},
                    parent);
  }
  /// Names of the elements hit at `point`, front to back.
  std::vector<std::string> HitNames(Vec2 point, const RaycastQuery& query = {}) {
    std::vector<std::string> names;
    for (UiRect* rect : ui.RaycastAll(point, query)) names.push_back(rect->GetGameObject().Name());
    return names;
  }
  /// One frame: input, starts, updates, render, destruction.
  void Frame() {
    time.BeginFrame(1.0 / 60.0);
    ui.OnInput(time);
    world.RunStarts();
    world.RunUpdates();
    world.RunLateUpdates();
    ui.OnRender(time);
    world.FlushDestroyed();
  }

  World world;
  Time time;
  GameObject& canvasObject = world.CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  UiSystem ui{world};
  RecordingPainter painter;
};

/// Expects two rectangles to match within `tolerance` on every corner coordinate.
inline void ExpectRectNear(const Rect2& actual, const Rect2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

}  // namespace sa::testing
