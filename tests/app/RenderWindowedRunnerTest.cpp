/*
 * Feeds hand-made window events to a WindowedRunner on the shared offscreen window and checks what
 * comes out: input, pause requests, activity reports, screenshots and screen sizes. Events go in
 * through HandleEvent. Tests of input and screenshots then run a frame before looking, while
 * pause, activity and quit are checked straight after the event.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "app/WindowedRunner.h"

namespace sa::app::test {
namespace {

namespace fs = std::filesystem;
using render::WindowEvent;
using render::WindowEventType;

WindowEvent Event(WindowEventType type, Vec2 position = {0, 0}) {
  WindowEvent event;
  event.type = type;
  event.position = position;
  return event;
}

WindowEvent Key(render::Key key) {
  WindowEvent event = Event(WindowEventType::KeyDown);
  event.key = key;
  return event;
}

class WindowedRunnerTest : public OffscreenScene {
 protected:
  // The runner holds on to the base fixture's engine, window and renderer, so those must exist
  // first. A fatal failure in the base only leaves the base's SetUp, hence the check before
  // anything is dereferenced.
  void SetUp() override {
    OffscreenScene::SetUp();
    if (HasFatalFailure()) return;
    // One folder per test: CTest runs the cases of this fixture in parallel processes.
    folder =
        fs::path(::testing::TempDir()) /
        ("silent-arc-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Pictures left by an earlier run would spoil the F12 test's count of files.
    fs::remove_all(folder);
    fs::create_directories(folder);
    runner = std::make_unique<WindowedRunner>(
        *engine, *window, *renderer,
        WindowedRunnerDef{.fixedDelta = 1.0 / 60.0, .screenshotFolder = folder.string()});
  }

  fs::path folder;
  std::unique_ptr<WindowedRunner> runner;
};

TEST_F(WindowedRunnerTest, MouseAndFingersReachInputInLogicalPixels) {
  runner->HandleEvent(Event(WindowEventType::PointerDown, {100, 200}));
  WindowEvent right = Event(WindowEventType::PointerDown, {300, 300});
  right.button = render::MouseButton::Right;
  runner->HandleEvent(right);
  // The position lies outside the 540 × 1170 window but inside the 1080 × 2340 logical screen.
  WindowEvent finger = Event(WindowEventType::FingerDown, {700, 1500});
  finger.fingerId = 42;
  runner->HandleEvent(finger);
  runner->RunFrame();

  const Input& input = engine->GetInput();
  EXPECT_EQ(input.FingerCount(), 2u) << "the right button is not a finger";
  std::vector<Vec2> downs;
  for (const PointerEvent& e : input.FrameEvents()) {
    if (e.phase == PointerPhase::Down) downs.push_back(e.position);
  }
  EXPECT_EQ(downs, (std::vector<Vec2>{{100, 200}, {700, 1500}}));

  runner->HandleEvent(Event(WindowEventType::PointerUp, {110, 210}));
  // The reused event keeps fingerId 42, so the lift matches the finger that went down.
  finger.type = WindowEventType::FingerUp;
  runner->HandleEvent(finger);
  runner->RunFrame();
  EXPECT_EQ(input.FingerCount(), 0u);
}

TEST_F(WindowedRunnerTest, EscapeCallsThePauseHookAndLeavesOneRequest) {
  int pauses = 0;
  runner->SetPauseHandler([&] { ++pauses; });
  runner->HandleEvent(Key(render::Key::Escape));
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(runner->TakePauseRequest());
  // Taking the request clears it, so one key press cannot pause twice.
  EXPECT_FALSE(runner->TakePauseRequest());
}

TEST_F(WindowedRunnerTest, LosingFocusOrMinimisingLiftsFingersAndReportsInactivity) {
  std::vector<bool> reported;
  runner->SetActivityHandler([&](bool active) { reported.push_back(active); });
  runner->HandleEvent(Event(WindowEventType::PointerDown, {100, 100}));
  runner->RunFrame();
  ASSERT_EQ(engine->GetInput().FingerCount(), 1u);

  runner->HandleEvent(Event(WindowEventType::FocusLost));
  runner->RunFrame();
  EXPECT_EQ(engine->GetInput().FingerCount(), 0u);
  EXPECT_FALSE(runner->IsActive());
  // Minimised while unfocused, then focused again: still hidden until restored.
  runner->HandleEvent(Event(WindowEventType::Minimized));
  runner->HandleEvent(Event(WindowEventType::FocusGained));
  EXPECT_FALSE(runner->IsActive());
  runner->HandleEvent(Event(WindowEventType::Restored));
  EXPECT_TRUE(runner->IsActive());
  // Two reports for four events: the runner is active only while focused and not minimised, and
  // the handler hears changes alone. Minimising while already inactive and regaining focus while
  // still minimised report nothing.
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

TEST_F(WindowedRunnerTest, ClosingTheWindowEndsTheRun) {
  EXPECT_EQ(runner->Run(3), 3u);
  runner->HandleEvent(Event(WindowEventType::Quit));
  EXPECT_TRUE(runner->QuitRequested());
  // Run returns the number of frames it ran; with the quit already requested it runs none of the
  // 100.
  EXPECT_EQ(runner->Run(100), 0u);
}

TEST_F(WindowedRunnerTest, F12WritesTheFrameIntoTheScreenshotFolder) {
  runner->HandleEvent(Key(render::Key::F12));
  runner->RunFrame();
  const std::string shot = runner->LastScreenshot();
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(fs::path(shot).parent_path(), folder);
  auto read = ReadPng(shot);
  ASSERT_TRUE(read.IsOk()) << read.GetError().message;
  EXPECT_EQ(read.Value().width, window->Width());
  EXPECT_EQ(read.Value().height, window->Height());
  // One press, one file.
  runner->RunFrame();
  // The distance between the two iterators is the number of entries in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(WindowedRunnerTest, ResizingSetsTheEngineScreenAndKeepsTheInterfaceLogical) {
  EXPECT_EQ(engine->ScreenSize(), Vec2(540, 1170));
  // The new shape differs from the logical 1080 × 2340, so the two sizes cannot agree by mere
  // scaling. No event is sent: RunFrame itself picks up the window's size.
  window->SetSize(720, 1000);
  runner->RunFrame();
  EXPECT_EQ(engine->ScreenSize(), Vec2(720, 1000));
  EXPECT_EQ(engine->Ui().ScreenSize(), Vec2(1080, 2340));
}

}  // namespace
}  // namespace sa::app::test
