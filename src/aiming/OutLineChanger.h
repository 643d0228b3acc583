#pragma once
#include <optional>

#include "platform/content/FieldList.h"
#include "platform/render/components/MeshRenderer.h"

/// The aimed-at highlight of anything a stroke can cross: targets, bystanders and props derive
/// from it. A look here is the renderer's outline switch: the outline look replaces the
/// renderer's own, which is captured the first time and put back when the highlight goes off.
class OutLineChanger : public sa::Component {
 public:
  static constexpr const char* TypeName = "OutLineChanger";

  sa::Ref<sa::render::MeshRenderer> render;  ///< the one renderer to outline; may be empty
  bool outLineMaterial = false;              ///< the outline look is set; without it nothing is outlined
  std::optional<bool> defaultMaterial;       ///< the renderer's own look, captured at the first outline

  /// Declares `render` and `outLineMaterial` for this type or any subclass `T`.
  template <typename T>
  static void DescribeOutLineFields(sa::FieldList<T>& fields) {
    fields.Add("render", &OutLineChanger::render).Add("outLineMaterial", &OutLineChanger::outLineMaterial);
  }
  static void DescribeFields(sa::FieldList<OutLineChanger>& fields) { DescribeOutLineFields(fields); }

  /// Switches the highlight on or off; does nothing without a renderer or an outline look.
  virtual void SetOutLineValues(bool on);
};
