#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/scene/World.h"
#include "stages/Interaction.h"
#include "stages/Reinforcement.h"

namespace sa::test {
namespace {

/// A prop that does nothing when set off: only the base's outline and reset are under test.
class QuietProp : public Interaction {
 public:
  void OnInteraction() override {}
};

/// One child of a test prop: whether it has a mesh, and that mesh's own look (outlined or not).
struct Part {
  bool mesh = true;
  bool outlinedLook = false;
};

struct OutlineCase {
  const char* name;
  std::vector<Part> parts;
  bool withRender;        ///< the prop names one renderer of its own
  bool withOutline;       ///< `outLineMaterial` is set
  std::vector<bool> on;   ///< each child's outline after switching on ("render" last when named)
  std::vector<bool> off;  ///< and after switching off again
};

class InteractionOutline : public ::testing::TestWithParam<OutlineCase> {
 protected:
  ~InteractionOutline() override { world.DestroyAll(); }

  /// The child meshes' outline flags, then the prop's own renderer's when it has one.
  std::vector<bool> Flags() const {
    std::vector<bool> flags;
    for (std::size_t i = 0; i < prop->ChildCount(); ++i) {
      auto* mesh = prop->Child(i).GetComponent<render::MeshRenderer>();
      flags.push_back(mesh && mesh->outline);
    }
    if (own) flags.push_back(own->outline);
    return flags;
  }

  World world;
  GameObject* prop = nullptr;
  render::MeshRenderer* own = nullptr;
};

TEST_P(InteractionOutline, CoversEveryChildButTheLastAndRestoresTheFirstMeshesLook) {
  const OutlineCase& c = GetParam();
  prop = &world.CreateObject("Prop");
  auto& interaction = prop->AddComponent<QuietProp>();
  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    GameObject& child = world.CreateObject("Part" + std::to_string(i), prop);
    if (c.parts[i].mesh) child.AddComponent<render::MeshRenderer>().outline = c.parts[i].outlinedLook;
  }
  if (c.withRender) {
    own = &prop->AddComponent<render::MeshRenderer>();
    interaction.render = own;
  }
  interaction.outLineMaterial = c.withOutline;

  interaction.SetOutLineValues(true);
  EXPECT_EQ(Flags(), c.on);
  interaction.SetOutLineValues(false);
  EXPECT_EQ(Flags(), c.off);
}

INSTANTIATE_TEST_SUITE_P(
    Props, InteractionOutline,
    ::testing::Values(
        // The second mesh has a look of its own; off gives it the first mesh's, as captured.
        OutlineCase{"ThreeMeshesNoRender",
                    {{true, false}, {true, true}, {true, false}},
                    false,
                    true,
                    {true, true, false},
                    {false, false, false}},
        // The look is taken from the first child that has a mesh.
        OutlineCase{"FirstChildWithoutAMesh",
                    {{false, false}, {true, true}, {true, false}, {true, false}},
                    false,
                    true,
                    {false, true, true, false},
                    {false, true, true, false}},
        OutlineCase{"OneChildIsLeftAlone", {{true, false}}, false, true, {false}, {false}},
        OutlineCase{"NoOutlineLook",
                    {{true, false}, {true, false}, {true, false}},
                    false,
                    false,
                    {false, false, false},
                    {false, false, false}},
        // With its own renderer the prop outlines that one only, as every outlined object does.
        OutlineCase{"OwnRenderer",
                    {{true, false}, {true, false}, {true, false}},
                    true,
                    true,
                    {false, false, false, true},
                    {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

class InteractionReset : public PropsFixture {};

TEST_F(InteractionReset, PutsTheBodiesStillFrozenAndHomeTheEffectAwayAndTheAnimatorOn) {
  StartYard();
  Reinforcement& load = Yard<Reinforcement>("LowLoad/Load");
  GameObject& object = load.GetGameObject();
  const Vec3 hung = object.GetTransform().LocalPosition();
  auto& animator = object.AddComponent<Animator>();
  // A child with a body of its own, knocked out of place as a blast would leave it.
  GameObject& crate = *object.FindChild("Crate");
  auto& crateBody = crate.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1});
  crate.GetTransform().SetLocalPosition({0.4f, -0.2f, 0.1f});
  crate.GetTransform().SetLocalEulerAngles({0, 30, 0});
  crateBody.SetVelocity({1, 2, 0});
  load.OnInteraction();
  Frames(10);
  animator.SetEnabled(false);
  ASSERT_TRUE(load.effect->ActiveSelf());

  ResetStage();
  EXPECT_FALSE(load.isUse);
  EXPECT_FALSE(load.effect->ActiveSelf());
  EXPECT_TRUE(animator.IsEnabled());
  EXPECT_EQ(object.Parent(), CurrentStage().GetGameObject().FindChild("LowLoad")) << "hangs where it was";
  EXPECT_TRUE(math::ApproxEqual(object.GetTransform().LocalPosition(), hung));
  EXPECT_TRUE(load.rb->IsKinematic());
  EXPECT_EQ(load.rb->Constraints(), RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(math::ApproxEqual(crate.GetTransform().LocalPosition(), {0, 0, 0}));
  EXPECT_TRUE(math::ApproxEqual(crate.GetTransform().LocalEulerAngles(), {0, 0, 0}));
  EXPECT_TRUE(math::ApproxEqual(crateBody.Velocity(), {0, 0, 0}));
  EXPECT_EQ(crateBody.Constraints(), RigidbodyConstraints::FreezeAll);
}

class AimPreview : public PropsFixture {};

TEST_F(AimPreview, OutlinesEveryMeshOfACrossedPropUntilTheStrokeEnds) {
  StartYard();
  // The low load's crate hangs across the gun's height, 0.55 to 1.55 above the floor.
  Reinforcement& load = Yard<Reinforcement>("LowLoad/Load");
  GameObject& object = load.GetGameObject();
  std::vector<render::MeshRenderer*> meshes;
  for (const char* part : {"Crate", "StrapTop", "StrapBottom", "Hook", "Cable"}) {
    meshes.push_back(object.FindChild(part)->GetComponent<render::MeshRenderer>());
  }
  const Vec3 crate = object.FindChild("Crate")->GetTransform().Position();
  Recorder().AimSupport({crate.x, GunHeight, crate.z});
  for (render::MeshRenderer* mesh : meshes) {
    SCOPED_TRACE(mesh->GetGameObject().Name());
    EXPECT_TRUE(mesh->outline) << "outlined while the stroke is drawn";
  }
  Recorder().OffLineRenderer();
  for (render::MeshRenderer* mesh : meshes) {
    SCOPED_TRACE(mesh->GetGameObject().Name());
    EXPECT_FALSE(mesh->outline) << "the outline goes when the stroke ends";
  }
}

}  // namespace
}  // namespace sa::test
