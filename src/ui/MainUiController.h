#pragma once
#include "core/FailCause.h"
#include "core/FlowListener.h"
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "ui/FailedPanel.h"

/// The in-play overlay: the full-screen fade every panel uses, the money label, the aiming range
/// circle with its follow dot (which also sets the aiming slow motion), the last-shot line
/// overlay and the hand-off to the failure panel. Every reference may be missing (a scene
/// without the HUD); the operations then do what they can without it. It listens to the game
/// flow for the panel resets, the fades and the money label.
class MainUiController : public GenericSingletonClass<MainUiController>, public FlowListener {
 public:
  static constexpr const char* TypeName = "MainUiController";
  /// Interface units from the circle's centre within which a lifted finger cancels the shot.
  static constexpr float DotRange = 70;

  /// The range rule: a dot `offset` interface units from the circle's centre (a finger that far
  /// from where it went down; one unit is one logical pixel) is in range, so a lift there cancels
  /// the shot, when it lies within `DotRange`. The HUD, the touch handler and the autoplayer
  /// all decide by it.
  static bool IsInDotRange(sa::Vec2 offset);

  sa::Ref<sa::GameObject> line;   ///< the line overlay shown while the last-shot camera rides a bullet
  sa::Ref<sa::Image> fadePaenl;   ///< full-screen dark fade behind the panels
  bool isFadeSuccessed = false;   ///< the last `Fade` has finished
  sa::Ref<FailedPanel> failed;    ///< the failure panel
  sa::Ref<sa::UiRect> range;      ///< the aiming range circle
  sa::Ref<sa::UiRect> dot;        ///< follows the finger; a child of `range`, so measured from its centre
  sa::Ref<sa::GameObject> state;  ///< shown while the dot is inside the range circle
  sa::Ref<sa::Text> money;        ///< the money label

  /// Designer fields: "line", "fadePaenl", "failed", "range", "dot", "state" and "money".
  static void DescribeFields(sa::FieldList<MainUiController>& fields);
  void Awake() override { SingletonInitialize(); }
  /// Shows the stored money.
  void Start() override { UpdateMoney(); }
  /// The flow's steps the HUD takes part in: the failure panel closed at every set-up and
  /// retry, the fade and the failure panel, the fade out before the next stage, the money label.
  void OnFlow(const FlowNews& news) override;
  /// True until the last `Fade` has ended.
  bool IsFading() const override { return !isFadeSuccessed; }

  /// Writes `GameController.money` as a decimal integer into the money label.
  void UpdateMoney();
  /// Fades the full-screen panel to alpha `fadeValue` over 0.5 s of real time (linear);
  /// `isFadeSuccessed` is false until it ends. A newer fade replaces one still running.
  void Fade(float fadeValue);
  /// Stops camera shake and sets the state `Ui`; `Failed` opens the failure panel, saying
  /// what `cause` was.
  void PanelOpen(PanelType type, const FailCause& cause = {});
  /// Opens the failure panel directly.
  void FailedPanelOpen(const FailCause& cause);
  /// The failure panel: the one the HUD names in `failed`, else the scene's registered one;
  /// nullptr without either.
  static FailedPanel* FailurePanel();
  /// Closes the failure panel (every set-up and retry).
  void ResetPanel();
  /// Shows the aiming range circle at `position` (logical pixels, where the finger went down);
  /// the dot follows the pointer every frame while the circle is shown.
  virtual void OnRagne(sa::Vec2 position);
  /// Puts the dot under a finger at `position` (logical pixels), as its following does each frame.
  void MoveDot(sa::Vec2 position);
  /// True while the dot is within `DotRange` of the circle's centre; sets the aiming slow
  /// motion to match (0.6 inside, 0.3 outside) and shows or hides the in-range marker.
  virtual bool IsDotInRange();
  /// Hides the aiming range circle.
  virtual void OffRange();
  /// Shows (scale 2 → 1 over 0.2 s) or hides (→ 2, then inactive) the last-shot line overlay.
  void SetLine(bool isOn);
  /// Hides the line overlay at once, at scale 2.
  void LineOff();
  /// The interface click sound.
  void SelectButton();
  /// Back to slot 0 and reloads the scene "Game".
  void Reset();

 private:
  sa::Routine FollowDot();

  sa::TweenHandle fadeTween;
  sa::RoutineHandle followRoutine;
};
