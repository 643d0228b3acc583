#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/OffscreenGame.h"
#include "app/RenderTestSupport.h"
#include "app/Screen.h"
#include "app/ScreenCapture.h"
#include "app/WindowedRunner.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/log/Log.h"
#include "platform/render/CameraView.h"
#include "platform/scene/GameObject.h"
#include "screens/LayoutProbe.h"
#include "targets/BoomTruckController.h"
#include "targets/CarController.h"

// The vehicles' screens, played on the road stage of tests/screens/content (put in slot 3, which
// plays level 4 without a tutorial card) as `--screen carin` and `--screen truckboom` play it, the
// picture read where the camera shows the vehicles.
namespace sa::screens::test {
namespace {

class VehicleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    const std::filesystem::path source = std::getenv("SA_SOURCE_DIR");
    folder = std::filesystem::path(::testing::TempDir()) /
             ("silent-arc-vehicle-screens-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(source / "content", folder / "content", std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(source / "tests/screens/content/stages/RoadVehicles.json",
                               folder / "content/stages/1~10/4.json",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    capture.reset();
    game.reset();
    std::filesystem::remove_all(folder);
    log::SetEcho(true);
  }

  /// Plays a fresh game to `screen` and reads its picture; fails the test when it cannot.
  void PlayTo(app::Screen screen) {
    auto created = app::OffscreenGame::Create(
        {.contentDir = (folder / "content").string(), .width = 270, .height = 585});
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    game = std::move(created).Value();
    capture =
        std::make_unique<app::ScreenCapture>(Game(), app::ScreenCaptureDef{.screen = screen, .stage = 4});
    auto reached = capture->RunUntilReady(game->Runner(), 3000);
    ASSERT_TRUE(reached.IsOk()) << reached.GetError().message;
    const std::string path = (folder / (std::string(app::ScreenName(screen)) + ".png")).string();
    ASSERT_TRUE(game->Runner().RunFrameAndCapture(path).IsOk());
    auto read = app::test::ReadPng(path);
    ASSERT_TRUE(read.IsOk());
    picture = std::move(read).Value();
  }
  Engine& Game() { return game->GetEngine(); }
  template <typename T>
  T& InStage(const std::string& path) {
    GameObject* object = StageManager::Instance()->CurrentStage()->GetGameObject().FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
  }
  /// The picture's colour where the camera of the picture shows world point `world`.
  Color Seen(const Vec3& world) {
    const GameObject* camera = Game().Cameras().MainCamera();
    EXPECT_NE(camera, nullptr);
    const Vec3 screen = render::WorldToScreen(RenderSystem::ViewOf(*camera), world);
    EXPECT_GT(screen.z, 0) << "in front of the camera";
    EXPECT_TRUE(screen.x > 0 && screen.x < 1080 && screen.y > 0 && screen.y < 2340) << "on screen";
    return LayoutProbe(picture, Game().Ui()).At({screen.x, screen.y});
  }

  std::filesystem::path folder;
  std::unique_ptr<app::OffscreenGame> game;
  std::unique_ptr<app::ScreenCapture> capture;
  render::Image picture;
};

TEST_F(VehicleScreenTest, AnEnemyCarIsSeenSwervingInWithItsRiderAndItsSmoke) {
  PlayTo(app::Screen::CarIn);
  auto& sedan = InStage<CarController>("Cars/Sedan");
  const Transform& body = sedan.GetTransform();
  EXPECT_TRUE(sedan.getout.IsPlaying()) << "still driving in";
  const float yaw = body.LocalEulerAngles().y;
  EXPECT_TRUE(yaw > 1 && yaw < 30) << "part way through its turn: " << yaw;
  // The rider's orange jacket stands over the car's seat.
  const Color jacket = Seen(sedan.targetPosition->GetTransform().Position() + Vec3{0, 1.2f, 0});
  EXPECT_GT(jacket.r, 0.45f);
  EXPECT_GT(jacket.r, jacket.g + 0.15f) << "orange, not the road or the car";
  EXPECT_GT(jacket.g, jacket.b);
  // Behind it hangs the grey smoke it trails, lighter than the asphalt: some point of a patch
  // behind its smoke point shows it.
  ASSERT_TRUE(sedan.trailParticle);
  const Vec3 from = sedan.smokePoint->GetTransform().Position();
  const Color asphalt = Seen(from + Vec3{0, -from.y, -2.5f});
  int smoky = 0;
  for (float back = 0.2f; back <= 1.4f; back += 0.3f) {
    for (float up = 0; up <= 0.6f; up += 0.15f) {
      const Color c = Seen(from + Vec3{-back, up, 0});
      const float grey = (c.r + c.g + c.b) / 3;
      const bool neutral = std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.1f;
      if (neutral && grey > (asphalt.r + asphalt.g + asphalt.b) / 3 + 0.08f) ++smoky;
    }
  }
  EXPECT_GT(smoky, 0) << "no smoke seen behind the car";
}

TEST_F(VehicleScreenTest, ATrucksBlastIsSeenOnItsBedAfterItMetTheCar) {
  PlayTo(app::Screen::TruckBoom);
  auto& truck = InStage<BoomTruckController>("Cars/Truck");
  ASSERT_TRUE(truck.interaction);
  EXPECT_TRUE(truck.interaction->isUse);
  EXPECT_TRUE(InStage<CarController>("RoadHolder/Road/Sedan").isBoom)
      << "the car it met was blown up, left on the road";
  // The fireball swells where the drum behind the cab was: bright yellow-orange there.
  ASSERT_TRUE(truck.interaction->effect);
  const Vec3 blast = truck.interaction->effect->GetTransform().Position();
  int fiery = 0;
  for (float across = -0.6f; across <= 0.6f; across += 0.3f) {
    for (float up = 0; up <= 1.2f; up += 0.3f) {
      const Color c = Seen(blast + Vec3{across, up, 0});
      if (c.r > 0.8f && c.g > 0.45f && c.b < c.g) ++fiery;
    }
  }
  EXPECT_GT(fiery, 5) << "no fire seen at the truck's drum";
}

}  // namespace
}  // namespace sa::screens::test
