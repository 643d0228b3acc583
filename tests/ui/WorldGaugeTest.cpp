#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HudFixture.h"
#include "platform/engine/RenderSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraView.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/vcam/CameraLens.h"
#include "targets/Enemy.h"
#include "ui/WorldCanvasController.h"

// The attack gauge as a player reads it: an upright bar facing the screen over its target,
// gone while the target cannot be seen.
namespace sa {
namespace {

class WorldGaugeTest : public test::HudFixture {
 protected:
  void SetUp() override {
    LoadWith("OneGroup");
    World& world = engine.GetWorld();
    camera = &world.CreateObject("Main Camera");
    camera->GetTransform().SetPosition({0, 4, -8});
    camera->GetTransform().SetLocalEulerAngles({20, 0, 0});
    camera->AddComponent<CameraLens>().SetFieldOfView(46);
    engine.Cameras().SetMainCamera(camera);
    GameObject& holder = world.CreateObject("WorldCanvas");
    holder.AddComponent<Canvas>(CanvasDef{.mode = CanvasMode::WorldSpace});
    gauges = &holder.AddComponent<WorldCanvasController>();
  }

  render::CameraView View() const { return RenderSystem::ViewOf(*camera); }
  Vec3 Ahead(float metres) const {
    const render::CameraView view = View();
    return view.position + view.Forward() * metres;
  }
  UiRect& NewGauge(const Vec3& point) {
    Slider* gauge = gauges->OnGague(point);
    EXPECT_NE(gauge, nullptr);
    return *gauge->GetGameObject().GetComponent<UiRect>();
  }
  /// A box standing in the world at `centre`; `alpha` below 1 draws it as glass, and 0 draws
  /// nothing on the box's own object.
  GameObject& Box(const Vec3& centre, const Vec3& size, float alpha = 1, bool body = false) {
    GameObject& box = engine.GetWorld().CreateObject("Box");
    box.GetTransform().SetPosition(centre);
    box.AddComponent<BoxCollider>(BoxColliderDef{.size = size});
    if (alpha > 0) {
      auto& mesh = box.AddComponent<render::MeshRenderer>();
      mesh.size = size;
      mesh.color = {0.5f, 0.5f, 0.5f, alpha};
    }
    if (body) box.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    return box;
  }

  /// Checks the element is drawn as an upright rectangle facing the screen: its local x runs
  /// along the screen's x, its local y along the screen's y, both at one scale (no slant, no
  /// squash, not mirrored).
  static ::testing::AssertionResult Upright(const UiRect& rect) {
    const Affine2& onScreen = rect.LocalToScreen();
    const float alongX = glm::length(onScreen.axisX);
    const float alongY = glm::length(onScreen.axisY);
    if (alongX <= 0 || alongY <= 0) return ::testing::AssertionFailure() << "flattened to nothing";
    const bool upright =
        onScreen.axisX.x > 0 && onScreen.axisY.y > 0 && std::abs(onScreen.axisX.y) < 0.01f * alongX &&
        std::abs(onScreen.axisY.x) < 0.01f * alongY && std::abs(alongX - alongY) < 0.01f * alongX;
    if (upright) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "local x goes to (" << onScreen.axisX.x << ", " << onScreen.axisX.y << "), local y to ("
           << onScreen.axisY.x << ", " << onScreen.axisY.y << ") on screen";
  }

