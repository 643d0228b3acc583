#pragma once
#include <cstdint>
#include <string_view>

#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace sa::render {
struct Material;
}

/// One skin's button in the agent panel. Its own image is the background and the image of its
/// child 1 the outline (both found on first use); child 0 is the portrait, whose "Suit" wears
/// the skin's colour; child 2 is the affordable mark the HUD's green dot rule switches. The
/// children "Lock" (with the price in "Lock/Price/Value") and "Check", when present, show on a
/// locked and on the equipped skin; "Caption" shows the skin's name. The faces' sprites and
/// colours are the skin controller's.
class SkinButton : public sa::Component {
 public:
  static constexpr const char* TypeName = "SkinButton";

  sa::Ref<sa::Image> background;  ///< the button's own image; found on first use
  sa::Ref<sa::Image> outLine;     ///< the image of child 1; found on first use

  /// No designer fields: the faces are the skin controller's.
  static void DescribeFields(sa::FieldList<SkinButton>&) {}

  /// The face of a skin not owned.
  void LockSkin();
  /// The face of an owned skin.
  void UnLockSkin();
  /// The face of the equipped skin.
  void UseSkin();
  /// Writes the skin into the button: its body colour on the portrait's suit, its name and price.
  void Describe(const sa::render::Material& look, std::string_view name, std::int32_t price);

 private:
  void FindFaces();
  void Show(std::string_view child, bool shown);
};
