#pragma once
#include "core/FailCause.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The failure panel: says why the attempt failed (shot by a named target, or a bystander or
/// hostage hit), offers a retry or a skip through a rewarded video, and on retry fades to
/// black and resets the stage. It sits on the panel's own object, which is inactive while the
/// panel is closed; the content authors that object in its closed look (the look `OnDisable`
/// restores).
class FailedPanel : public GenericSingletonClass<FailedPanel> {
 public:
  static constexpr const char* TypeName = "FailedPanel";

  sa::Ref<sa::Image> reasonBackgroud;        ///< backing of the hostage explanation
  sa::Ref<sa::Image> reason;                 ///< the explanation's icon
  sa::Ref<sa::Text> reasonTitle;             ///< the explanation's headline ("YOU WERE SHOT")
  sa::Ref<sa::Text> reasonDetail;            ///< the explanation's line, naming who fired or who was hit
  sa::Ref<sa::Image> stageFailedBacgkround;  ///< the panel's backing
  sa::Ref<sa::Image> mission;                ///< the level plate
  sa::Ref<sa::Text> level;                   ///< the level number
  sa::Ref<sa::Image> failed;                 ///< the "failed" banner
  sa::Ref<sa::Image> rvButton;               ///< the skip control (rewarded video 3)
  sa::Ref<sa::Image> button;                 ///< the retry control
  sa::Ref<sa::Image> fade;                   ///< full-screen black for the retry fade

  /// Designer fields: every reference above, by its name.
  static void DescribeFields(sa::FieldList<FailedPanel>& fields);
  /// Registers the panel and wires the retry and skip controls.
  void Awake() override;
  /// Back to the closed look, ready for the next failure: explanation hidden, every element
  /// transparent, controls at scale 0, the retry fade clear.
  void OnDisable() override;

  /// Opens the panel unless the cleared panel is up, explaining `cause` (no explanation for
  /// an unknown cause).
  void OpenPanel(const FailCause& cause);
  /// Clears the HUD fade and deactivates the panel.
  void ClosePanel();
  /// Fades to black over 0.7 s, then resets the stage.
  void Retry();

 private:
  void Skip();
};
