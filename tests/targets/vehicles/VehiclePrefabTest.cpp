/*
 * Builds the vehicle prefabs in a test world and checks what can be read off the result: which way
 * the body points, where the seats and the smoke point hang, and how the components are set. Two
 * further tests need no built vehicle. One validates a stage file copied from the screen tests'
 * content, the other reads the road strip's JSON, flattens its tree into boxes in one space and
 * compares two views 150 units apart. The file paths start from SA_SOURCE_DIR, so the test run has
 * to set that variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/render/components/MeshRenderer.h"
#include "stages/ExplosiveDrum.h"
#include "targets/BoomTruckController.h"
#include "targets/CarMoveController.h"
#include "targets/DrivePeople.h"
#include "targets/vehicles/VehiclesFixture.h"

namespace sa::test {
namespace {

class VehiclePrefabTest : public VehiclesFixture {
 protected:
  // The path goes into the failure message because one test may build several prefabs, and the
  // bare assertion would not tell which of them failed.
  GameObject& Build(const std::string& path) {
    auto built = templates->Instantiate(engine.GetWorld(), path);
    EXPECT_TRUE(built.IsOk()) << path;
    return *built.Value();
  }
};

struct PrefabCase {
  const char* path;
  bool enemy;  ///< carries a CarController (riders, seats, smoke)
};

// WithParamInterface adds GetParam() to a fixture that already has a base of its own.
class VehicleBodyTest : public VehiclePrefabTest, public ::testing::WithParamInterface<PrefabCase> {};

TEST_P(VehicleBodyTest, IsSoundAndDrivesNoseFirstAlongItsRightAxis) {
  const PrefabCase& c = GetParam();
  // Validate hands back its complaints as strings. Comparing them with an empty list, instead of
  // asking for emptiness, makes a failure print them.
  EXPECT_EQ(templates->Validate(c.path), std::vector<std::string>{});
  GameObject& vehicle = Build(c.path);
  const GameObject* head = vehicle.FindChild("Model/Body/HeadlightLeft");
  const GameObject* tail = vehicle.FindChild("Model/Body/TaillightLeft");
  // These two must stop the test, because drawnAt below dereferences both lights.
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  // Every drive of a vehicle (drive off, creep, traffic) goes along its right axis: +x here.
  const auto drawnAt = [](const GameObject& light) {
    // The mesh is drawn at an offset from its object, so the offset goes through the transform.
    // The object's own position could differ from where the light is seen.
    return light.GetTransform().TransformPoint(light.GetComponent<render::MeshRenderer>()->offset);
  };
  // Both lights are on the left side, so their difference runs along the body. Headlight at x 2
  // and taillight at x -2 give 4, which passes; a body built backwards gives -4. A turn of one
  // degree would already move z by about 0.07, far over the tolerance.
  const Vec3 along = drawnAt(*head) - drawnAt(*tail);
  EXPECT_GT(along.x, 3) << "headlights ahead of the taillights along +x";
  EXPECT_NEAR(along.z, 0, 1e-3f);

  // Vehicles without a CarController have no seats or smoke point to look at.
  if (!c.enemy) return;
  const CarController* car = vehicle.GetComponent<CarController>();
  ASSERT_NE(car, nullptr);
  for (const Ref<GameObject>* seat : {&car->targetPosition, &car->targetPosition2, &car->smokePoint}) {
    ASSERT_TRUE(*seat);
    // The parent has to be the root itself; a seat hung on a part such as Model/Body fails.
    EXPECT_EQ((*seat)->Parent(), &vehicle) << "seats and the smoke point ride on the car itself";
  }
  // The smoke point may lie at most half a unit ahead of the taillight: with the light at x -2 it
  // must be below -1.5.
  EXPECT_LT(car->smokePoint->GetTransform().Position().x, drawnAt(*tail).x + 0.5f)
      << "the smoke comes out at the back";
  ASSERT_TRUE(car->defaultParticle);
  EXPECT_FALSE(car->defaultParticle->ActiveSelf()) << "the exhaust shows only while idling";
  EXPECT_TRUE(vehicle.CompareTag("Car")) << "a truck meets it";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleBodyTest,
                         ::testing::Values(PrefabCase{"prefabs/vehicles/EnemySedan", true},
                                           PrefabCase{"prefabs/vehicles/EnemyPickup", true},
                                           PrefabCase{"prefabs/vehicles/BoomTruck", true},
                                           PrefabCase{"prefabs/vehicles/CivilianCar", false},
                                           PrefabCase{"prefabs/vehicles/CityBus", false},
                                           PrefabCase{"prefabs/vehicles/Hatchback", false}),
                         [](const auto& info) {
                           // Test names may not contain slashes, so only the part after the last
                           // one is kept: "prefabs/vehicles/CityBus" becomes "CityBus".
                           std::string name = info.param.path;
                           return name.substr(name.rfind('/') + 1);
                         });

TEST_F(VehiclePrefabTest, EachKindIsWiredForItsPart) {
  GameObject& sedan = Build("prefabs/vehicles/EnemySedan");
  // Only a count of exactly 1 fails here; the pickup below is the one-seat counterpart.
  EXPECT_NE(sedan.GetComponent<CarController>()->totalCount, 1) << "the sedan seats two";
  EXPECT_EQ(Build("prefabs/vehicles/EnemyPickup").GetComponent<CarController>()->totalCount, 1);

  GameObject& truck = Build("prefabs/vehicles/BoomTruck");
  const auto* boom = truck.GetComponent<BoomTruckController>();
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->inType, InType::Direct) << "it drives in straight, then creeps";
  // Casting a null pointer gives null, so a load that was never set fails here just like one of
  // another type.
  EXPECT_NE(dynamic_cast<const ExplosiveDrum*>(boom->interaction.Get()), nullptr)
      << "its load is a live drum";
  EXPECT_NE(engine.GetWorld().Layers().Name(truck.Layer()), "Target") << "its own blast leaves it standing";

  GameObject& civilian = Build("prefabs/vehicles/CivilianCar");
  const auto* drive = civilian.GetComponent<DrivePeople>();
  ASSERT_NE(drive, nullptr);
  // The reference must lead to the Passengers object of this very instance.
  EXPECT_EQ(drive->peoples.Get(), civilian.FindChild("Passengers"));
  for (const char* path : {"prefabs/vehicles/CityBus", "prefabs/vehicles/Hatchback"}) {
    const auto* mover = Build(path).GetComponent<CarMoveController>();
    ASSERT_NE(mover, nullptr) << path;
    EXPECT_TRUE(mover->autoStart && mover->type == InType::Direct) << path << " sets off by itself";
  }
}

TEST_F(VehiclePrefabTest, TheRoadVehiclesScreenStageIsSound) {
  // Validate takes a path inside the content folder, so the stage is copied there first.
  // Overwriting keeps an existing file of that name from making the copy throw.
  std::filesystem::copy_file(
      std::filesystem::path(std::getenv("SA_SOURCE_DIR")) / "tests/screens/content/stages/RoadVehicles.json",
      content / "stages/RoadVehicles.json", std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(templates->Validate("stages/RoadVehicles"), std::vector<std::string>{});
}

/// One box of the road strip, in the strip's own space.
struct StripBox {
  std::string mesh;
  // Sum of the positions from the root down to the node, plus the mesh's offset.
  Vec3 centre;
  Vec3 size;
  Json color;
};

// Walks the tree depth first. The origin is passed by value, so a node's shift reaches its
// children but not its siblings: a node at x 10 with a child at x 5 whose mesh is offset by 1
// yields a centre at 16.
void CollectBoxes(const Json& node, Vec3 origin, std::vector<StripBox>& out) {
  if (node.contains("position"))
    origin += Vec3(node["position"][0], node["position"][1], node["position"][2]);
  // Positions are simply added up, which holds only without rotation. The assertion leaves just
  // this call, so the callers go on, but the test is marked as failed.
  ASSERT_FALSE(node.contains("rotation")) << "the strip's parts are not turned";
  for (const Json& component : node.value("components", Json::array())) {
    if (component["type"] != "MeshRenderer") continue;
    const Json& offset = component["offset"];
    const Json& size = component["size"];
    out.push_back({component["mesh"], origin + Vec3(offset[0], offset[1], offset[2]),
                   Vec3(size[0], size[1], size[2]), component["color"]});
  }
  for (const Json& child : node.value("children", Json::array())) CollectBoxes(child, origin, out);
}

TEST(RoadStripTest, LooksTheSameAtTheLoopsEndAsAtItsStart) {
  std::ifstream file(std::filesystem::path(std::getenv("SA_SOURCE_DIR")) /
                     "content/prefabs/vehicles/RoadStrip.json");
  const Json strip = Json::parse(file);
  std::vector<StripBox> boxes;
  CollectBoxes(strip, Vec3(0), boxes);
  // An empty or nearly empty list would let the comparison below pass without comparing much.
  ASSERT_GT(boxes.size(), 20u);

  // What a road stage sees of the strip, in world X about the strip's origin; at the loop's end
  // the strip has scrolled 150 units, so the same view shows its parts 150 further along.
  constexpr float ViewMin = -80, ViewMax = 80, Loop = 150;
  // The box spans the whole window; edges that coincide count as covering.
  const auto covers = [](const StripBox& box, float from, float to) {
    return box.centre.x - box.size.x / 2 <= from && box.centre.x + box.size.x / 2 >= to;
  };
  // Strict comparisons leave out a box that only touches the window: centre -85 with size 10 ends
  // at -80 and is not seen.
  const auto inView = [](const StripBox& box, float from, float to) {
    return box.centre.x + box.size.x / 2 > from && box.centre.x - box.size.x / 2 < to;
  };
  // Mesh and colour must match exactly, size and centre within a small tolerance for float sums.
  const auto twin = [&](const StripBox& box, float shift) {
    for (const StripBox& other : boxes) {
      if (other.mesh == box.mesh && other.color == box.color && glm::length(other.size - box.size) < 1e-4f &&
          glm::length(other.centre - (box.centre + Vec3(shift, 0, 0))) < 1e-3f)
        return true;
    }
    return false;
  };
  int checked = 0;
  // The windows are -80 to 80 looking 150 ahead, and 70 to 230 looking 150 back. Both directions
  // are needed, since a part present at one end only has no twin to miss when seen from the other.
  for (const auto& [from, shift] : {std::pair{ViewMin, Loop}, std::pair{ViewMin + Loop, -Loop}}) {
    const float to = from + (ViewMax - ViewMin);
    for (const StripBox& box : boxes) {
      if (!inView(box, from, to)) continue;
      // A box centred at 75 with length 350 runs from -100 to 250 and fills both windows, so it
      // needs no twin.
      ++checked;
      // A long part seen whole-width at both ends (the asphalt, the kerbs) is the same picture.
      if (covers(box, from, to) && covers(box, from + shift, to + shift)) continue;
      EXPECT_TRUE(twin(box, shift)) << box.mesh << " at x " << box.centre.x << " has no twin " << shift
                                    << " along, so the loop's restart would be seen";
    }
  }
  // Counts both windows together, so a part between 70 and 80 counts twice. The bound keeps the
  // test from passing on a nearly empty view.
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace sa::test
