#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/render/Material.h"

namespace sa {
class Animator;
namespace render {
class MeshRenderer;
}
}  // namespace sa

/// The skin catalogue (body looks, prices, names, weapon models and weapon names, all indexed
/// by skin), the ownership and equipment records (`Progress::SkinFlag`, `Progress::UseSkin`),
/// and the turning agent model the agent panel shows. Skin 0 is owned from the first start.
class SkinController : public GenericSingletonClass<SkinController> {
 public:
  static constexpr const char* TypeName = "SkinController";
  /// Seconds of game time the preview takes to turn once about its vertical axis.
  static constexpr float TurnPeriod = 5;
  /// The preview animator's trigger fired when a skin is tried on.
  static constexpr const char* PutTrigger = "Put";

  sa::Vec2 mouseDown{0, 0};                      ///< declared for the designer; nothing reads it
  sa::Ref<sa::render::MeshRenderer> render;      ///< the preview agent's body
  sa::Ref<sa::Animator> animator;                ///< the preview agent's animator; its object turns
  std::vector<sa::render::Material> skins;       ///< body look of each skin; its length is the skin count
  std::vector<std::int32_t> prices;              ///< price of each skin, in money
  std::vector<std::string> names;                ///< display name of each skin
  sa::render::Material currentSkin;              ///< the skin last bought, selected or granted
  std::int32_t currentSkinIndex = 0;             ///< the skin shown or last tried on
  sa::Ref<sa::GameObject> weaponPanel;           ///< declared for the designer; nothing reads it
  std::vector<sa::Ref<sa::GameObject>> weapons;  ///< preview weapon model of each skin
  sa::Ref<sa::GameObject> currentWeapon;         ///< the preview weapon shown
  std::vector<std::string> weaponNames;          ///< weapon name of each skin

  /// Faces of the skin buttons: sprite texts ("RoundedRect:36", "Ring:8") with their colours.
  std::string lockSkinBackGround = "RoundedRect:36";
  std::string lockSkinOutLine = "Ring:6";
  std::string unLockSkinBackGround = "RoundedRect:36";
  std::string unLockSkinOutLine = "Ring:6";
  std::string useSkinOutLine = "Ring:12";
  sa::Color lockSkinBackGroundColor{0.09f, 0.11f, 0.17f, 1};
  sa::Color lockSkinOutLineColor{0.36f, 0.40f, 0.50f, 1};
  sa::Color unLockSkinBackGroundColor{0.16f, 0.22f, 0.36f, 1};
  sa::Color unLockSkinOutLineColor{1, 1, 1, 0.9f};
  sa::Color useSkinOutLineColor{0.239f, 0.863f, 0.518f, 1};

  /// Body colour and glow of each skin as designer data (RGB triples; the content layer has no
  /// list of materials, so `skins` is built from these when the controller wakes).
  std::vector<sa::Vec3> skinColors;
  std::vector<sa::Vec3> skinEmissions;  ///< may be empty or shorter: the rest do not glow

  /// Designer fields: the references, the catalogue lists, "skinColors", "skinEmissions" and
  /// the button faces with their colours.
  static void DescribeFields(sa::FieldList<SkinController>& fields);
  /// Registers the controller, builds the looks, marks skin 0 owned and dresses the preview in
  /// the equipped skin.
  void Awake() override;

  /// Number of skins in the catalogue.
  int SkinCount() const { return static_cast<int>(prices.size()); }
  /// True when `skinNumber` indexes the catalogue.
  bool IsSkin(int skinNumber) const { return skinNumber >= 0 && skinNumber < SkinCount(); }
  /// The equipped skin: the stored `Progress::UseSkin`.
  static int EquippedSkin();

  /// Tries skin `skinNumber` on the preview: weapon, body look and the "Put" trigger.
  void ChangeSkin(int skinNumber);
  /// Buys the skin in `currentSkinIndex` when it is not owned and the money covers it, or
  /// equips it when it is owned; the player agent then wears it.
  void SelectSkin();
  /// Grants skin `skinNumber` and equips it (the new-agent panel).
  void GetSkin(int skinNumber);
  /// True when skin `skinNumber` is owned (stored value above 0).
  static bool IsBuyedSkin(int skinNumber);
  /// −1 when skin `skinNumber` is owned, else its price (the HUD's green dot).
  std::int32_t GetNotHavePrice(int skinNumber);
  /// Shows the equipped skin on the preview and turns it once every `TurnPeriod` seconds.
  void OnRotation();
  /// Stops the turning.
  void OffRotation();

 private:
  void BuildLooks();
  void ShowOnPreview(int skinNumber);
  sa::Transform* TurningTransform() const;

  sa::Quat restRotation{1, 0, 0, 0};
};
