/*
 * Checks how JSON templates and scenes become live objects: fields, references, prefab overrides,
 * activation, and the exact error lines for bad input. Most tests write files under the fixture's
 * `dir`, build them into `world` through the library, and inspect the objects or the error
 * returned. References are the recurring theme, since a path is resolved against the template that
 * wrote it, whatever the instance is later called. A test that rewrites a resource it has already
 * built needs a new TemplateLibrary, because a library can keep what it has loaded.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

using test::Marker;
using test::Mover;

// Gives each test a library of its own on the fixture's folder.
class TemplateLibraryTest : public test::ContentFixture {
 protected:
  // Initialised from base class members, which are constructed before this one, so the folder path
  // and registry are ready.
  TemplateLibrary library{dir.string(), registry};
};

// Uses a local registry, so types registered by the fixture play no part. EXPECT_DEBUG_DEATH
// expects the process to die only in debug builds; with NDEBUG defined it simply runs the
// statement. The text is a pattern matched against the error output.
TEST(ComponentRegistry, ATypeRegisteredTwiceAssertsWithItsName) {
  ComponentRegistry registry;
  registry.Register<Mover>();
  EXPECT_DEBUG_DEATH(registry.Register<Mover>(), "content: component type \"Mover\" registered twice");
}

// Target1 refers to Goal and Target2, which come later in the file, and to itself. Its references
// can therefore be filled in only once the whole tree exists, yet they must be ready before Awake
// runs.
TEST_F(TemplateLibraryTest, BuildsObjectsFieldsAndReferencesBeforeAwake) {
  Write("stages/1~10/1", R"({
    "name": "Stage", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "children": [
      {"name": "Group1", "children": [
        {"name": "Target1", "tag": "Target", "layer": "Target",
         "components": [{"type": "Mover", "speed": 3.5, "lives": 2, "loop": true, "label": "a",
                         "offset": [0, 1, 0], "tint": [1, 0, 0], "points": [[0, 0, 1], [2, 0, 3]],
                         "target": "/Stage/Goal", "partner": "/Stage/Group1/Target2",
                         "group": ["/Stage/Group1/Target1", "/Stage/Group1/Target2"]}]},
        {"name": "Target2", "active": false, "components": [{"type": "Mover"}]}
      ]},
      {"name": "Goal"}
    ]})");
  auto built = library.Instantiate(world, "stages/1~10/1");
  ASSERT_TRUE(built) << built.GetError().message;
  GameObject& stage = *built.Value();
  EXPECT_TRUE(math::ApproxEqual(stage.GetTransform().Position(), {1, 2, 3}));
  GameObject* target1 = stage.FindChild("Group1/Target1");
  ASSERT_NE(target1, nullptr);
  EXPECT_EQ(target1->Tag(), "Target");
  EXPECT_EQ(world.Layers().Name(target1->Layer()), "Target");
  Mover& mover = *target1->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(mover.speed, 3.5f);
  EXPECT_EQ(mover.lives, 2);
  EXPECT_TRUE(mover.loop);
  EXPECT_EQ(mover.label, "a");
  // The file gives three channels, so the fourth, alpha, has to default to 1.
  EXPECT_EQ(mover.tint, (Color{1, 0, 0, 1}));
  ASSERT_EQ(mover.points.size(), 2u);
  EXPECT_EQ(mover.target.Get(), stage.FindChild("Goal"));
  // `target` refers to an object but `partner` to a component: the same kind of path leads to the
  // Mover found on the named object. Target2 being inactive does not prevent that.
  EXPECT_EQ(mover.partner.Get(), stage.FindChild("Group1/Target2")->GetComponent<Mover>());
  ASSERT_EQ(mover.group.size(), 2u);
  EXPECT_EQ(mover.group[0].Get(), target1);
  // These two members keep what Awake saw, so they prove the order: fields and references were set
  // first. Reading `speed` afterwards could not show that.
  EXPECT_FLOAT_EQ(mover.speedSeenByAwake, 3.5f);
  EXPECT_TRUE(mover.targetSeenByAwake);
  EXPECT_FALSE(stage.FindChild("Group1/Target2")->ActiveSelf());
  // Without the flush a temporary root already marked for destruction could still be counted.
  world.FlushDestroyed();
  EXPECT_EQ(world.RootCount(), 1u) << "the build holder must be gone";
}

// Left and Right share one prefab. Left overrides `lives` and so keeps speed 2 from the prefab;
// the key "Head:Marker" reaches the Marker on the child Head. The prefab's own "/Target/Head" must
// still work although no instance is called Target, while Right's override "/Stage/Left" is read
// from the stage's root.
TEST_F(TemplateLibraryTest, PrefabInstancesOverrideOnlyWhatDiffers) {
  Write("prefabs/Target", R"({
    "name": "Target", "tag": "Target",
    "components": [{"type": "Mover", "speed": 2, "target": "/Target/Head"}],
    "children": [{"name": "Head", "components": [{"type": "Marker", "kind": 1}]}]})");
  Write("stages/s", R"({
    "name": "Stage",
    "children": [
      {"prefab": "prefabs/Target", "name": "Left", "position": [-2, 0, 0],
       "overrides": {"Mover": {"lives": 3}, "Head:Marker": {"kind": 2}},
       "children": [{"name": "Hat"}]},
      {"prefab": "prefabs/Target", "name": "Right", "overrides": {"Mover": {"target": "/Stage/Left"}}}
    ]})");
  auto built = library.Instantiate(world, "stages/s");
  ASSERT_TRUE(built) << built.GetError().message;
  GameObject& stage = *built.Value();
  GameObject& left = *stage.FindChild("Left");
  Mover& leftMover = *left.GetComponent<Mover>();
  EXPECT_FLOAT_EQ(leftMover.speed, 2.0f);
  EXPECT_EQ(leftMover.lives, 3);
  EXPECT_EQ(leftMover.target.Get(), left.FindChild("Head")) << "prefab paths resolve inside the instance";
  EXPECT_EQ(left.FindChild("Head")->GetComponent<Marker>()->kind, 2);
  // A child listed next to "prefab" is added to the prefab's children and does not replace them:
  // Head was found just above.
  EXPECT_NE(left.FindChild("Hat"), nullptr);
  EXPECT_EQ(left.Tag(), "Target");
  EXPECT_FLOAT_EQ(left.GetTransform().LocalPosition().x, -2.0f);
  EXPECT_EQ(stage.FindChild("Right")->GetComponent<Mover>()->target.Get(), &left)
      << "override paths resolve in the outer template";
}

// "under" takes a path relative to the instance root and hangs the added child there. The first
// file holds one valid and one invalid use, and the invalid one fails the whole build.
TEST_F(TemplateLibraryTest, AddedChildrenCanGoUnderADescendantOfThePrefab) {
  Write("prefabs/Body",
        R"({"name": "Body", "children": [{"name": "Arm", "children": [{"name": "Socket"}]}]})");
  Write("stages/u", R"({"name": "Agent", "children": [
    {"prefab": "prefabs/Body", "children": [{"name": "Gun", "under": "Arm/Socket"}]},
    {"prefab": "prefabs/Body", "name": "Bad", "children": [{"name": "Gun", "under": "Leg"}]}]})");
  auto failed = library.Instantiate(world, "stages/u");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.GetError().message, "content: stages/u.json: /Agent/Bad: under: no descendant \"Leg\"");
  Write("stages/u", R"({"name": "Agent", "children": [
    {"prefab": "prefabs/Body", "children": [{"name": "Gun", "under": "Arm/Socket"}]}]})");
  // The same resource was just rewritten, so the fixture's library, which has already read the
  // first text, is not used again.
  TemplateLibrary fresh(dir.string(), registry);
  auto built = fresh.Instantiate(world, "stages/u");
  ASSERT_TRUE(built) << built.GetError().message;
  // The instance has no name of its own in the stage, so it keeps the prefab's name, Body.
  EXPECT_NE(built.Value()->FindChild("Body/Arm/Socket/Gun"), nullptr);
}

// Covers one mistake per row and compares whole messages, so changing the wording of an error in
// the loader means changing it here too.
TEST_F(TemplateLibraryTest, MalformedFilesFailWithOneClearLineEach) {
  Write("prefabs/Loop", R"({"prefab": "prefabs/Loop"})");
  // A null `expected` marks text that is not JSON at all; there only the start of the message is
  // compared.
  struct Case {
    const char* text;
    const char* expected;
  };
  // Some rows depend on what is on disk. prefabs/Loop exists and names itself, so the error is
  // reported against Loop.json and not the stage. prefabs/Target is never written in this test, so
  // that row stops at the unopened file before its overrides matter. The last two rows are an
  // array that is never closed and an empty file.
  const Case cases[] = {
      {R"({"name": "Stage", "children": [{"name": "Group1", "children": [{"name": "Target2",
          "components": [{"type": "Mover", "speed": "fast"}]}]}]})",
       "content: stages/bad.json: /Stage/Group1/Target2: Mover.speed: expected a number"},
      {R"({"name": "S", "components": [{"type": "Mover", "lives": 1.5}]})",
       "content: stages/bad.json: /S: Mover.lives: expected an integer"},
      {R"({"name": "S", "components": [{"type": "Marker", "kind": 7}]})",
       "content: stages/bad.json: /S: Marker.kind: expected an integer from 0 to 2"},
      {R"({"name": "S", "components": [{"type": "Mover", "offset": [1, 2]}]})",
       "content: stages/bad.json: /S: Mover.offset: expected an array of 3 numbers"},
      {R"({"name": "S", "components": [{"type": "Mover", "sped": 1}]})",
       "content: stages/bad.json: /S: Mover.sped: unknown field"},
      {R"({"name": "S", "components": [{"type": "Nope"}]})",
       "content: stages/bad.json: /S: unknown component type \"Nope\""},
      {R"({"name": "S", "components": [{"speed": 1}]})",
       "content: stages/bad.json: /S: components: each entry needs a \"type\" string"},
      {R"({"name": "S", "components": [{"type": "Mover", "target": "/S/Missing"}]})",
       "content: stages/bad.json: /S: Mover.target: no object at \"/S/Missing\""},
      {R"({"name": "S", "children": [{"name": "C"}], "components": [{"type": "Mover", "partner": "/S/C"}]})",
       "content: stages/bad.json: /S: Mover.partner: \"/S/C\" has no component of the referenced type"},
      {R"({"name": "S", "position": "here"})",
       "content: stages/bad.json: /S: position: expected an array of 3 numbers"},
      {R"({"name": "S", "colour": 1})", "content: stages/bad.json: /S: unknown key \"colour\""},
      {R"({"name": "S", "children": [{"prefab": "prefabs/None"}]})",
       "content: stages/bad.json: /S/GameObject: prefab: content: prefabs/None.json: cannot open file"},
      {R"({"name": "S", "children": [{"prefab": "prefabs/Loop"}]})",
       "content: prefabs/Loop.json: /GameObject: prefab: \"prefabs/Loop\" uses itself"},
      {R"({"name": "S", "children": [{"prefab": "prefabs/Target", "overrides": {"Marker": {}}}]})",
       "content: stages/bad.json: /S/GameObject: prefab: content: prefabs/Target.json: cannot open file"},
      {R"([1, 2)", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    Write("stages/bad", c.text);
    TemplateLibrary fresh(dir.string(), registry);  // no cache between cases
    log::Capture quiet;
    auto built = fresh.Instantiate(world, "stages/bad");
    // Stops the test here if a bad file builds, since the message read next belongs to a failed
    // result.
    ASSERT_FALSE(built) << c.text;
    const std::string& message = built.GetError().message;
    if (c.expected)
      EXPECT_EQ(message, c.expected) << c.text;
    else
      EXPECT_THAT(message, ::testing::StartsWith("content: stages/bad.json: invalid JSON")) << c.text;
    world.FlushDestroyed();
    EXPECT_EQ(world.RootCount(), 0u) << "a failed build leaves nothing behind: " << c.text;
  }
}

// Validate gathers every problem where a build returns a single error. The expected order is by
// field name within a component, so `lives` precedes `speed` although the file has them the other
// way round, and the parent comes before its child.
TEST_F(TemplateLibraryTest, EveryProblemOfAFileIsReported) {
  Write("stages/many", R"({"name": "S", "components": [{"type": "Mover", "speed": "x", "lives": "y"}],
                           "children": [{"name": "C", "rotation": 5}]})");
  EXPECT_THAT(
      library.Validate("stages/many"),
      ::testing::ElementsAre("content: stages/many.json: /S: Mover.lives: expected an integer",
                             "content: stages/many.json: /S: Mover.speed: expected a number",
                             "content: stages/many.json: /S/C: rotation: expected an array of 3 numbers"));
}

// The JSON keys "width" and "anchor" are flat, but the values land in the `settings` member of the
// component. Content therefore does not have to mirror how the class is laid out.
TEST_F(TemplateLibraryTest, NestedFieldsAreReadThroughTheirAccessors) {
  Write("prefabs/n",
        R"({"name": "N", "components": [{"type": "Nested", "width": 4.5, "anchor": [0.5, 1]}]})");
  auto built = library.Instantiate(world, "prefabs/n");
  ASSERT_TRUE(built) << built.GetError().message;
  const test::Nested& nested = *built.Value()->GetComponent<test::Nested>();
  EXPECT_FLOAT_EQ(nested.settings.width, 4.5f);
  EXPECT_EQ(nested.settings.anchor, Vec2(0.5f, 1));
}

// The path is refused for what it says, not for a missing file, and the message repeats it as
// given, without ".json".
TEST_F(TemplateLibraryTest, ResourcePathsCannotLeaveTheContentFolder) {
  auto loaded = library.Load("../outside");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.GetError().message, "content: ../outside: resource paths stay inside the content folder");
}

// The instance is renamed from Rig to Cameras, yet the prefab's "/Rig/Lens" must still find its
// Lens. The override is written in the scene, so it has to use the new name.
TEST_F(TemplateLibraryTest, PrefabReferencesInASceneStayInsideTheRenamedInstance) {
  Write("prefabs/Rig", R"({"name": "Rig", "components": [{"type": "Mover", "target": "/Rig/Lens"}],
                           "children": [{"name": "Lens"}]})");
  Write("scenes/S", R"({"scene": "S", "objects": [
    {"name": "Player"},
    {"prefab": "prefabs/Rig", "name": "Cameras", "overrides": {"Mover": {"partner": "/Cameras"}}}
  ]})");
  auto scene = library.InstantiateScene(world, "scenes/S");
  ASSERT_TRUE(scene) << scene.GetError().message;
  // Roots keep the order of the file's "objects" array: Player is 0 and Cameras is 1.
  GameObject& cameras = *scene.Value().roots[1];
  Mover& mover = *cameras.GetComponent<Mover>();
  EXPECT_EQ(mover.target.Get(), cameras.FindChild("Lens"));
  EXPECT_EQ(mover.partner.Get(), &mover) << "the override's path starts at the scene's roots";
}

// A scene has several roots, and a path begins with a root's name, so Manager can refer to Slot1
// below Holder. The test also splits building from activation to show what has happened at each
// stage.
TEST_F(TemplateLibraryTest, SceneRootsShareReferencesAndCanHoldActivation) {
  Write("scenes/CarGame", R"({"scene": "CarGame", "objects": [
    {"name": "Manager", "components": [{"type": "Mover", "target": "/Holder/Slot1"}]},
    {"name": "Holder", "active": false, "children": [{"name": "Slot1"}]}
  ]})");
  // The last argument holds activation: the objects are built and linked but stay inactive until
  // Activate() is called.
  auto scene = library.InstantiateScene(world, "scenes/CarGame", true);
  ASSERT_TRUE(scene) << scene.GetError().message;
  world.FlushDestroyed();
  ASSERT_EQ(world.RootCount(), 2u);
  GameObject& manager = *scene.Value().roots[0];
  Mover& mover = *manager.GetComponent<Mover>();
  EXPECT_EQ(manager.SceneName(), "CarGame");
  // The file does not make Manager inactive; only the held activation does, which is why this
  // turns true after Activate().
  EXPECT_FALSE(manager.IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(mover.speedSeenByAwake, -1.0f) << "no handler runs while activation is held";
  scene.Value().Activate();
  EXPECT_TRUE(manager.IsActiveInHierarchy());
  // Awake ran during Activate() and already found its target, so references are resolved before
  // that call.
  EXPECT_TRUE(mover.targetSeenByAwake);
  EXPECT_FALSE(scene.Value().roots[1]->ActiveSelf()) << "a root keeps its own flag";
  // Slot1 is below a Holder that stays inactive; a reference to it is valid all the same.
  EXPECT_EQ(mover.target->Name(), "Slot1");
}

}  // namespace
}  // namespace sa
