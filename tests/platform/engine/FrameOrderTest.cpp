/*
 * Pins the order of callbacks within an engine frame, the delivery of quit, and the repeatability
 * of headless runs. Phases and PhaseSystem append a name per callback to one shared log, so the
 * interleaving of component and system calls can be compared as a single list. The remaining tests
 * drive an Engine through HeadlessRunner and look at the resulting position or frame count.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"

namespace sa {
namespace {

using ::testing::ElementsAre;

class Phases : public Component {
 public:
  // Keeps a reference, so the log has to outlive the component; the tests declare it before the
  // engine for that reason.
  explicit Phases(std::vector<std::string>& log) : log(log) {}
  void Start() override { log.push_back("Start"); }
  void FixedUpdate() override { log.push_back("FixedUpdate"); }
  void Update() override { log.push_back("Update"); }
  void LateUpdate() override { log.push_back("LateUpdate"); }
  void OnDestroy() override { log.push_back("OnDestroy"); }
  void OnApplicationQuit() override { log.push_back("OnApplicationQuit"); }
  std::vector<std::string>& log;
};

class PhaseSystem : public EngineSystem {
 public:
  explicit PhaseSystem(std::vector<std::string>& log) : log(log) {}
  void OnFixedStep(const Time&) override { log.push_back("system.FixedStep"); }
  void OnInput(const Time&) override { log.push_back("system.Input"); }
  void OnAfterUpdate(const Time&) override { log.push_back("system.AfterUpdate"); }
  void OnAnimate(const Time&) override { log.push_back("system.Animate"); }
  void OnCameras(const Time&) override { log.push_back("system.Cameras"); }
  void OnRender(const Time&) override { log.push_back("system.Render"); }
  std::vector<std::string>& log;
};

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
  std::vector<std::string> log;
  Engine engine;
  PhaseSystem system(log);
  engine.AddSystem(system);
  GameObject& object = engine.GetWorld().CreateObject("O");
  object.AddComponent<Phases>(log);
  engine.Tick(0.02);  // first frame: not started yet during the fixed step
  // Drops the first frame's entries, including Start, so that just the second frame is compared.
  log.clear();
  // Destruction is deferred: the object still goes through the whole next frame, and OnDestroy
  // comes after rendering.
  engine.GetWorld().Destroy(object);
  engine.Tick(0.02);
  EXPECT_THAT(log,
              ElementsAre("FixedUpdate", "system.FixedStep", "system.Input", "Update", "system.AfterUpdate",
                          "system.Animate", "LateUpdate", "system.Cameras", "system.Render", "OnDestroy"));
  engine.RemoveSystem(system);
}

TEST(FrameOrder, QuitReachesActiveComponents) {
  std::vector<std::string> log;
  Engine engine;
  engine.GetWorld().CreateObject("O").AddComponent<Phases>(log);
  engine.Quit();
  EXPECT_THAT(log, ElementsAre("OnApplicationQuit"));
}

class Spinner : public Component {
 public:
  void Update() override {
    Random& random = Engine::Current().GetRandom();
    // Braced arguments are evaluated left to right, so x takes the first draw and z the second,
    // which keeps the sequence fixed for a seed.
    GetTransform().Translate({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)});
  }
};

Vec3 RunSeeded(std::uint64_t seed) {
  // Each call builds its own engine, so no random state carries over between the runs being
  // compared.
  Engine engine({.seed = seed});
  GameObject& object = engine.GetWorld().CreateObject("O");
  object.AddComponent<Spinner>();
  HeadlessRunner(engine).Run(100);
  return object.GetTransform().Position();
}

TEST(FrameOrder, HeadlessRunsAreDeterministicForASeed) {
  EXPECT_EQ(RunSeeded(7), RunSeeded(7));
  EXPECT_NE(RunSeeded(7), RunSeeded(8));
}

TEST(FrameOrder, HeadlessRunnerStopsWhenAsked) {
  Engine engine;
  int checks = 0;
  // The condition is asked before a frame runs: it holds for checks 1 to 10 and fails on the 11th,
  // leaving 10 frames done.
  EXPECT_EQ(HeadlessRunner(engine).Run(100, [&] { return ++checks <= 10; }), 10u);
  EXPECT_EQ(engine.GetTime().FrameCount(), 10u);
}

}  // namespace
}  // namespace sa
