#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/CameraView.h"
#include "platform/render/ScreenMapping.h"
#include "platform/scene/GameObject.h"
#include "screens/PlayedScreen.h"
#include "stages/BoomDrumcan.h"
#include "stages/InteractionButton.h"
#include "stages/Reinforcement.h"

// The drop and blast screenshots come from the brewery and the station: played offscreen to
// those screens, the moment they stop on is the one the pictures promise, where a player sees it.
namespace sa::test {
namespace {

using render::ScreenMapping;
using screens::test::PlayedScreen;

GameObject& StageRoot() { return StageManager::Existing()->CurrentStage()->GetGameObject(); }

/// The picture's pixels in a square of `radius` pixels round the world point, where it is on
/// screen (none when it is not).
std::vector<Color> PixelsAround(PlayedScreen& screen, const Vec3& world, int radius) {
  std::vector<Color> pixels;
  const GameObject* camera = screen.GetEngine().Cameras().MainCamera();
  if (!camera) return pixels;
  const Vec3 point = render::WorldToScreen(RenderSystem::ViewOf(*camera), world);
  if (point.z <= 0 || point.x < 0 || point.y < 0 || point.x >= ScreenMapping::LogicalWidth ||
      point.y >= ScreenMapping::LogicalHeight) {
    return pixels;
  }
  const render::Image& picture = screen.Picture();
  const int cx = static_cast<int>(point.x / ScreenMapping::LogicalWidth * picture.width);
  const int cy = static_cast<int>((1 - point.y / ScreenMapping::LogicalHeight) * picture.height);
  for (int y = cy - radius; y <= cy + radius; y += 2) {
    for (int x = cx - radius; x <= cx + radius; x += 2) {
      if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) pixels.push_back(picture.At(x, y));
    }
  }
  return pixels;
}

// Level 21: the hoist's pallet of kegs has left its cable and is on its way down to the patrol,
// drawn as the wooden crate it is.
TEST(FootStageScreenTest, TheBrewerysDropScreenShowsTheHoistsLoadFalling) {
  auto played = PlayedScreen::Play(app::Screen::Drop, 21);
  ASSERT_TRUE(played) << played.GetError().message;
  PlayedScreen& screen = *played.Value();
  RecordProperty("picture", screen.PicturePath());
  // A dropped load leaves its cable's parent, so it is found through the button that drops it.
  const GameObject* buttonObject = StageRoot().FindChild("Brewery/HoistButton");
  ASSERT_NE(buttonObject, nullptr);
  const InteractionButton* button = buttonObject->GetComponent<InteractionButton>();
  ASSERT_NE(button, nullptr);
  const Reinforcement* load = dynamic_cast<const Reinforcement*>(button->myInteraction.Get());
  ASSERT_NE(load, nullptr);
  const GameObject* loadObject = &load->GetGameObject();
  EXPECT_FALSE(load->isUse) << "still falling: a load counts as gone off once it lands";
  const GameObject* hoist = StageRoot().FindChild("Brewery/Hoist");
  const float hangs = hoist->GetTransform().Position().y + 3.2f;
  const float now = loadObject->GetTransform().Position().y;
  EXPECT_LT(now, hangs - 0.02f) << "no longer where it hung";
  EXPECT_GT(now, hoist->GetTransform().Position().y + 1.0f) << "not landed yet";
  // The crate's middle, 0.65 below the load's origin: wood, redder than it is blue.
  const std::vector<Color> crate =
      PixelsAround(screen, loadObject->GetTransform().Position() - Vec3{0, 0.65f, 0}, 6);
  ASSERT_FALSE(crate.empty()) << "the load is off the screen";
  int wooden = 0;
  for (const Color& pixel : crate) wooden += pixel.r > pixel.b + 0.08f ? 1 : 0;
  EXPECT_GE(wooden * 2, static_cast<int>(crate.size()));
}

// Level 20: the platform's drum chain is going off, a fireball on screen where a drum stood.
TEST(FootStageScreenTest, TheStationsBlastScreenShowsAFireballOfItsDrumChain) {
  auto played = PlayedScreen::Play(app::Screen::Blast, 20);
  ASSERT_TRUE(played) << played.GetError().message;
  PlayedScreen& screen = *played.Value();
  RecordProperty("picture", screen.PicturePath());
  std::vector<BoomDrumcan*> drums;
  StageRoot().GetComponentsInChildren<BoomDrumcan>(drums, true);
  // A drum reached by the blast of another is marked gone off before its own burst, 0.2 s on:
  // the picture needs one fireball where one of those that went off stands.
  int wentOff = 0;
  float best = 0;
  std::ostringstream seen;
  for (const BoomDrumcan* drum : drums) {
    if (!drum->isUse) continue;
    ++wentOff;
    EXPECT_EQ(drum->GetGameObject().Parent()->Name(), "Drums") << "one of the platform's chain";
    const std::vector<Color> fire =
        PixelsAround(screen, drum->GetTransform().Position() + Vec3{0, 1.0f, 0}, 6);
    int fiery = 0;
    for (const Color& pixel : fire) fiery += pixel.r > 0.6f && pixel.r > pixel.b + 0.25f ? 1 : 0;
    const float share = fire.empty() ? 0 : static_cast<float>(fiery) / static_cast<float>(fire.size());
    seen << " " << drum->GetGameObject().Name() << " " << share;
    best = std::max(best, share);
  }
  ASSERT_GT(wentOff, 0) << "no drum went off";
  // A fireball fills about a fifth of the square at this moment; a drum standing whole, none.
  EXPECT_GE(best, 0.15f) << "no fireball where a drum went off:" << seen.str();
}

}  // namespace
}  // namespace sa::test
