/*
 * Checks how objects crossed by an aiming stroke bend its flight path and light up. The
 * parameterised test draws one stroke over empty ground to learn its points, puts an obstacle on
 * one of them, then repeats the stroke and compares the two paths. The obstacle has to come after
 * the first stroke, since its place is taken from those points. A separate test drives the outline
 * switch directly, without any stroke.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AimingFixture.h"
#include "aiming/OutLineChanger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/components/MeshRenderer.h"
#include "stages/InteractionButton.h"
#include "stages/WindowController.h"
#include "targets/Enemy.h"

namespace sa::test {
namespace {

/// What stands in the stroke's way.
enum class Obstacle { LiveTarget, DeadTarget, Prop, Window, BareCollider };

struct AimCase {
  std::string name;
  Obstacle obstacle;
  bool aimed;     ///< its aim point joins the flight path (once)
  bool outlined;  ///< it is highlighted while the stroke runs
  // Measured from the object's position on the ground, not from the centre of its box.
  Vec3 aimOffset;
};

class AimSupportTest : public AimingFixture, public ::testing::WithParamInterface<AimCase> {
 protected:
  /// Up the screen and back down the same way, so the stroke crosses everything twice; well
  /// within the ink.
  void ThereAndBack() {
    // The counts 28 and 28 add up to the 56 points the test expects of an unobstructed stroke, so
    // changing either breaks that check.
    finger->Press({540, 300}).MoveTo({540, 1000}, 28).MoveTo({540, 400}, 28);
    PlayScript();
  }

  /// An obstacle standing on the ground at the flight point `at`, its box reaching the gun height.
  OutLineChanger* Place(Obstacle kind, const Vec3& at) {
    GameObject& object = engine.GetWorld().CreateObject("Obstacle");
    // The object stays at height 0 and only its box is raised by `at.y`, so the stroke meets the
    // box while the expected aim point is still counted from the ground.
    object.GetTransform().SetPosition({at.x, 0, at.z});
    object.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, at.y, 0}, .size = {0.3f, 0.3f, 0.3f}});
    mesh = &object.AddComponent<render::MeshRenderer>();
    OutLineChanger* changer = nullptr;
    switch (kind) {
      case Obstacle::LiveTarget:
        changer = &object.AddComponent<Enemy>();
        break;
      case Obstacle::DeadTarget: {
        Enemy& dead = object.AddComponent<Enemy>();
        dead.isDie = true;
        changer = &dead;
        break;
      }
      case Obstacle::Prop:
        changer = &object.AddComponent<InteractionButton>();
        break;
      case Obstacle::Window:
        changer = &object.AddComponent<WindowController>();
        break;
      case Obstacle::BareCollider:
        break;
    }
    // A bare collider has no changer to wire, yet its mesh exists, so the outline check can still
    // read it.
    if (changer) {
      changer->render = mesh;
      changer->outLineMaterial = true;
    }
    obstacle = &object;
    return changer;
  }

  render::MeshRenderer* mesh = nullptr;
  GameObject* obstacle = nullptr;
};

TEST_P(AimSupportTest, CrossedObjectsBendThePathOncePerStroke) {
  StartPlaying();
  ThereAndBack();
  finger->Release();
  Frames(1);
  // The probe stroke met nothing; the same stroke again meets what now stands at its 20th point.
  const std::vector<Vec3> probe = Recorder().stroke.points;
  // `probe` is a copy because the next stroke refills the recorder's own points. Index 19 lies on
  // the way up, before the turn at 28, so the way down crosses the obstacle again.
  ASSERT_EQ(probe.size(), 56u);
  Place(GetParam().obstacle, probe[19]);

  // The finger stays down after this stroke, because the outline is checked while the stroke is
  // still running.
  ThereAndBack();
  const std::vector<Vec3>& path = Recorder().stroke.points;
  const Vec3 aimPoint = obstacle->GetTransform().Position() + GetParam().aimOffset;
  const auto isAim = [&](const Vec3& p) { return math::ApproxEqual(p, aimPoint); };
  // Two crossings must still add a single aim point, giving 57 points instead of 56.
  EXPECT_EQ(std::count_if(path.begin(), path.end(), isAim), GetParam().aimed ? 1 : 0);
  EXPECT_EQ(path.size(), probe.size() + (GetParam().aimed ? 1u : 0u));
  if (GetParam().aimed) {
    const auto at = std::find_if(path.begin(), path.end(), isAim);
    ASSERT_NE(at, path.begin());
    // Points before the inserted one keep their probe index: with the aim point at 20, entry 19
    // must equal `probe[19]`.
    EXPECT_TRUE(math::ApproxEqual(*(at - 1), probe[static_cast<std::size_t>(at - path.begin() - 1)]))
        << "the aim point follows the sample that touched the object";
  }
  EXPECT_EQ(mesh->outline, GetParam().outlined);

  finger->Release();
  Frames(1);
  EXPECT_FALSE(mesh->outline) << "the stroke's end takes every outline off";
  EXPECT_TRUE(Recorder().aimSupportDic.empty());
}

// A dead target still bends the path but is not highlighted. For the unaimed cases the offset only
// names a point that must be absent from the path.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, AimSupportTest,
    ::testing::Values(AimCase{"LiveTarget", Obstacle::LiveTarget, true, true, {0, 0.5f, 0}},
                      AimCase{"DeadTarget", Obstacle::DeadTarget, true, false, {0, 0.5f, 0}},
                      AimCase{"Prop", Obstacle::Prop, true, true, {0, 0.2f, 0}},
                      AimCase{"Window", Obstacle::Window, false, false, {0, 0.2f, 0}},
                      AimCase{"BareCollider", Obstacle::BareCollider, false, false, {0, 0.2f, 0}}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return info.param.name; });

TEST(OutLineChangerTest, HighlightRestoresTheRenderersOwnLook) {
  World world;
  GameObject& object = world.CreateObject("Prop");
  render::MeshRenderer& mesh = object.AddComponent<render::MeshRenderer>();
  OutLineChanger& changer = object.AddComponent<OutLineChanger>();
  changer.render = &mesh;

  changer.SetOutLineValues(true);
  EXPECT_FALSE(mesh.outline) << "no outline look: never outlined";

  changer.outLineMaterial = true;
  changer.SetOutLineValues(false);
  EXPECT_FALSE(changer.defaultMaterial.has_value()) << "off before any on captures nothing";
  changer.SetOutLineValues(true);
  // The repeated call comes when the mesh is already outlined; capturing again here would make the
  // later switch-off restore true.
  changer.SetOutLineValues(true);
  EXPECT_TRUE(mesh.outline);
  changer.SetOutLineValues(false);
  EXPECT_FALSE(mesh.outline) << "a second on must not capture the outline as the own look";

  mesh.outline = true;  // a renderer drawn outlined by design keeps it
  // A new changer has captured nothing yet, so its first switch-on records the outline set by hand
  // and its switch-off gives that back.
  OutLineChanger& other = world.CreateObject("Sign").AddComponent<OutLineChanger>();
  other.render = &mesh;
  other.outLineMaterial = true;
  other.SetOutLineValues(true);
  other.SetOutLineValues(false);
  EXPECT_TRUE(mesh.outline);
}

}  // namespace
}  // namespace sa::test
