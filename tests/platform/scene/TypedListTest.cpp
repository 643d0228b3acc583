/*
 * Verifies that the per-type lists handed out by a World stay in step with its list of live
 * components. A list holds the enabled components of one type, derived types included, in the
 * order they went live. Disabling one leaves a null hole, so indices hold during a pass, and
 * FlushDestroyed closes the holes. The helpers skip holes and build the expected result by casting
 * every live component, which the tests compare with the lists after enabling, disabling,
 * destroying and random mixes of these.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace sa {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The common base lets a list of Shape be checked for collecting both Box and Ball, while Other
// must stay out of it.
class Shape : public Component {
 public:
  explicit Shape(std::string name) : name(std::move(name)) {}
  std::string name;
};
class Box final : public Shape {
 public:
  using Shape::Shape;
};
class Ball final : public Shape {
 public:
  using Shape::Shape;
};
class Other final : public Component {};

// Size counts the holes as well, so the entries have to be tested for null before use.
template <typename T>
std::vector<T*> Entries(const LiveList<T>& list) {
  std::vector<T*> out;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    if (T* entry = list[i]) out.push_back(entry);
  }
  return out;
}

/// What a scan of every live component with a cast finds, the order the lists must keep.
template <typename T>
std::vector<T*> Scanned(const World& world) {
  std::vector<T*> out;
  for (Component* component : world.LiveComponents()) {
    // A dynamic_cast of a null pointer gives null, so holes in the world's own list drop out here
    // too.
    if (auto* found = dynamic_cast<T*>(component)) out.push_back(found);
  }
  return out;
}

std::vector<std::string> Names(const std::vector<Shape*>& shapes) {
  std::vector<std::string> names;
  for (const Shape* shape : shapes) names.push_back(shape->name);
  return names;
}

TEST(TypedListTest, AListAskedForLateHoldsWhatIsLiveInLiveOrderAndThenFollowsEnablesAndDisables) {
  World world;
  GameObject& a = world.CreateObject("A");
  a.AddComponent<Box>("box1");
  a.AddComponent<Other>();
  Ball& ball = world.CreateObject("B").AddComponent<Ball>("ball1");
  a.AddComponent<Box>("box2");
  // The components exist before the lists are requested, so the lists must be filled from what is
  // already live. The order is that of creation across objects, which puts ball1 between the two
  // boxes of A.
  LiveList<Shape> shapes = world.LiveOfType<Shape>();
  LiveList<Box> boxes = world.LiveOfType<Box>();
  EXPECT_THAT(Names(Entries(shapes)), ElementsAre("box1", "ball1", "box2"));
  EXPECT_EQ(Entries(boxes).size(), 2u);

  // Re-enabled, a component goes to the end of the live order, as in the world's own list.
  ball.SetEnabled(false);
  EXPECT_THAT(Names(Entries(shapes)), ElementsAre("box1", "box2"));
  ball.SetEnabled(true);
  EXPECT_THAT(Names(Entries(shapes)), ElementsAre("box1", "box2", "ball1"));
  a.SetActive(false);
  EXPECT_THAT(Names(Entries(shapes)), ElementsAre("ball1"));
  EXPECT_TRUE(Entries(boxes).empty());
  a.SetActive(true);
  // Both boxes went live again after ball1, so they now follow it, in their old order among
  // themselves.
  EXPECT_THAT(Names(Entries(shapes)), ElementsAre("ball1", "box1", "box2"));
  EXPECT_THAT(Entries(boxes), ElementsAreArray(Scanned<Box>(world)));
}

TEST(TypedListTest, DestroyedComponentsLeaveAndTheListsCompactWithTheWorldsAtTheEndOfTheFrame) {
  World world;
  LiveList<Shape> shapes = world.LiveOfType<Shape>();
  GameObject& a = world.CreateObject("A");
  Box& first = a.AddComponent<Box>("first");
  world.CreateObject("B").AddComponent<Ball>("second");
  GameObject& c = world.CreateObject("C");
  c.AddComponent<Box>("third");
  world.Destroy(first);
  world.Destroy(c);
  // Until the frame ends the destroyed stay: destruction is deferred.
  EXPECT_EQ(Entries(shapes).size(), 3u);
  world.FlushDestroyed();
  // Size itself must drop to 1: the holes are removed, not merely skipped.
  EXPECT_EQ(shapes.Size(), 1u);
  EXPECT_THAT(Names(Entries(shapes)), ElementsAre("second"));
  // After compaction the lists still find their entries when they leave.
  world.CreateObject("D").AddComponent<Box>("fourth");
  // Compaction moved "second" from index 1 to 0, so disabling it must clear the new slot and leave
  // "fourth" alone.
  world.Find("B")->SetActive(false);
  EXPECT_THAT(Names(Entries(shapes)), ElementsAre("fourth"));
}

TEST(TypedListTest, APassThatSwitchesComponentsSeesHolesForThoseTurnedOffAndLeavesNewOnesForLater) {
  World world;
  GameObject& later = world.CreateObject("Later");
  later.SetActive(false);
  later.AddComponent<Box>("later");
  world.CreateObject("First").AddComponent<Box>("first");
  GameObject& second = world.CreateObject("Second");
  second.AddComponent<Box>("second");
  LiveList<Box> boxes = world.LiveOfType<Box>();
  // Taken before the pass, this is 2: "first" at index 0 and "second" at 1. Components enabled
  // during the pass land at index 2 or later and are not visited.
  const std::size_t count = boxes.Size();
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < count; ++i) {
    Box* box = boxes[i];
    if (!box) continue;
    visited.push_back(box->name);
    if (box->name == "first") {
      // This nulls slot 1 in place. Erasing it instead would shift later entries under the running
      // index.
      second.SetActive(false);
      later.SetActive(true);
    }
  }
  EXPECT_THAT(visited, ElementsAre("first"));
  EXPECT_EQ(boxes.Size(), 3u);
  EXPECT_EQ(boxes[1], nullptr);
  EXPECT_EQ(boxes[2]->name, "later");
}

TEST(TypedListTest, EverySequenceOfSwitchesKeepsEachListEqualToAScanOfTheLiveComponents) {
  World world;
  // The fixed seed repeats the same run with the same standard library, so a reported step can be
  // reproduced.
  std::mt19937 random(20260102);
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  LiveList<Shape> shapes = world.LiveOfType<Shape>();
  const auto pick = [&](std::size_t size) {
    // The size must not be zero, or size - 1 would wrap around. The branches below make sure of
    // that before they pick.
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  for (int step = 0; step < 2000; ++step) {
    const int action = std::uniform_int_distribution<int>(0, 9)(random);
    // Of ten equally likely actions, 0 creates a root and 1 a child, 2 to 4 add a component, 5 and
    // 6 switch a component, 7 and 8 switch an object, and 9 destroys. With no components yet, 5
    // and 6 switch an object instead.
    if (objects.empty() || action < 2) {
      GameObject* parent = objects.empty() || action == 0 ? nullptr : objects[pick(objects.size())];
      objects.push_back(&world.CreateObject("O" + std::to_string(step), parent));
    } else if (action < 5) {
      GameObject& object = *objects[pick(objects.size())];
      const std::string name = "c" + std::to_string(step);
      // The casts give the branches one common type, and only the chosen branch adds a component.
      Component& added = action == 2   ? static_cast<Component&>(object.AddComponent<Box>(name))
                         : action == 3 ? static_cast<Component&>(object.AddComponent<Ball>(name))
                                       : static_cast<Component&>(object.AddComponent<Other>());
      components.push_back(&added);
    } else if (action < 7 && !components.empty()) {
      Component& component = *components[pick(components.size())];
      component.SetEnabled(!component.IsEnabled());
    } else if (action < 9) {
      GameObject& object = *objects[pick(objects.size())];
      object.SetActive(!object.ActiveSelf());
    } else {
      // End of a frame, destroying an object and everything under it.
      GameObject* doomed = objects[pick(objects.size())];
      // The pointers must go before the objects do, because the test reads them. It relies on
      // IsChildOf being true for the object itself, so that the doomed one is dropped as well.
      std::erase_if(components, [&](Component* c) { return c->GetGameObject().IsChildOf(*doomed); });
      std::erase_if(objects, [&](GameObject* o) { return o->IsChildOf(*doomed); });
      world.Destroy(*doomed);
      world.FlushDestroyed();
    }
    // A list asked for midway learns what is live then and keeps up from there on.
    if (step == 700) (void)world.LiveOfType<Ball>();
    ASSERT_THAT(Entries(shapes), ElementsAreArray(Scanned<Shape>(world))) << "after step " << step;
    // Asking for this list sooner would create it early and lose the case of a late start.
    if (step >= 700) {
      ASSERT_THAT(Entries(world.LiveOfType<Ball>()), ElementsAreArray(Scanned<Ball>(world)))
          << "after step " << step;
    }
  }
}

}  // namespace
}  // namespace sa
