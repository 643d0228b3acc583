#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

/// The skin catalogue and the ownership records in the settings store.
class SkinController : public GenericSingletonClass<SkinController> {
 public:
  static constexpr const char* TypeName = "SkinController";

  std::vector<std::int32_t> prices;         ///< the price of each skin; its length is the number of skins
  std::vector<sa::render::Material> skins;  ///< the agent's body look of each skin

  static void DescribeFields(sa::FieldList<SkinController>& fields) {
    fields.Add("prices", &SkinController::prices);
  }
  void Awake() override { SingletonInitialize(); }

  /// Number of skins in the catalogue.
  int SkinCount() const { return static_cast<int>(prices.size()); }
  /// The settings key of skin `skinNumber`: "Skin" followed by the index.
  static std::string SkinKey(int skinNumber) { return "Skin" + std::to_string(skinNumber); }
  /// −1 when skin `skinNumber` is owned, else its price (the HUD's green dot).
  virtual std::int32_t GetNotHavePrice(int skinNumber) {
    if (sa::Engine::Current().Settings().GetInt(SkinKey(skinNumber), 0) > 0) return -1;
    return prices[static_cast<std::size_t>(skinNumber)];
  }
};
