/*
 * Builds each listed agent and weapon prefab against a registry of the game's components and
 * expects validation to report nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/content/TemplateLibrary.h"
#include "support/SourceTree.h"

namespace sa::test {
namespace {

class AgentPrefabTest : public ::testing::TestWithParam<const char*> {};

// Comparing with an empty list, rather than checking a size, makes a failure print the reported
// problems themselves.
TEST_P(AgentPrefabTest, BuildsWithoutProblems) {
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  TemplateLibrary templates(GameContentDir(), registry);
  EXPECT_EQ(templates.Validate(GetParam()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Prefabs, AgentPrefabTest,
                         ::testing::Values("prefabs/pool/PlayerBullet_10", "prefabs/pool/Dumbel_5",
                                           "prefabs/pool/Shuriken_5", "prefabs/pool/AXE_5",
                                           "prefabs/pool/Kukri_5", "prefabs/pool/Nunchaku_5",
                                           "prefabs/pool/Bullet_5", "prefabs/pool/WallHit_10",
                                           "prefabs/agent/LeftGuns", "prefabs/agent/RightGuns",
                                           "prefabs/agent/hitPoint"),
                         [](const auto& info) {
                           // The prefab path becomes a test name without slashes:
                           // "prefabs/pool/PlayerBullet_10" gives "PlayerBullet". Without an
                           // underscore `find` returns npos, so "prefabs/agent/LeftGuns" keeps all
                           // of "LeftGuns". Two paths that shorten to the same name would clash.
                           std::string name = info.param;
                           name = name.substr(name.rfind('/') + 1);
                           return name.substr(0, name.find('_'));
                         });

}  // namespace
}  // namespace sa::test
