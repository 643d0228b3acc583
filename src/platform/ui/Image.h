#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiGraphic.h"

namespace sa {

/// How much of an image is shown when it is a gauge.
enum class FillMethod {
  None,        ///< the whole shape
  Horizontal,  ///< from the left edge rightwards
  Vertical,    ///< from the bottom edge upwards
  Radial,      ///< clockwise from twelve o'clock, seen from the centre
};

/// Creation parameters of an image.
struct ImageDef {
  Color color{1, 1, 1, 1};                   ///< straight RGBA
  Sprite sprite{};                           ///< the shape drawn
  FillMethod fillMethod = FillMethod::None;  ///< how a gauge shows its share
  float fillAmount = 1;                      ///< shown share in [0, 1] when a fill method is set
};

/// Draws a procedural sprite over the element's rectangle. Circles, rings and icons use the
/// largest square centred in it. A ring fills radially whatever the fill method; icons ignore it.
class Image final : public UiGraphic {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Image";
  /// An image set up as `def` says.
  explicit Image(const ImageDef& def = {});

  /// Designer fields: "color", "sprite" (the text form of `SpriteName`: "Rect",
  /// "RoundedRect:24", "Circle", "Ring:12", "Icon:pause"; read when the image wakes),
  /// "fillMethod" (0 None, 1 Horizontal, 2 Vertical, 3 Radial) and "fillAmount".
  static void DescribeFields(FieldList<Image>& fields) {
    DescribeGraphicFields(fields);
    fields.Add("sprite", &Image::spriteName)
        .Add("fillMethod", &Image::fillMethod, 4)
        .Add("fillAmount", &Image::fillAmount);
  }

  /// The shape drawn.
  const Sprite& GetSprite() const { return sprite; }
  /// Swaps the shape (a toggle's on and off faces).
  void SetSprite(const Sprite& value);
  /// Swaps to the shape a text form names (as the "sprite" field reads, icons from the icon set
  /// of the world's interface); false, with the shape unchanged, when the text names none.
  bool SetSpriteText(std::string_view text);

  /// Links to the rectangle and reads the designer's sprite text (icons from the icon set of the
  /// world's interface); a text that names no sprite is logged with the object's path and
  /// leaves the shape as it was.
  void Awake() override;
  /// How a gauge shows its share.
  FillMethod GetFillMethod() const { return fillMethod; }
  /// Sets the fill method.
  void SetFillMethod(FillMethod method) { fillMethod = method; }
  /// Shown share in [0, 1] (a tween property).
  float FillAmount() const { return fillAmount; }
  /// Sets the shown share, clamped to [0, 1].
  void SetFillAmount(float amount);

  /// Draws the sprite, filled as set.
  void Paint(const UiPaintContext& context) const override;

 private:
  void PaintFilledRect(const UiPaintContext& context, const Color& color) const;
  void PaintCircle(const UiPaintContext& context, const Color& color) const;
  void PaintRing(const UiPaintContext& context, const Color& color) const;

  Sprite sprite;
  // The sprite's text form, kept equal to `sprite` so that copying an image copies its shape.
  std::string spriteName;
  FillMethod fillMethod;
  float fillAmount;
};

}  // namespace sa
