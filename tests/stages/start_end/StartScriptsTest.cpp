#include <optional>
#include <string>

#include "StartEndFixture.h"
#include "stages/start/StartEvent2.h"

namespace sa {
namespace {

/// Which frame a script's position is in: the world (a foot pose) or the agent's parent (a local pose).
enum class Frame { World, Local };

/// One start script and the pose its set-up leaves.
struct StartCase {
  const char* name;
  Json script;                ///< the script component as a stage template writes it
  Vec3 position;              ///< in `frame`
  Vec3 angles;                ///< local Euler angles, degrees
  std::optional<Vec3> scale;  ///< set by the script; empty: left as it was
  float fov;                  ///< the Default camera's field of view once the ease is over
  Frame frame;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

const StartCase StartCases[] = {
    {"StartEvent1", {{"type", "StartEvent1"}}, {0, 1.6f, -4.4f}, {0, 0, 0}, Vec3{1.5f}, 46, Frame::World},
    {"StartEvent2",
     {{"type", "StartEvent2"}, {"startPosition", {3, 1.6, 2}}},
     {3, 1.6f, 2},
     {0, 0, 0},
     Vec3{1},
     46,
     Frame::World},
    {"StartEvent3", {{"type", "StartEvent3"}}, {0, 1.6f, -4.4f}, {0, 0, 0}, Vec3{1}, 46, Frame::World},
    {"StartEvent3_1", {{"type", "StartEvent3_1"}}, {0, 1.6f, 3.4f}, {0, -90, 0}, Vec3{1}, 46, Frame::World},
    {"StartEvent13_1", {{"type", "StartEvent13_1"}}, {-1, 1.6f, 6.07f}, {0, 0, 0}, Vec3{1}, 46, Frame::World},
    {"StartEvent14", {{"type", "StartEvent14"}}, {0, 1.6f, 3.628f}, {0, 0, 0}, Vec3{1}, 46, Frame::World},
    {"StartEvent15", {{"type", "StartEvent15"}}, {1.02f, 1.6f, -5.01f}, {0, 0, 0}, Vec3{1}, 55, Frame::World},
    {"StartEvent33", {{"type", "StartEvent33"}}, {-3.14f, 1.6f, 4.3f}, {0, 90, 0}, {}, 46, Frame::Local},
    {"StartEvent34", {{"type", "StartEvent34"}}, {5.78f, 1.6f, 4.3f}, {0, 135.8f, 0}, {}, 50, Frame::Local},
    {"StartEvent35", {{"type", "StartEvent35"}}, {6.4f, 1.6f, 4.7f}, {0, 0, 0}, {}, 55, Frame::Local},
    {"StartEvent36",
     {{"type", "StartEvent36"}, {"startPosition", {1, 1.6, 2}}, {"startRotate", {0, 45, 0}}},
     {1, 1.6f, 2},
     {0, 0, 0},
     {},
     55,
     Frame::Local},
    {"StartEvent37",
     {{"type", "StartEvent37"}, {"startPosition", {-2, 1.6, 5}}},
     {-2, 1.6f, 5},
     {0, 70, 0},
     {},
     55,
     Frame::Local},
    {"StartEvent42",
     {{"type", "StartEvent42"}, {"startPosition", {0.5, 1.6, -3}}, {"startRotate", {0, -30, 0}}},
     {0.5f, 1.6f, -3},
     {0, -30, 0},
     {},
     55,
     Frame::Local},
    {"StartEvent43",
     {{"type", "StartEvent43"}, {"startPosition", {4, 1.6, 1}}, {"startRotate", {0, 200, 0}}},
     {4, 1.6f, 1},
     {0, 200, 0},
     {},
     55,
     Frame::Local},
    {"StartEvent45",
     {{"type", "StartEvent45"}, {"startPosition", {-3, 1.6, 6}}, {"startRotate", {0, 90, 0}}},
     {-3, 1.6f, 6},
     {0, 90, 0},
     {},
     55,
     Frame::Local},
    {"StartEvent46",
     {{"type", "StartEvent46"}, {"startPosition", {2.5, 1.6, -1}}, {"startRotate", {0, 15, 0}}},
     {2.5f, 1.6f, -1},
     {0, 15, 0},
     {},
     55,
     Frame::Local},
    {"StartEvent47",
     {{"type", "StartEvent47"}, {"startPosition", {0, 1.6, 8}}, {"startRotate", {0, 180, 0}}},
     {0, 1.6f, 8},
     {0, 180, 0},
     {},
     55,
     Frame::Local},
    {"StartEvent49",
     {{"type", "StartEvent49"}, {"startPosition", {7, 1.58, 3}}, {"startRotate", {0, -45, 0}}},
     {7, 1.58f, 3},
     {0, -45, 0},
     {},
     55,
     Frame::Local},
};

class StartPoseTest : public test::StartEndFixture, public ::testing::WithParamInterface<StartCase> {
 protected:
  /// The pose and lens the row names, with `scaleBefore` as the agent's scale when the row leaves it.
  void ExpectPose(const Vec3& scaleBefore) {
    const StartCase& c = GetParam();
    EXPECT_TRUE(math::ApproxEqual(Agent().Position(), c.position))
        << glm::length(Agent().Position() - c.position);
    EXPECT_TRUE(test::SameRotation(Agent().LocalRotation(), math::FromEuler(c.angles)));
    EXPECT_TRUE(math::ApproxEqual(Agent().LocalScale(), c.scale.value_or(scaleBefore)));
  }
  /// The Default camera eases (it is not set at once) and arrives after 0.3 s.
  void ExpectFovEase() {
    const float fov = GetParam().fov;
    GameSeconds(0.1);
    if (fov != SetUpFov) {
      EXPECT_GT(std::abs(DefaultFov() - SetUpFov), 0.01f) << "the ease has begun";
      EXPECT_GT(std::abs(DefaultFov() - fov), 0.01f) << "the ease is not over";
    }
    GameSeconds(0.25);
    EXPECT_NEAR(DefaultFov(), fov, 1e-3f);
  }
};

TEST_P(StartPoseTest, SetUpPosesTheAgentAndEasesTheDefaultCamera) {
  PlaceScripts(Json::array({GetParam().script}));
  LoadGame();
  ExpectPose(Vec3{1});
  ExpectFovEase();
}

TEST_P(StartPoseTest, RetryLeavesTheSamePoseWhateverTheAgentDidBefore) {
  PlaceScripts(Json::array({GetParam().script}));
  LoadGame();
  ExpectFovEase();
  Agent().SetPosition({9, 0, 9});
  Agent().SetLocalEulerAngles({10, 33, 5});
  Agent().SetLocalScale(Vec3{2});
  Stages().ReTry();
  ExpectPose(Vec3{2});
  ExpectFovEase();
  Stages().ReTry();
  ExpectPose(Vec3{2});
}

TEST_P(StartPoseTest, PositionIsInTheFrameTheScriptNames) {
  const StartCase& c = GetParam();
  PlaceScripts(Json::array({c.script}));
  LoadGame();
  // A retry leaves the agent where it was parented, so the difference shows under a moved parent.
  GameObject& carrier = engine.GetWorld().CreateObject("Carrier");
  carrier.GetTransform().SetPosition({10, 0, 5});
  carrier.GetTransform().SetEulerAngles({0, 90, 0});
  PlayerController::Instance()->GetGameObject().SetParent(&carrier, true);
  Stages().ReTry();
  const Vec3 inFrame = c.frame == Frame::World ? Agent().Position() : Agent().LocalPosition();
  EXPECT_TRUE(math::ApproxEqual(inFrame, c.position)) << glm::length(inFrame - c.position);
  EXPECT_TRUE(test::SameRotation(Agent().LocalRotation(), math::FromEuler(c.angles)))
      << "angles stay local in either frame";
}

INSTANTIATE_TEST_SUITE_P(Scripts, StartPoseTest, ::testing::ValuesIn(StartCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A designer `startPosition` and where StartEvent2 stands the agent for it.
struct StartPositionCase {
  const char* name;
  Vec3 startPosition;
  Vec3 expected;
};

void PrintTo(const StartPositionCase& c, std::ostream* out) { *out << c.name; }

class StartEvent2Test : public test::StartEndFixture,
                        public ::testing::WithParamInterface<StartPositionCase> {};

TEST_P(StartEvent2Test, ZeroStartPositionByTheEnginesEqualityStandsTheAgentAtTheLayoutsSpot) {
  const Vec3& p = GetParam().startPosition;
  PlaceScripts(Json::array({{{"type", "StartEvent2"}, {"startPosition", {p.x, p.y, p.z}}}}));
  LoadGame();
  const Vec3& expected = GetParam().expected;
  EXPECT_TRUE(math::ApproxEqual(Agent().Position(), expected)) << glm::length(Agent().Position() - expected);
}

INSTANTIATE_TEST_SUITE_P(
    StartPositions, StartEvent2Test,
    ::testing::Values(StartPositionCase{"Zero", Vec3{0}, StartEvent2::FallbackPosition},
                      // Squared length 1e-12: equal to zero for the engine.
                      StartPositionCase{"WithinEquality", Vec3{1e-6f, 0, 0}, StartEvent2::FallbackPosition},
                      // Squared length 1e-8: a real position, however close to the origin.
                      StartPositionCase{"JustOutsideEquality", Vec3{1e-4f, 0, 0}, Vec3{1e-4f, 0, 0}},
                      StartPositionCase{"Designer", Vec3{2, 1.6f, -3}, Vec3{2, 1.6f, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

class StartEvent3_1Test : public test::StartEndFixture {};

TEST_F(StartEvent3_1Test, PosesTheAgentAgainWhenTheStageStarts) {
  PlaceScripts(Json::array({{{"type", "StartEvent3_1"}}}));
  LoadGame();
  Agent().SetPosition({5, 0, 5});
  Agent().SetLocalEulerAngles({0, 10, 0});
  StartStage();
  EXPECT_TRUE(math::ApproxEqual(Agent().Position(), {0, 1.6f, 3.4f}));
  EXPECT_TRUE(test::SameRotation(Agent().LocalRotation(), math::FromEuler({0, -90, 0})));
}

}  // namespace
}  // namespace sa
