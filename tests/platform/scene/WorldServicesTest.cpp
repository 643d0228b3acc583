/*
 * Checks the service lookup of a world: objects are provided by reference, found again by type and
 * withdrawn by identity. Sound and Physics act only as distinct lookup types, so their fields are
 * never read, and the assertions compare addresses to show that the very object provided comes
 * back.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace sa {
namespace {

struct Sound {
  int volume = 0;
};
struct Physics {
  int steps = 0;
};

TEST(WorldServices, EachWorldFindsOnlyWhatWasProvidedToIt) {
  World first;
  World second;
  Sound firstSound;
  Sound secondSound;
  Physics physics;
  first.Services().Provide(firstSound);
  first.Services().Provide(physics);
  second.Services().Provide(secondSound);

  EXPECT_EQ(first.Services().Find<Sound>(), &firstSound);
  EXPECT_EQ(first.Services().Find<Physics>(), &physics);
  EXPECT_EQ(second.Services().Find<Sound>(), &secondSound);
  EXPECT_EQ(second.Services().Find<Physics>(), nullptr) << "a service of one world is not another's";
  // Lookup must also compile and work through a const world.
  const World& readOnly = first;
  EXPECT_EQ(readOnly.Services().Find<Sound>(), &firstSound);
}

TEST(WorldServices, WithdrawingRemovesOnlyThatServiceAndAllowsANewOne) {
  World world;
  Sound sound;
  Sound stranger;
  Physics physics;
  world.Services().Provide(sound);
  world.Services().Provide(physics);

  // Same type as the provided service but another address, so matching by type alone would wrongly
  // remove sound here.
  world.Services().Withdraw(stranger);
  EXPECT_EQ(world.Services().Find<Sound>(), &sound) << "withdrawing a service never provided changes nothing";

  world.Services().Withdraw(sound);
  EXPECT_EQ(world.Services().Find<Sound>(), nullptr);
  EXPECT_EQ(world.Services().Find<Physics>(), &physics);

  world.Services().Provide(stranger);
  EXPECT_EQ(world.Services().Find<Sound>(), &stranger) << "a withdrawn type can be provided again";
}

}  // namespace
}  // namespace sa
