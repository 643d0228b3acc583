#pragma once
#include "core/FlowListener.h"
#include "core/GenericSingletonClass.h"

namespace sa {
template <typename T>
class FieldList;
class UiRect;
}  // namespace sa
class TutorialLineController;

/// The guides of the first levels: on levels 1, 2 and 3 a demonstration line shows the kind of
/// stroke to draw, and on level 1 a hint comes up with it. The hand pictures are kept hidden.
/// One level's guide shows at a time: it goes when another level's is asked for, or when the
/// stage manager moves to another level. It listens to the game flow: a stage's start runs the
/// level's guide.
class TutorialManager : public GenericSingletonClass<TutorialManager>, public FlowListener {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "TutorialManager";
  /// Levels that have a guide run from 1 to this one.
  static constexpr int GuideLevels = 3;

  sa::Ref<sa::UiRect> tutorial1Hand;                        ///< hand picture of level 1, kept hidden
  sa::Ref<sa::UiRect> tutorial2Hand;                        ///< hand picture of level 2, kept hidden
  sa::Ref<sa::UiRect> tutorial3Hand;                        ///< hand picture of level 3, kept hidden
  sa::Ref<TutorialLineController> tutorialLineController;   ///< the guide line of level 1
  sa::Ref<TutorialLineController> tutorial2LineController;  ///< the guide line of level 2
  sa::Ref<TutorialLineController> tutorial3LineController;  ///< the guide line of level 3
  sa::Ref<sa::GameObject> mode2Tutorial;                    ///< the level-1 hint

  /// Declares the designer fields, by the names above.
  static void DescribeFields(sa::FieldList<TutorialManager>& fields);
  /// Registers the manager.
  void Awake() override;
  /// Hides the guide once the stage manager has moved on from the level that showed it.
  void Update() override;
  /// `Started`: the guide of the level in play.
  void OnFlow(const FlowNews& news) override;

  /// For `toturial` 1, 2 or 3 runs that level's guide; any other level has none.
  void PlayTutorial(int toturial);
  /// Level 1's guide: its line and the hint.
  void Tutorial1();
  /// Level 2's guide line.
  void Tutorial2();
  /// Level 3's guide line.
  void Tutorial3();
  /// The level whose guide is showing, 0 when none is.
  int ShownLevel() const { return shownLevel; }

 private:
  /// Shows the guide of `level` unless its hand is missing (the mark of an unset guide).
  void RunGuide(int level, sa::UiRect* hand, TutorialLineController* line, sa::GameObject* hint);
  /// Takes every guide line and the hint off the screen.
  void HideGuides();

  int shownLevel = 0;
};
