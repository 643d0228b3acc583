#pragma once
#include <cstdint>
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PreviewCameraCut.h"

namespace sa::render {
class MeshRenderer;
}

/// The new-agent panel that a full gauge opens after a cleared stage: it draws a skin the player
/// does not have, reveals it on its own preview stage (its own camera), and offers it for free
/// on level 3, later for a rewarded video or a decline. It always ends in the next stage.
class NewAgentPanel : public GenericSingletonClass<NewAgentPanel> {
 public:
  static constexpr const char* TypeName = "NewAgentPanel";
  /// The level whose agent is free.
  static constexpr int FreeLevel = 3;
  /// The reward id of the rewarded video that grants the drawn skin.
  static constexpr int SkinRewardId = 2;

  sa::Ref<sa::render::MeshRenderer> mesh;        ///< the preview agent's body
  std::int32_t randomSkin = 0;                   ///< the drawn skin; the next draw starts from it
  sa::Ref<sa::GameObject> newAgent;              ///< the card: title, names and the controls
  sa::Ref<sa::GameObject> backGround;            ///< the preview stage's set with the agent, popped in
  sa::Ref<sa::Image> blackPanel;                 ///< full-screen black for the fade to the next stage
  sa::Ref<sa::GameObject> getAgentRV;            ///< the rewarded-video control
  sa::Ref<sa::GameObject> noThk;                 ///< the decline control
  sa::Ref<sa::GameObject> getAgent;              ///< the free control
  std::vector<sa::Ref<sa::GameObject>> weapons;  ///< preview weapon model of each skin
  sa::Ref<sa::GameObject> currentWeapon;         ///< the preview weapon shown
  sa::Vec3 one{1, 1, 1};                         ///< full scale

  sa::Ref<sa::GameObject> agentCamera;  ///< the camera that films the preview stage
  sa::Ref<sa::Text> skinName;           ///< the drawn skin's name
  sa::Ref<sa::Text> weaponName;         ///< the drawn skin's weapon name
  sa::Ref<sa::GameObject> next;         ///< the continue control, shown once the skin is granted
  sa::Ref<sa::GameObject> rays;         ///< the light rays behind the agent, turning while shown

  /// Designer fields: every reference above.
  static void DescribeFields(sa::FieldList<NewAgentPanel>& fields);
  /// Registers the panel and wires its controls: free (take it and go on), rewarded video,
  /// decline and continue.
  void Awake() override;
  /// Gives the camera its blend back if a cut is still pending.
  void OnDisable() override;

  /// Opens the panel with a newly drawn agent (the cleared panel, on a full gauge).
  virtual void OpenPanel();
  /// Empties the gauge and fades to the next stage (the decline and continue controls).
  void Next();
  /// Grants the drawn skin (the free control and the rewarded video's reward).
  void GetSkin();
  /// True when every skin from `startSkinIndex` to the last is owned (stored value not 0).
  virtual bool CheckAllHaveSkin(int startSkinIndex);
  /// Draws `randomSkin`: a skin not owned, from 1 to 3 once every skin from 4 up is owned;
  /// the very first draw is from 6 to 9 whatever is owned.
  void RandomSkin();
  /// Hides the preview stage and the card and gives the cleared panel its scale back.
  void ClosePanel();
  /// True from `OpenPanel` until the fade of `Next` ends.
  bool IsOpen() const { return isOpen; }

 private:
  void ShowDrawn();
  void Reveal();

  bool isOpen = false;
  bool leaving = false;
  PreviewCameraCut cut;
};
