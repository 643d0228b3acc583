/*
 * Exercises the object tree of a World: parenting, lookup by name, path, tag and component type,
 * activation passed down from ancestors, scene unloading and the layer registry. Nearly every test
 * builds its own World and checks both what a lookup finds and what it must leave out, chiefly
 * inactive objects. Destruction is deferred, so the unloading test flushes before it counts the
 * roots.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace sa {
namespace {

// Two empty but distinct types, so a lookup for one must not return the other.
class Marker : public Component {};
class OtherMarker : public Component {};

TEST(Hierarchy, AMisuseAssertsWithThePathsOfTheObjectsInvolved) {
  World world;
  GameObject& stage = world.CreateObject("Stage");
  GameObject& group = world.CreateObject("Group1", &stage);
  World other;
  // EXPECT_DEBUG_DEATH expects a crash only in builds without NDEBUG; in others it merely runs the
  // statement. The message is a regular expression, hence the escaped parentheses.
  EXPECT_DEBUG_DEATH(stage.SetParent(&group),
                     "scene: /Stage: cannot parent an object under its own subtree \\(/Stage/Group1\\)");
  EXPECT_DEBUG_DEATH((void)group.Child(3),
                     "scene: /Stage/Group1: child index 3 out of range \\(0 children\\)");
  EXPECT_DEBUG_DEATH(group.SetLayer(40), "scene: /Stage/Group1: layer index must be in");
  EXPECT_DEBUG_DEATH(other.CreateObject("Stray", &group),
                     "scene: Stray: parent must live in this world \\(/Stage/Group1\\)");
}

TEST(Hierarchy, FindByNamePathAndTagSeesOnlyActiveObjects) {
  World world;
  GameObject& stage = world.CreateObject("Stage");
  GameObject& group = world.CreateObject("Group1", &stage);
  GameObject& target = world.CreateObject("Target2", &group);
  target.SetTag("Target");
  GameObject& hidden = world.CreateObject("Hidden", &stage);
  hidden.SetTag("Target");
  hidden.SetActive(false);

  // A bare name is found at any depth, here two levels below the root. With a slash the text is a
  // path from a root, and the leading slash is optional.
  EXPECT_EQ(world.Find("Target2"), &target);
  EXPECT_EQ(world.Find("Stage/Group1/Target2"), &target);
  EXPECT_EQ(world.Find("/Stage/Group1/Target2"), &target);
  EXPECT_EQ(world.Find("Hidden"), nullptr);
  EXPECT_EQ(world.Find("Stage/Hidden"), nullptr);
  EXPECT_EQ(stage.FindChild("Hidden"), &hidden);  // child lookup includes inactive ones
  EXPECT_EQ(stage.FindChild("Group1/Target2"), &target);
  EXPECT_EQ(stage.FindChild("Group1/Nope"), nullptr);
  // Two objects carry this tag, but the inactive one is passed over.
  EXPECT_EQ(world.FindWithTag("Target"), &target);
  std::vector<GameObject*> tagged;
  world.FindAllWithTag("Target", tagged);
  EXPECT_EQ(tagged, std::vector<GameObject*>{&target});
  EXPECT_EQ(target.Path(), "/Stage/Group1/Target2");
}

TEST(Hierarchy, ReparentingKeepsWorldPoseAndChildOrder) {
  World world;
  GameObject& a = world.CreateObject("A");
  a.GetTransform().SetPosition({10, 0, 0});
  a.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& b = world.CreateObject("B");
  b.GetTransform().SetPosition({10, 0, 5});
  b.SetParent(&a);
  EXPECT_TRUE(math::ApproxEqual(b.GetTransform().Position(), {10, 0, 5}));
  // A's forward is +x after the yaw, so the world point 5 along +z lies on A's local -x.
  EXPECT_NEAR(b.GetTransform().LocalPosition().x, -5.0f, 1e-5f);
  GameObject& c = world.CreateObject("C", &a);
  // The new object joins behind B, which is already child 0; moving it to index 0 then pushes B
  // back to 1.
  EXPECT_EQ(c.SiblingIndex(), 1u);
  c.SetSiblingIndex(0);
  EXPECT_EQ(&a.Child(0), &c);
  b.SetParent(nullptr);
  // The roots are now A and B, since C stays under A.
  EXPECT_EQ(world.RootCount(), 2u);
  EXPECT_TRUE(math::ApproxEqual(b.GetTransform().Position(), {10, 0, 5}));
}

TEST(Hierarchy, ReparentingUnderAnInactiveParentDisablesComponents) {
  World world;
  GameObject& parent = world.CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = world.CreateObject("Child");
  Marker& marker = child.AddComponent<Marker>();
  EXPECT_TRUE(marker.IsActiveAndEnabled());
  child.SetParent(&parent);
  // The marker's own enabled flag was never touched. The result depends on the ancestors too, so
  // activating the parent is enough to bring it back.
  EXPECT_FALSE(marker.IsActiveAndEnabled());
  parent.SetActive(true);
  EXPECT_TRUE(marker.IsActiveAndEnabled());
}

TEST(Hierarchy, ComponentLookups) {
  World world;
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root);
  Marker& onChild = child.AddComponent<Marker>();
  OtherMarker& onRoot = root.AddComponent<OtherMarker>();
  // GetComponent looks at the object itself, not at its children.
  EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &onChild);
  EXPECT_EQ(child.GetComponentInParent<OtherMarker>(), &onRoot);
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  // Passing true includes inactive objects, which the default leaves out.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &onChild);
  std::vector<Marker*> all;
  root.GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<OtherMarker>(), &onRoot);
}

TEST(Hierarchy, UnloadSceneKeepsObjectsMarkedToSurvive) {
  World world;
  GameObject& keep = world.CreateObject("Keep");
  keep.SetSceneName("Splash");
  // Keep and Drop share a scene name, so this flag alone decides which survives. Other belongs to
  // another scene and shows that unloading is selective.
  keep.SetDontDestroyOnLoad(true);
  GameObject& drop = world.CreateObject("Drop");
  drop.SetSceneName("Splash");
  GameObject& other = world.CreateObject("Other");
  other.SetSceneName("CarGame");
  world.UnloadScene("Splash");
  world.FlushDestroyed();
  ASSERT_EQ(world.RootCount(), 2u);
  EXPECT_EQ(world.Root(0).Name(), "Keep");
  EXPECT_EQ(world.Root(1).Name(), "Other");
}

TEST(Hierarchy, LayersAreNamedOnFirstUse) {
  LayerRegistry layers;
  EXPECT_EQ(layers.Find("Default"), 0);
  const int target = layers.Define("Target");
  EXPECT_EQ(target, 1);
  EXPECT_EQ(layers.Define("Target"), 1);
  EXPECT_EQ(layers.Define("Wall"), 2);
  // Target is bit 1 and Wall is bit 2, so the mask is 2 + 4 = 6. The undefined name adds no bit.
  EXPECT_EQ(layers.Mask({"Target", "Wall", "Unknown"}), 0b110u);
  for (int i = 3; i < 32; ++i) layers.Define("L" + std::to_string(i));
  // Default, Target, Wall and the 29 names from the loop fill all 32 layers, so a further name
  // gets -1 instead of an index.
  EXPECT_EQ(layers.Define("OneTooMany"), -1);
}

}  // namespace
}  // namespace sa
