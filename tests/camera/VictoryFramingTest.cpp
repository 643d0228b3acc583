#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "aiming/PlayerController.h"
#include "bot/AutoplayRunner.h"
#include "bot/GameRunFixture.h"
#include "camera/VictoryFraming.h"
#include "core/GameController.h"
#include "core/TargetManager.h"
#include "platform/engine/RenderSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraView.h"
#include "platform/render/ScreenMapping.h"
#include "platform/time/EngineSystem.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraBrain.h"

namespace sa::test {
namespace {

using render::ScreenMapping;

// The part of the victory in which the lens has closed in and the cut-scene still holds the view.
constexpr double ClosedFrom = 1.25;
constexpr double ClosedUntil = 1.85;
// A subject this close to an edge of the screen reads as cut off (and the top is the heads-up display's).
constexpr float SideMargin = 0.08f * ScreenMapping::LogicalWidth;
constexpr float BottomMargin = 0.06f * ScreenMapping::LogicalHeight;
constexpr float TopMargin = 0.12f * ScreenMapping::LogicalHeight;
constexpr float ChestHeight = 1.1f;

/// Watches the main camera from the frame the stage's last target falls until the victory
/// cut-scene ends, and keeps the first thing wrong with the picture: the agent or the body off
/// screen, too near an edge, or behind something.
class VictoryWatch final : public EngineSystem {
 public:
  explicit VictoryWatch(Engine& engine) : engine(engine) { engine.AddSystem(*this); }
  ~VictoryWatch() override { engine.RemoveSystem(*this); }

  void OnRender(const Time& time) override {
    const GameController* game = GameController::Instance();
    const TargetManager* targets = TargetManager::Instance();
    if (!game || !targets || !PlayerController::Instance()) return;
    if (!won) {
      if (game->state != PlayerState::End || targets->targetCount != 0 || !targets->GetLastTarget()) return;
      won = true;
      wonAt = time.GameTime();
      last = Ref<GameObject>(targets->GetLastTarget());
      return;
    }
    const double since = time.GameTime() - wonAt;
    if (since < ClosedFrom || since > ClosedUntil || !fault.empty()) return;
    const GameObject* camera = engine.Cameras().MainCamera();
    const GameObject* body = last.Get();
    if (!camera || !body) {
      fault = "the main camera or the last target is gone";
      return;
    }
    ++looked;
    const render::CameraView view = RenderSystem::ViewOf(*camera);
    const GameObject& agent = PlayerController::Instance()->GetGameObject();
    Check(view, agent, "the agent", since);
    Check(view, *body, "the last target (" + body->Path() + ")", since);
  }

  bool won = false;
  int looked = 0;
  std::string fault;

 private:
  void Check(const render::CameraView& view, const GameObject& subject, const std::string& name,
             double since) {
    if (!fault.empty()) return;
    const Transform& at = subject.GetTransform();
    const Vec3 chest = at.Position() + Vec3{0, ChestHeight * at.LossyScale().y, 0};
    const Vec3 screen = render::WorldToScreen(view, chest);
    std::ostringstream where;
    where << name << " at " << since << " s after the kill: chest on screen at (" << screen.x << ", "
          << screen.y << ") depth " << screen.z << " from a camera at (" << view.position.x << ", "
          << view.position.y << ", " << view.position.z << ")"
          << (engine.Cameras().IsBlending() ? " still blending" : "");
    if (screen.z <= view.nearPlane || screen.x < SideMargin ||
        screen.x > ScreenMapping::LogicalWidth - SideMargin || screen.y < BottomMargin ||
        screen.y > ScreenMapping::LogicalHeight - TopMargin) {
      fault = where.str() + " is not inside the screen's margins";
      return;
    }
    // Scenery between the lens and the chest hides the subject however well it is framed.
    const Vec3 toChest = chest - view.position;
    const float distance = std::sqrt(glm::dot(toChest, toChest));
    RaycastHit hit;
    if (engine.Physics().Raycast(view.position, toChest / distance, distance - 0.6f, hit, AllLayers,
                                 QueryTriggers::Ignore)) {
      const GameObject& blocker = hit.collider->GetGameObject();
      if (&blocker != &subject && !blocker.IsChildOf(subject)) {
        fault = where.str() + " is hidden behind " + blocker.Path();
      }
    }
  }

