#pragma once
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Image.h"

/// The pause panel: stops time (scale 0) and offers resume or restart of the stage. Its own
/// appearance runs in real time. Sits on an active holder; `panel` is shown while it is open.
class PausePanel : public GenericSingletonClass<PausePanel> {
 public:
  static constexpr const char* TypeName = "PausePanel";

  sa::Ref<sa::GameObject> panel;              ///< the panel body
  sa::Ref<sa::Image> title;                   ///< the "paused" banner
  sa::Ref<sa::Image> abort;                   ///< the restart control
  sa::Ref<sa::Image> resume;                  ///< the resume control
  sa::Ref<sa::Image> fade;                    ///< full-screen black for the restart fade
  bool isOpen = false;                        ///< the panel is up
  PlayerState prevState = PlayerState::Game;  ///< the game state before opening

  /// Designer fields: "panel", "title", "abort", "resume" and "fade".
  static void DescribeFields(sa::FieldList<PausePanel>& fields);
  /// Registers the panel and wires the resume and restart controls.
  void Awake() override;

  /// Pauses (unless the pause or cleared panel is already up): time scale 0, state `Setting`,
  /// and the banner and controls pop in one after the other in real time.
  void OpenPaenl();
  /// Resumes at time scale 1 (never an earlier slow motion) in the state from before.
  void ClosePanel();
  /// Fades to black over 0.7 s of real time, then resets the stage.
  void ReTry();
};
