#pragma once
#include "core/FlowListener.h"
#include "core/GenericSingletonClass.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace sa {
template <typename T>
class FieldList;
class Image;
class UiRect;
}  // namespace sa

/// The explanation cards of levels 1 and 5: a card comes up over a dark fade and holds time
/// (scale 0, aiming off) until the player taps the interface. A tap counts only once the card
/// has finished opening, 0.7 s after it began. All of its animation runs in real time. It
/// listens to the game flow: a stage's start opens the level's card.
class TutorialPanel : public GenericSingletonClass<TutorialPanel>, public FlowListener {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "TutorialPanel";
  /// Alpha the fade rises to behind an open card, over `FadeSeconds`.
  static constexpr float FadeAlpha = 0.7f;
  /// Seconds of real time the fade takes, in and out.
  static constexpr float FadeSeconds = 0.4f;
  /// Seconds of real time a card takes to grow from nothing (out-back).
  static constexpr float OpenSeconds = 0.5f;
  /// Seconds of real time after the growth before a tap may close the card.
  static constexpr float SettleSeconds = 0.2f;
  /// Seconds of real time a closing card takes to shrink away.
  static constexpr float CloseSeconds = 0.2f;

  sa::Ref<sa::Image> fadePanel;        ///< the dark fade behind a card; catches the closing tap
  sa::Ref<sa::UiRect> firstTutorial2;  ///< the card of level 1
  sa::Ref<sa::UiRect> secondTutorial;  ///< the card of level 5
  sa::Ref<sa::UiRect> openPanel;       ///< the card shown last
  bool isPanelOpen = false;            ///< a card is up (opening or open): time holds, no shot fires
  bool isPanelOpenSuccess = false;     ///< the card has finished opening and may be tapped away

  /// True while the game's card is up (opening or open): time holds and no shot fires.
  static bool IsCardUp() {
    const TutorialPanel* panel = Instance();
    return panel && panel->isPanelOpen;
  }

  /// Declares the designer fields: fadePanel, firstTutorial2 and secondTutorial.
  static void DescribeFields(sa::FieldList<TutorialPanel>& fields);
  /// Registers the panel.
  void Awake() override;
  /// Holds time at 0 at the end of every frame a card is up.
  void LateUpdate() override;
  /// `Started`: the card of the level in play, and the hold while it is up.
  void OnFlow(const FlowNews& news) override;

  /// At a stage's start: opens level 5's card or level 1's, then holds time while a card is
  /// up (`TimeStop`).
  void OnTutorial(int stageNum);
  /// Opens level 1's card (unless a card is up or the level has no card).
  void Tutorial1();
  /// Opens level 5's card (unless a card is up).
  void Tutorial2();
  /// Closes the card, once it has finished opening; a tap during its opening does nothing.
  void OffTutorial();
  /// Routine: every frame while a card is up, ends aiming and holds time at 0; once it is
  /// gone, shows the level's guide and gives time back (scale 1).
  sa::Routine TimeStop();

 private:
  void Open(sa::UiRect* panel);

  sa::RoutineHandle timeStop;
};
