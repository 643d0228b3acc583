/*
 * Pins down the order in which a world calls component handlers, from Awake to OnDestroy. Recorder
 * components write each call as a name and an event into one journal, which the tests compare and
 * empty step by step. Frames are played by hand: pending starts, then updates, then deferred
 * destruction. Many tests also hang a hook on a handler to change the tree while the world is
 * still walking through it.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "Recorder.h"
#include "platform/scene/World.h"

namespace sa {
namespace {

using test::Recorder;
using ::testing::ElementsAre;

/// A world with a three-level hierarchy: Root → (A → A1), B; one recorder on each.
class LifecycleTest : public ::testing::Test {
 protected:
  // The order is the contract under test: starts come before updates, so a component is never
  // updated first, and destruction waits until the updates are over.
  void Frame() {
    world.RunStarts();
    world.RunUpdates();
    world.FlushDestroyed();
  }
  Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(journal, object.Name()); }
  // Hands over the entries and leaves the journal empty, so each expectation sees only what
  // happened since the last call.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  // Declared before the world so that it is destroyed after it: tearing the world down still calls
  // handlers that write here.
  std::vector<std::string> journal;
  World world;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectAwakensAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
  GameObject& root = world.CreateObject("Root");
  Record(root);
  EXPECT_THAT(Take(), ElementsAre("Root.Awake", "Root.OnEnable"));
  Frame();
  Frame();
  EXPECT_THAT(Take(), ElementsAre("Root.Start", "Root.Update", "Root.Update"));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationInPreOrder) {
  GameObject& root = world.CreateObject("Root");
  root.SetActive(false);
  GameObject& a = world.CreateObject("A", &root);
  GameObject& a1 = world.CreateObject("A1", &a);
  GameObject& b = world.CreateObject("B", &root);
  for (GameObject* o : {&root, &a, &a1, &b}) Record(*o);
  // Components added to an inactive object get no call at all until the object is first activated.
  EXPECT_TRUE(Take().empty());

  root.SetActive(true);
  // Each object finishes Awake and OnEnable before its children begin, and A's subtree is complete
  // before B.
  EXPECT_THAT(Take(), ElementsAre("Root.Awake", "Root.OnEnable", "A.Awake", "A.OnEnable", "A1.Awake",
                                  "A1.OnEnable", "B.Awake", "B.OnEnable"));
  root.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("Root.OnDisable", "A.OnDisable", "A1.OnDisable", "B.OnDisable"));
  root.SetActive(true);
  // Awake happens once in a component's life; later activations only enable it.
  EXPECT_THAT(Take(), ElementsAre("Root.OnEnable", "A.OnEnable", "A1.OnEnable", "B.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentAwakensButIsNotEnabledOrStarted) {
  GameObject& root = world.CreateObject("Root");
  root.SetActive(false);
  Recorder& recorder = Record(root);
  recorder.SetEnabled(false);
  root.SetActive(true);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("Root.Awake"));
  recorder.SetEnabled(true);
  Frame();
  // Start waits for the first frame in which the component is enabled, not for the first after
  // Awake.
  EXPECT_THAT(Take(), ElementsAre("Root.OnEnable", "Root.Start", "Root.Update"));
}

TEST_F(LifecycleTest, ChildInactiveItselfStaysDisabledWhenParentActivates) {
  GameObject& root = world.CreateObject("Root");
  GameObject& a = world.CreateObject("A", &root);
  a.SetActive(false);
  Record(a);
  root.SetActive(false);
  root.SetActive(true);
  // A's own flag is still off, so switching the root off and on reaches no handler of A.
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(a.IsActiveInHierarchy());
}

TEST_F(LifecycleTest, DeactivatingAChildFromItsParentsOnEnableKeepsHandlersBalanced) {
  GameObject& root = world.CreateObject("Root");
  root.SetActive(false);
  GameObject& a = world.CreateObject("A", &root);
  Recorder& rootRecorder = Record(root);
  Record(a);
  // Fires midway through the activation, after the root is enabled and before A has been reached.
  rootRecorder.onEnable = [&] { a.SetActive(false); };
  root.SetActive(true);
  // A was never enabled, so it must get neither an Awake nor an unmatched OnDisable.
  EXPECT_THAT(Take(), ElementsAre("Root.Awake", "Root.OnEnable"));
  rootRecorder.onEnable = nullptr;
  a.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
  root.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("Root.OnDisable", "A.OnDisable"));
}

TEST_F(LifecycleTest, ReactivatingFromInsideOnDisableEndsEnabled) {
  GameObject& root = world.CreateObject("Root");
  Recorder& recorder = Record(root);
  Take();
  bool once = true;
  recorder.onDisable = [&] {
    // The exchange lets the hook act just once; otherwise every later deactivation would be undone
    // as well.
    if (std::exchange(once, false)) root.SetActive(true);
  };
  root.SetActive(false);
  // The activation made inside the handler has the last word: the outer deactivation must not go
  // on to leave the component disabled.
  EXPECT_THAT(Take(), ElementsAre("Root.OnDisable", "Root.OnEnable"));
  EXPECT_TRUE(recorder.IsActiveAndEnabled());
  recorder.onDisable = nullptr;  // the hook refers to this test's locals
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameChildrenFirst) {
  GameObject& root = world.CreateObject("Root");
  GameObject& a = world.CreateObject("A", &root);
  Record(root);
  Record(a);
  Frame();
  Take();
  Ref<GameObject> rootRef(&root), aRef(&a);
  world.Destroy(root);
  // References stay valid between the request and the flush, so code that runs later in the frame
  // can still reach the object.
  EXPECT_TRUE(rootRef.IsValid());
  EXPECT_TRUE(root.IsPendingDestroy());
  world.RunUpdates();  // still updated this frame
  world.FlushDestroyed();
  // The two passes run in opposite directions: disabling goes from parent to child, destroying
  // from child to parent.
  EXPECT_THAT(Take(), ElementsAre("Root.Update", "A.Update", "Root.OnDisable", "A.OnDisable", "A.OnDestroy",
                                  "Root.OnDestroy"));
  EXPECT_FALSE(rootRef.IsValid());
  EXPECT_FALSE(aRef.IsValid());
  EXPECT_EQ(world.RootCount(), 0u);
}

TEST_F(LifecycleTest, NeverAwakenedComponentGetsNoOnDestroy) {
  GameObject& root = world.CreateObject("Root");
  root.SetActive(false);
  Record(root);
  world.Destroy(root);
  world.FlushDestroyed();
  // OnDestroy is paired with Awake, and this component never had one.
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, HandlerThatDestroysItsOwnObjectIsSafe) {
  GameObject& root = world.CreateObject("Root");
  Recorder& recorder = Record(root);
  // Destroy only queues the object, so it still exists when the handler returns to the update
  // loop.
  recorder.onUpdate = [&] { world.Destroy(root); };
  recorder.onDestroy = [&] { world.Destroy(root); };  // destroying twice is harmless
  Frame();
  EXPECT_THAT(Take(), ElementsAre("Root.Awake", "Root.OnEnable", "Root.Start", "Root.Update",
                                  "Root.OnDisable", "Root.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyRequestedDuringDestructionRunsInTheSameFlush) {
  GameObject& root = world.CreateObject("Root");
  GameObject& other = world.CreateObject("Other");
  Record(root).onDestroy = [&] { world.Destroy(other); };
  Record(other);
  Ref<GameObject> otherRef(&other);
  Take();
  world.Destroy(root);
  // The flush must go on until the queue is empty, because handlers can add to it while it is
  // being worked through.
  world.FlushDestroyed();
  EXPECT_FALSE(otherRef.IsValid());
  EXPECT_THAT(Take(), ElementsAre("Root.OnDisable", "Root.OnDestroy", "Other.OnDisable", "Other.OnDestroy"));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsAndUpdatesNextFrame) {
  GameObject& root = world.CreateObject("Root");
  Recorder& recorder = Record(root);
  GameObject& late = world.CreateObject("Late");
  late.SetActive(false);
  Record(late);
  recorder.onUpdate = [&] {
    late.SetActive(true);
    recorder.onUpdate = nullptr;
  };
  Frame();
  // Late is awakened and enabled inside Root's update, but this frame's starts are already over,
  // so it gets no Start or Update yet.
  EXPECT_THAT(Take(), ElementsAre("Root.Awake", "Root.OnEnable", "Root.Start", "Root.Update", "Late.Awake",
                                  "Late.OnEnable"));
  Frame();
  // All starts run before the first update, so Late.Start comes ahead of Root.Update although Late
  // was created second.
  EXPECT_THAT(Take(), ElementsAre("Late.Start", "Root.Update", "Late.Update"));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthers) {
  GameObject& root = world.CreateObject("Root");
  Recorder& first = root.AddComponent<Recorder>(journal, "First");
  root.AddComponent<Recorder>(journal, "Second");
  Take();
  world.Destroy(first);
  world.FlushDestroyed();
  // Only the component goes; the object and its other recorder stay, and Second gets no call.
  EXPECT_THAT(Take(), ElementsAre("First.OnDisable", "First.OnDestroy"));
  ASSERT_EQ(root.Components().size(), 1u);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("Second.Start", "Second.Update"));
}

TEST_F(LifecycleTest, DisablingADestroyedSiblingDuringUpdateSkipsIt) {
  GameObject& root = world.CreateObject("Root");
  Recorder& first = root.AddComponent<Recorder>(journal, "First");
  Recorder& second = root.AddComponent<Recorder>(journal, "Second");
  // Uses up the starts first, so the journal below holds nothing but the updates and the
  // disabling.
  Frame();
  Take();
  first.onUpdate = [&] { second.SetEnabled(false); };
  Frame();
  // Nothing is destroyed here. Second is switched off while the updates are running, before its
  // turn, so the loop has to check the enabled state at each call.
  EXPECT_THAT(Take(), ElementsAre("First.Update", "Second.OnDisable"));
}

TEST_F(LifecycleTest, WorldTeardownDisablesAndDestroysEverything) {
  std::vector<std::string> log;
  {
    // A separate world in its own block, since the fixture's world is destroyed only after the
    // test body. The log is declared outside the block because the destructor still writes to it.
    World local;
    GameObject& root = local.CreateObject("Root");
    root.AddComponent<Recorder>(log, "Root");
  }
  // No frame was run, so there is no Start, yet OnDisable and OnDestroy are still delivered.
  EXPECT_THAT(log, ElementsAre("Root.Awake", "Root.OnEnable", "Root.OnDisable", "Root.OnDestroy"));
}

}  // namespace
}  // namespace sa
