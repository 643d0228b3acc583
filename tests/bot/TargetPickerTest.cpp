#include <string>
#include <vector>

#include "bot/TargetPicker.h"
#include "core/KillEvent.h"
#include "support/SpineFixture.h"

namespace sa::test {
namespace {

class TargetPickerTest : public SpineFixture {
 protected:
  /// Names of the living targets in the picker's order, seen from `gun`.
  std::vector<std::string> Order(const Vec3& gun) {
    std::vector<std::string> names;
    for (const bot::LivingTarget& target : bot::TargetPicker::Living(engine.GetWorld(), gun)) {
      names.push_back(target.object->Name());
    }
    return names;
  }
};

TEST_F(TargetPickerTest, TheRunningPhasesGroupComesFirstThenEarlierOnesThenUnarmedNearestFirst) {
  PlaceStage(0, "TwoPhases");
  LoadGame();
  // Group1: Target1 and Target2 (two lives); Group2, armed at the end of phase 0: Boss. The
  // boss stands nearest the gun.
  CurrentStage().GetGameObject().FindChild("Group2/Boss")->GetTransform().SetPosition({1, 0, -3});
  CurrentStage().GetGameObject().FindChild("Group1/Target2")->GetTransform().SetPosition({0, 0, 2});
  const Vec3 gun{1, 1.2f, -4};
  EXPECT_EQ(Order(gun), (std::vector<std::string>{"Target1", "Target2", "Boss"}));

  CurrentStage().killEvent->count = 1;
  EXPECT_EQ(Order(gun), (std::vector<std::string>{"Boss", "Target1", "Target2"}));

  TargetAt("Group1/Target1").isDie = true;
  CurrentStage().GetGameObject().FindChild("Group2")->SetActive(false);
  EXPECT_EQ(Order(gun), (std::vector<std::string>{"Target2"})) << "dead and inactive targets are not listed";
}

}  // namespace
}  // namespace sa::test
