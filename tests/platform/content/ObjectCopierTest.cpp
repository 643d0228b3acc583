/*
 * Copies a live object tree with ObjectCopier and checks the result against the source in the same
 * world. The copier works from the component registry, so a component type must be registered
 * before its objects can be copied. References to something inside the copied tree move to the
 * copy's counterpart, while those leading outside keep their target.
 */
#include "ContentFixture.h"
#include "platform/content/ObjectCopier.h"

namespace sa {
namespace {

using test::Mover;

class ObjectCopierTest : public test::ContentFixture {};

TEST_F(ObjectCopierTest, CopiesFieldsAndRemapsReferencesInsideTheTree) {
  GameObject& outside = world.CreateObject("Outside");
  GameObject& source = world.CreateObject("Bullet_5");
  source.SetTag("Bullet");
  source.GetTransform().SetLocalPosition({1, 2, 3});
  GameObject& child = world.CreateObject("Trail", &source);
  child.SetActive(false);
  Mover& mover = source.AddComponent<Mover>();
  mover.speed = 10;
  mover.points = {{1, 1, 1}};
  // The references cover a descendant, the component itself, and a list that mixes an outside
  // object with an inside one.
  mover.target = &child;
  mover.partner = &mover;
  mover.group = {&outside, &child};

  ObjectCopier copier(registry);
  auto copied = copier.Copy(source, nullptr);
  ASSERT_TRUE(copied) << copied.GetError().message;
  GameObject& copy = *copied.Value();
  Mover& copyMover = *copy.GetComponent<Mover>();
  EXPECT_NE(&copy, &source);
  EXPECT_EQ(copy.Name(), "Bullet_5");
  EXPECT_EQ(copy.Tag(), "Bullet");
  EXPECT_TRUE(math::ApproxEqual(copy.GetTransform().LocalPosition(), {1, 2, 3}));
  EXPECT_FLOAT_EQ(copyMover.speed, 10.0f);
  // speedSeenByAwake is not a described field, so the 10 comes from the copy's own Awake, which
  // must have run after speed was filled in.
  EXPECT_FLOAT_EQ(copyMover.speedSeenByAwake, 10.0f);
  EXPECT_EQ(copyMover.points.size(), 1u);
  GameObject* copyChild = copy.FindChild("Trail");
  ASSERT_NE(copyChild, nullptr);
  EXPECT_FALSE(copyChild->ActiveSelf());
  EXPECT_EQ(copyMover.target.Get(), copyChild);
  EXPECT_EQ(copyMover.partner.Get(), &copyMover);
  EXPECT_EQ(copyMover.group[0].Get(), &outside);
  EXPECT_EQ(copyMover.group[1].Get(), copyChild);
}

TEST_F(ObjectCopierTest, RefusesUnregisteredComponentsAndBuildsNothing) {
  class Unregistered : public Component {};
  GameObject& source = world.CreateObject("Source");
  source.AddComponent<Unregistered>();
  ObjectCopier copier(registry);
  auto copied = copier.Copy(source, nullptr);
  ASSERT_FALSE(copied);
  EXPECT_EQ(copied.GetError().message,
            "content: cannot copy /Source: its component type was never registered");
  // Destroyed objects leave the world only at the flush. The one root left after it is the source.
  world.FlushDestroyed();
  EXPECT_EQ(world.RootCount(), 1u);
}

}  // namespace
}  // namespace sa
