#pragma once
#include <optional>
#include <string>
#include <vector>

#include "bot/ShotPlanner.h"
#include "platform/base/Math.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/scene/Ref.h"
#include "platform/time/EngineSystem.h"

namespace sa {
class Engine;
class GameObject;
}  // namespace sa
struct ShownScreen;

namespace sa::bot {

/// What the autoplayer is allowed to do besides aiming.
struct AutoplayerDef {
  bool followPanels = true;    ///< press the cleared panel's next control
  bool retryOnFailure = true;  ///< press the failed panel's retry control
  int settleFrames = 3;        ///< frames the gun and the drawing camera must stay still before a stroke
  int tapPauseFrames = 12;     ///< frames the interface gets to answer a tap before the next decision
  int replanPauseFrames = 30;  ///< frames to wait after finding no shot before looking again
  int maxTargetsTried = 6;     ///< nearest targets planned for before giving up for now
  /// Game seconds with nothing armed left alive before targets of groups not armed yet are shot:
  /// a kill script may arm the next group after a pause, and a death counted early would make
  /// its phase test fail for good.
  double unarmedWaitSeconds = 1.5;
  float flightMargin = 0.5f;                  ///< game seconds a shot is watched beyond its expected flight
  FingerSource source = FingerSource::Mouse;  ///< the input path the finger plays through
  ShotPlannerDef planner;  ///< survey limits and stroke drawing; the shot's radius is measured per aim
};

/// The built-in player, an engine system: at the end of every frame it looks at the game and
/// decides what a player would do next, then plays it through a `ScriptedFinger` from the next
/// frame on, so the game sees exactly the input a mouse or a finger would give it.
///
/// - `Game` or `Menu` (and no cleared panel, the agent idle, the gun and drawing camera still):
///   plans a shot at the nearest living target it can reach around walls and bystanders and
///   draws the stroke, one pointer position per frame; in `Menu` that touch also starts the
///   stage, as a player's does. Then it watches the shot until it lands or misses.
/// - `MenuWait`: presses the title's start control. `Ui`: the failed panel's retry (when
///   allowed). `End`: the cleared panel's next control (when allowed). An open tutorial card is
///   tapped away. Controls are pressed where a ray cast of the interface says the press reaches
///   them.
/// - Everything else (moves, cut-scenes, a shot in flight, panels it may not press): waits.
///
/// It adds itself to `engine` on construction and removes itself on destruction; it must not
/// outlive the engine. Problems (no recorder, no reachable target) are logged once each.
class Autoplayer final : public EngineSystem {
 public:
  /// What the player is busy with.
  enum class Activity {
    Waiting,   ///< nothing scripted; deciding every frame
    Tapping,   ///< a tap on the interface (or a stroke being abandoned) is playing
    Stroking,  ///< a planned stroke is playing
    Watching,  ///< a released shot is on its way
  };

  /// A player for `engine`'s game, with `def`'s permissions.
  explicit Autoplayer(Engine& engine, const AutoplayerDef& def = {});
  /// Leaves the engine; a finger still down stays down until the input lifts every finger.
  ~Autoplayer() override;
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  /// Decides the next step, once per frame after everything else has run.
  void OnRender(const Time& time) override;

  /// What it is busy with now.
  Activity CurrentActivity() const { return activity; }
  /// Strokes released as shots so far (cancelled or abandoned ones do not count).
  int ShotsFired() const { return shotsFired; }
  /// Interface taps played so far (controls pressed, tutorial cards tapped).
  int TapsPlayed() const { return tapsPlayed; }
  /// The last shot it drew, if any.
  const std::optional<ShotPlan>& LastShot() const { return lastShot; }
  /// The finger it plays through.
  const ScriptedFinger& Finger() const { return finger; }
  /// Drops whatever is scripted and lifts a finger that is down (a stroke's back at its
  /// touch-down point, where lifting cancels the shot); the player then decides afresh.
  void Abort();
  /// Changes what it may press.
  void SetDef(const AutoplayerDef& newDef) { def = newDef; }

 private:
  void TrackStillness();
  void Decide();
  void MonitorStroke();
  void FinishStroke(const Time& time);
  bool StillWatching(const Time& time);
  bool CanAim();
  void Aim();
  /// Plays `shot`'s stroke from the next frame on.
  void Draw(ShotPlan shot);
  void Tap(const GameObject& control, const char* what);
  void TapAt(Vec2 point);
  /// True when the stage in play has a start script that runs an opening at the first touch.
  bool HasOpening() const;
  /// Presses the control that moves on from `shown`, or notes `missing` when it shows none.
  void PressToGoOn(const ShownScreen& shown, const char* missing);
  void DismissTutorial();
  void AbandonStroke();
  void Note(const std::string& message);
  /// Game seconds the next frame will take at today's time scale.
  float NextFrameGameSeconds() const;

  Engine& engine;
  AutoplayerDef def;
  ScriptedFinger finger;
  Activity activity = Activity::Waiting;
  int pause = 0;
  int stillFrames = 0;
  double onlyUnarmedSince = -1;  ///< game time the targets left were first all unarmed, or -1
  double propWaitSince = -1;     ///< game time a walker was first left to a prop, or -1
  bool poseKnown = false;
  Vec3 expectedGun{0, 0, 0};          ///< where the gun should be next frame (its platform's forecast)
  bool expectedMotion = false;        ///< the gun rides a platform that moves
  float frameSeconds = 1.0f / 60.0f;  ///< real seconds of the last frame
  float fireDelay = ShotContext{}.fireDelay;  ///< game seconds the agent took to fire last time
  Vec3 lastCameraPosition{0, 0, 0};
  Quat lastCameraRotation{1, 0, 0, 0};
  std::optional<ShotPlan> lastShot;
  bool strokeTaken = false;  ///< the game accepted the stroke's touch-down
  bool abandoned = false;
  double watchStart = 0;
  double flightStart = 0;
  bool sawFire = false;
  bool flightStarted = false;
  int shotsFired = 0;
  int tapsPlayed = 0;
  std::string lastNote;
  /// Waiting notes already logged in the game's present state (its player state, level and open
  /// panel): a wait that lasts, or comes back between two taps, is logged once until that changes.
  std::vector<std::string> notedInState;
  int notedState = -1;
};

}  // namespace sa::bot
