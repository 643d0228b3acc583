#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect2.h"

namespace sa {

class UiPainter;
class UiRect;

/// What a graphic needs to paint itself this frame.
struct UiPaintContext {
  UiPainter& painter;      ///< valid for this call only
  Rect2 rect;              ///< the element's rectangle, local units
  float alpha = 1;         ///< group alpha to multiply in
  Color tint{1, 1, 1, 1};  ///< button feedback tint to multiply in

  /// `color` with the tint and the group alpha applied.
  Color Apply(const Color& color) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
  }
};

/// Base of the elements that draw (images and texts): a colour whose alpha multiplies with the
/// group alpha. One graphic per object; it needs the object's `UiRect`, added before it.
class UiGraphic : public Component {
 public:
  /// The colour (straight RGBA; a tween property).
  const Color& GetColor() const { return color; }
  /// Sets the colour.
  void SetColor(const Color& value) { color = value; }
  /// The colour's alpha (a tween property), clamped to [0, 1] when set.
  float Alpha() const { return color.a; }
  /// Sets the colour's alpha.
  void SetAlpha(float value);
  /// The rectangle this graphic fills; nullptr before `Awake`.
  UiRect* GetRect() const { return rect; }

  /// Paints the graphic; the painter's transform is already the element's local-to-screen map.
  virtual void Paint(const UiPaintContext& context) const = 0;

  /// Links to the object's rectangle.
  void Awake() override;
  /// Unlinks from the rectangle.
  void OnDestroy() override;

 protected:
  explicit UiGraphic(const Color& color) : color(color) {}

  /// Declares the field every graphic has: "color" (straight RGBA).
  template <typename T>
  static void DescribeGraphicFields(FieldList<T>& fields) {
    fields.template AddAt<Color>("color",
                                 [](T& graphic) -> Color& { return static_cast<UiGraphic&>(graphic).color; });
  }

 private:
  friend class UiRect;
  Color color;
  UiRect* rect = nullptr;
};

}  // namespace sa