  GameObject* camera = nullptr;
  WorldCanvasController* gauges = nullptr;
};

// The camera brain moves the main camera after the canvas has been placed for the frame; the
// picture must still show the gauge square to the screen, not as a slab seen at a slant.
TEST_F(WorldGaugeTest, AGaugeStaysUprightAndFacingTheScreenWhenTheCameraMovesAfterItWasPlaced) {
  struct Case {
    const char* name;
    Vec3 move;    ///< metres the camera moves after the placement
    Vec3 angles;  ///< its new Euler angles, degrees
  };
  const Vec3 point = Ahead(6);
  UiRect& rect = NewGauge(point);
  for (const Case& c : {Case{"pan", {0.4f, 0, 0.3f}, {20, 12, 0}}, Case{"cut", {3, 1, -2}, {35, -40, 0}},
                        Case{"roll", {0, 0, 0}, {20, 0, 8}}}) {
    SCOPED_TRACE(c.name);
    camera->GetTransform().SetPosition({0, 4, -8});
    camera->GetTransform().SetLocalEulerAngles({20, 0, 0});
    gauges->Pin(rect, point, Enemy::GaugeScale);
    camera->GetTransform().SetPosition(Vec3{0, 4, -8} + c.move);
    camera->GetTransform().SetLocalEulerAngles(c.angles);
    engine.Ui().UpdateLayout();
    if (c.angles.z == 0) {
      EXPECT_TRUE(Upright(rect));
    } else {
      // A rolled camera turns the whole picture; the gauge turns with the world, square to it.
      const Affine2& onScreen = rect.LocalToScreen();
      EXPECT_NEAR(glm::dot(onScreen.axisX, onScreen.axisY), 0,
                  0.01f * glm::length(onScreen.axisX) * glm::length(onScreen.axisY));
    }
    // Placed again for the new view (the next frame), it is over its point there.
    gauges->Pin(rect, point, Enemy::GaugeScale);
    engine.Ui().UpdateLayout();
    const Vec3 expected = render::WorldToScreen(View(), point);
    EXPECT_NEAR(rect.ScreenBounds().Center().x, expected.x, 0.5f);
    EXPECT_NEAR(rect.ScreenBounds().Center().y, expected.y, 0.5f);
  }
}

// What hides a target from a person hides its gauge: an opaque wall, a prop, a hostage in
// front. Glass does not, and neither do the target's own body and the agent's.
TEST_F(WorldGaugeTest, AGaugeShowsOnlyWhileItsTargetIsInTheCamerasSight) {
  enum class Between { Wall, Glass, CrateStack, DisplayCase, Bystander, OwnBody, Agent };
  struct Case {
    const char* name;
    Between what;
    bool seen;
  };
  const Vec3 head = Ahead(8);
  const Vec3 chest = head - Vec3(0, 0.45f, 0);
  GameObject& owner = engine.GetWorld().CreateObject("Target");
  GameObject& agent = engine.GetWorld().CreateObject("Agent");
  WorldCanvasController::Sight sight;
  sight.points[0] = head;
  sight.points[1] = chest;
  sight.count = 2;
  sight.passes[0] = Ref<GameObject>(&owner);
  sight.passes[1] = Ref<GameObject>(&agent);
  const Vec3 above = head + Vec3(0, 0.3f, 0);
  UiRect& rect = NewGauge(above);
  gauges->Pin(rect, above, Enemy::GaugeScale, sight);
  EXPECT_TRUE(gauges->InSight(head, sight));
  EXPECT_GT(rect.LocalScale().x, 0) << "nothing in the way";
  for (const Case& c :
       {Case{"wall", Between::Wall, false}, Case{"glass", Between::Glass, true},
        Case{"a crate stack", Between::CrateStack, false}, Case{"a display case", Between::DisplayCase, true},
        Case{"a hostage in front", Between::Bystander, false}, Case{"its own body", Between::OwnBody, true},
        Case{"the agent", Between::Agent, true}}) {
    SCOPED_TRACE(c.name);
    const bool parts = c.what == Between::CrateStack || c.what == Between::DisplayCase;
    const float alpha = c.what == Between::Glass ? 0.35f : parts ? 0.0f : 1.0f;
    GameObject& between =
        Box(Ahead(4), {3, 3, 0.3f}, alpha,
            c.what == Between::Bystander || c.what == Between::OwnBody || c.what == Between::Agent);
    if (parts) {
      // One box round its parts (crates; a cabinet and the glass on it); the collider's own
      // object draws nothing.
      for (const float partAlpha : {1.0f, c.what == Between::DisplayCase ? 0.25f : 1.0f}) {
        GameObject& part = engine.GetWorld().CreateObject("Part");
        part.SetParent(&between, false);
        part.AddComponent<render::MeshRenderer>().color = {0.5f, 0.6f, 0.7f, partAlpha};
      }
    }
    if (c.what == Between::OwnBody) between.SetParent(&owner, true);
    if (c.what == Between::Agent) between.SetParent(&agent, true);
    Frames(1);
    EXPECT_EQ(gauges->InSight(head, sight), c.seen);
    EXPECT_EQ(rect.LocalScale().x > 0, c.seen) << "kept over its point every frame";
    engine.GetWorld().Destroy(between);
    Frames(2);
    EXPECT_GT(rect.LocalScale().x, 0) << "back once nothing is in the way";
  }

  // A low wall that hides the chest but not the head leaves the target, and its gauge, in sight.
  const render::CameraView view = View();
  GameObject& wall = Box(view.position + (chest - view.position) * 0.5f, {3, 0.3f, 0.3f});
  Frames(1);
  EXPECT_FALSE(gauges->InSight(chest, sight));
  EXPECT_TRUE(gauges->InSight(head, sight));
  EXPECT_GT(rect.LocalScale().x, 0);
  engine.GetWorld().Destroy(wall);
}

}  // namespace
}  // namespace sa
