#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Screen.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/time/EngineSystem.h"

namespace sa {
class Engine;
class GameObject;
namespace bot {
class Autoplayer;
}
}  // namespace sa

namespace sa::app {

class WindowedRunner;

/// What a `ScreenCapture` plays the game to.
struct ScreenCaptureDef {
  Screen screen = Screen::Title;  ///< the screen to reach
  /// The stage (numbers from 1) the run plays in, written over the stored progress before the
  /// game scene reads it; 0 keeps the stored progress.
  int stage = 0;
};

/// Plays the game to one of its screens the way a player gets there, so a screenshot shows
/// the game itself: taps go through a scripted finger where the interface's ray cast says
/// they reach the control, play goes through the built-in autoplayer.
///
/// - `Title`: waits for the title's start control, then lets the title settle.
/// - `Settings`, `Agents`: from the title, taps the corner button or the agents control.
/// - `Pause`: leaves the title, touches the field (which starts the stage and, lifted where it
///   went down, fires nothing), then taps the corner button once it pauses.
/// - `Failed`: the same start, then nobody fires until a target has shot the agent.
/// - `Stroke`: the same start, then the autoplayer plays; ready when its finger is half-way
///   through a stroke.
/// - `Cleared`: the autoplayer plays until the cleared panel shows its next control.
/// - `Victory`: the autoplayer plays until the last target falls, then the victory lens closes in.
/// - `LastShot`: the autoplayer plays until the camera rides the stage's last shot, a moment into
///   its flight.
/// - `Tutorial`: the start of `Pause`; ready once the stage's tutorial card has opened, which
///   this screen leaves up.
/// - `Shatter`, `Drop`: the autoplayer plays until a window of the stage shatters (by a shot or
///   the agent's leap) or a hanging load of it drops, then a moment of the shards' or the load's
///   flight. A stage without one is reported as blocked.
///
/// An engine system: at the end of every frame it checks the step it is on and plays the next
/// input from the next frame on. Tutorial cards on the way are tapped away (but on `Tutorial`). A screen the
/// game cannot show (no agent panel in the scene, targets that cannot fire) is reported as blocked at once
/// instead of waiting for it. Add it before the game scene loads (its `stage` is read then); it removes
/// itself when destroyed and must not outlive the engine.
class ScreenCapture final : public EngineSystem {
 public:
  /// Frames a run may take to reach its screen unless told otherwise (two minutes at 60 fps).
  static constexpr std::uint64_t DefaultFrameBudget = 7200;

  /// Plays `engine`'s game to `def.screen`.
  ScreenCapture(Engine& engine, const ScreenCaptureDef& def);
  /// Leaves the engine; a finger still down stays down until the input lifts every finger.
  ~ScreenCapture() override;
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  /// Checks the current step and plays what it asks, once per frame after everything else.
  void OnRender(const Time& time) override;

  /// True once the screen is up and settled: the next frame is the picture.
  bool IsReady() const { return current == steps.size(); }
  /// The screen it plays to.
  Screen Target() const { return def.screen; }
  /// What it is waiting for now ("the failed panel to open"); empty once ready.
  std::string_view Awaiting() const;
  /// Why the screen cannot be reached in this game, once that is known; empty otherwise.
  const std::string& Blocked() const { return blocked; }
  /// Frames since the run reached the current step.
  std::uint64_t FramesOnStep() const { return framesOnStep; }
  /// The autoplayer, once a step has started it (the `Stroke` and `Cleared` screens), else nullptr.
  const bot::Autoplayer* Player() const { return player.get(); }

  /// Runs `runner`'s frames until `IsReady()` or `maxFrames` frames ran. Returns the frames run,
  /// or fails naming the screen and what it was still waiting for (also when the window closed),
  /// or why it is blocked.
  Result<std::uint64_t> RunUntilReady(WindowedRunner& runner, std::uint64_t maxFrames);

 private:
  enum class StepKind { Until, Tap, TapField, Settle, Autoplay };
  /// One step of the way to the screen.
  struct Step {
    StepKind kind = StepKind::Until;
    std::string what;                            ///< what it waits for, for messages
    std::function<bool()> done;                  ///< `Until`: the condition to move on
    std::function<std::string()> blocked;        ///< why the step can never pass, or empty
    std::function<const GameObject*()> control;  ///< `Tap`: the control to press
    int frames = 0;                              ///< `Settle`: frames to let pass
    bool followPanels = false;                   ///< `Autoplay`: may press the cleared panel's next
  };

  static Step Until(std::string what, std::function<bool()> done, std::function<std::string()> blocked = {});
  static Step Tap(std::string what, std::function<const GameObject*()> control,
                  std::function<std::string()> blocked = {});
  static Step TapField(std::string what);
  static Step Settle(std::string what, int frames);
  static Step Autoplay(std::string what);
  std::vector<Step> StepsTo(Screen screen);

  bool StrokeHalfDrawn() const;
  void Advance();
  bool RunStep(Step& step);
  bool DismissTutorial();
  void PlayTap(Vec2 point);

  Engine& engine;
  ScreenCaptureDef def;
  ScriptedFinger finger;
  std::unique_ptr<bot::Autoplayer> player;
  std::vector<Step> steps;
  std::size_t current = 0;
  std::uint64_t framesOnStep = 0;
  int settled = 0;
  int pause = 0;
  std::string blocked;
};

}  // namespace sa::app
