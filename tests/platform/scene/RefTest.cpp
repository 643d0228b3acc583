/*
 * Follows a Ref through the life of its target: valid while the object or component lives, invalid
 * once destruction is flushed or the World itself is gone, and still invalid when new objects are
 * created afterwards. Conversions between component types and the assertion on dereferencing a
 * dead reference are covered too.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace sa {
namespace {

class Health : public Component {
 public:
  int value = 3;
};

TEST(Ref, TestsFalseOnceItsTargetIsDestroyedAndSlotsAreReused) {
  World world;
  GameObject& first = world.CreateObject("First");
  Health& health = first.AddComponent<Health>();
  Ref<GameObject> objectRef(&first);
  Ref<Health> healthRef(&health);
  Ref<Component> upcast = healthRef;
  EXPECT_EQ(healthRef->value, 3);
  EXPECT_TRUE(upcast.IsValid());

  world.Destroy(first);
  world.FlushDestroyed();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(healthRef);
  EXPECT_FALSE(upcast);
  // Get reports a dead target quietly with null, whereas the arrow and star operators assert.
  EXPECT_EQ(healthRef.Get(), nullptr);

  // A new object may take the freed slot; the old reference must not see it.
  GameObject& second = world.CreateObject("Second");
  second.AddComponent<Health>();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(healthRef);
}

TEST(Ref, DereferencingAReferenceWhoseTargetIsGoneIsAProgrammerError) {
  World world;
  GameObject& object = world.CreateObject("Object");
  Ref<Health> health(&object.AddComponent<Health>());
  EXPECT_EQ((*health).value, 3);
  world.Destroy(object);
  world.FlushDestroyed();
  EXPECT_DEBUG_DEATH((void)health->value, "dereferenced after its target was destroyed");
  EXPECT_DEBUG_DEATH((void)(*health).value, "dereferenced after its target was destroyed");
  Ref<Health> none;
  EXPECT_DEBUG_DEATH((void)none->value, "dereferenced");
}

TEST(Ref, DefaultAndNullReferencesAreInvalidAndEqual) {
  Ref<GameObject> a;
  Ref<GameObject> b(nullptr);
  EXPECT_FALSE(a.IsValid());
  EXPECT_TRUE(a == b);
}

TEST(Ref, CastNarrowsOnlyToTheRealType) {
  World world;
  GameObject& o = world.CreateObject("O");
  Ref<Component> ref(&o.AddComponent<Health>());
  EXPECT_TRUE(RefCast<Health>(ref).IsValid());
  class Other : public Component {};
  // The static type is Component but the real object is a Health, so a cast to an unrelated
  // component type gives an invalid reference.
  EXPECT_FALSE(RefCast<Other>(ref).IsValid());
}

}  // namespace
}  // namespace sa

namespace sa {
namespace {

TEST(Ref, OutlivingItsWorldTestsInvalid) {
  Ref<GameObject> survivor;
  {
    World world;
    // The reference is declared outside the block, so it outlives the World, whose destruction
    // alone must invalidate it, with no call to Destroy.
    survivor = &world.CreateObject("Short-lived");
    EXPECT_TRUE(survivor.IsValid());
  }
  EXPECT_FALSE(survivor.IsValid());
  World next;  // a new world must not revive the old reference
  next.CreateObject("Other");
  EXPECT_FALSE(survivor.IsValid());
}

}  // namespace
}  // namespace sa