  Engine& engine;
  double wonAt = 0;
  Ref<GameObject> last;
};

class VictoryFramingTest : public GameRunFixture, public ::testing::WithParamInterface<int> {};

// Every stage's victory, played from the title as a player meets it: while the victory lens is
// closed in, the agent and the body of the last kill are both on screen and in sight.
TEST_P(VictoryFramingTest, TheClosedInLensHoldsTheAgentAndTheLastKill) {
  const int stage = GetParam();
  VictoryWatch watch(engine);
  std::ostringstream out;
  const int code = bot::RunAutoplay(engine, stage, stage, out);
  ASSERT_EQ(code, 0) << out.str();
  ASSERT_TRUE(watch.won) << "stage " << stage << " was never won";
  EXPECT_GT(watch.looked, 10) << "the victory was not watched while its lens was closed in";
  EXPECT_EQ(watch.fault, "") << "stage " << stage;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, VictoryFramingTest, ::testing::Range(1, 29),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param);
                         });

/// A kill and where the agent stood, for the shot alone.
struct Layout {
  const char* name;
  Vec3 agent;
  Vec3 target;
  Vec3 heading;
};

class VictoryShotTest : public ::testing::TestWithParam<Layout> {};

// The shot itself, at the closed-in lens: near, far, above, below and at the agent's feet, both
// subjects' feet and heads land inside the margins it was given, and the camera stands behind
// the agent, not between him and the kill.
TEST_P(VictoryShotTest, FramesFeetAndHeadsOfBothFromBehindTheAgent) {
  const Layout& layout = GetParam();
  const VictoryFramingDef def{.agent = layout.agent, .target = layout.target, .heading = layout.heading};
  const VictoryShot shot = FrameVictory(def);
  const render::CameraView view{
      .position = shot.position, .rotation = shot.rotation, .fieldOfView = def.fieldOfView};
  for (const Vec3& point :
       {layout.agent, layout.agent + Vec3{0, 1.8f, 0}, layout.target, layout.target + Vec3{0, 1.8f, 0}}) {
    const Vec3 screen = render::WorldToScreen(view, point);
    const float x = screen.x / ScreenMapping::LogicalWidth;
    const float y = screen.y / ScreenMapping::LogicalHeight;
    EXPECT_GT(screen.z, 0.5f);
    EXPECT_GE(x, 0.5f - 0.5f * def.left - 1e-3f) << point.x << " " << point.y << " " << point.z;
    EXPECT_LE(x, 0.5f + 0.5f * def.right + 1e-3f);
    EXPECT_GE(y, 0.5f - 0.5f * def.bottom - 1e-3f);
    EXPECT_LE(y, 0.5f + 0.5f * def.top + 1e-3f);
  }
  Vec3 along = layout.target - layout.agent;
  along.y = 0;
  if (glm::dot(along, along) < 0.25f) along = layout.heading;
  const Vec3 fromAgent = shot.position - layout.agent;
  EXPECT_LT(glm::dot(Vec3{fromAgent.x, 0, fromAgent.z}, along), 0) << "the camera is behind the agent";
  EXPECT_GT(fromAgent.y, 0) << "and above him";
}

INSTANTIATE_TEST_SUITE_P(Layouts, VictoryShotTest,
                         ::testing::Values(Layout{"Near", {0, 0, 0}, {1, 0, 3}, {0, 0, 1}},
                                           Layout{"Far", {0, 0, 0}, {-6, 0, 18}, {0, 0, 1}},
                                           Layout{"TurnedAndAbove", {2, 1.6f, -4}, {-7, 5, -1}, {-1, 0, 0}},
                                           Layout{"Below", {0, 6, 0}, {0, 0, 9}, {0, 0, 1}},
                                           Layout{"AtTheAgentsFeet", {0, 0, 0}, {0.2f, 0, 0.1f}, {1, 0, 0}}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sa::test
