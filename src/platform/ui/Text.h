#pragma once
#include <string>
#include <string_view>

#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPainter.h"

namespace sa {

/// Creation parameters of a text.
struct TextDef {
  std::string text;                                 ///< UTF-8
  float pixelSize = 48;                             ///< font size, local units
  Color color{1, 1, 1, 1};                          ///< straight RGBA
  TextAlignment alignment = TextAlignment::Center;  ///< place inside the rectangle
  bool bold = false;                                ///< the bold face
  float outlineWidth = 0;                           ///< local units; 0 for none
  Color outlineColor{0, 0, 0, 1};                   ///< straight RGBA
  Vec2 shadowOffset{0, 0};                          ///< local units; zero for no shadow
  Color shadowColor{0, 0, 0, 0.5f};                 ///< straight RGBA, multiplied by the text's alpha
  bool bestFit = false;                             ///< shrink (never grow) to fit the rectangle
  float minPixelSize = 12;                          ///< smallest size best fit goes to
};

/// Draws a string in the element's rectangle. Lines break at '\n' only.
class Text final : public UiGraphic {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Text";
  /// A text set up as `def` says.
  explicit Text(TextDef def = {});

  /// Designer fields: "color", "text", "pixelSize", "alignment" (0 TopLeft, 1 Top, 2 TopRight,
  /// 3 Left, 4 Center, 5 Right, 6 BottomLeft, 7 Bottom, 8 BottomRight), "bold", "outlineWidth",
  /// "outlineColor", "shadowOffset", "shadowColor", "bestFit" and "minPixelSize".
  static void DescribeFields(FieldList<Text>& fields) {
    DescribeGraphicFields(fields);
    fields.Add("text", &Text::text)
        .Add("pixelSize", &Text::pixelSize)
        .Add("alignment", &Text::alignment, 9)
        .Add("bold", &Text::bold)
        .Add("outlineWidth", &Text::outlineWidth)
        .Add("outlineColor", &Text::outlineColor)
        .Add("shadowOffset", &Text::shadowOffset)
        .Add("shadowColor", &Text::shadowColor)
        .Add("bestFit", &Text::bestFit)
        .Add("minPixelSize", &Text::minPixelSize);
  }

  /// The string shown (UTF-8).
  const std::string& GetText() const { return text; }
  /// Replaces the string (reusing its storage, so a label that changes every frame stays cheap).
  void SetText(std::string_view value) { text.assign(value); }
  /// Font size, local units.
  float PixelSize() const { return pixelSize; }
  /// Sets the font size.
  void SetPixelSize(float size) { pixelSize = size; }
  /// Where the text sits in its rectangle.
  TextAlignment Alignment() const { return alignment; }
  /// Sets the alignment.
  void SetAlignment(TextAlignment value) { alignment = value; }
  /// True for the bold face.
  bool IsBold() const { return bold; }
  /// Picks the bold or regular face.
  void SetBold(bool value) { bold = value; }
  /// Outline around the glyphs; width 0 for none.
  void SetOutline(float width, const Color& color);
  /// Outline width, local units.
  float OutlineWidth() const { return outlineWidth; }
  /// Shadow drawn below the text at `offset` (local units); a zero offset for none.
  void SetShadow(Vec2 offset, const Color& color);
  /// Shadow offset, local units.
  Vec2 ShadowOffset() const { return shadowOffset; }
  /// Shrinking to fit; `minPixelSize` bounds it.
  void SetBestFit(bool enabled, float minPixelSize);
  /// The size the text is drawn at in `rect` (after best fit), measured with `painter`.
  float FittedPixelSize(UiPainter& painter, const Rect2& rect) const;

  /// Draws the shadow (when set), then the text with its outline.
  void Paint(const UiPaintContext& context) const override;

 private:
  std::string text;
  float pixelSize;
  TextAlignment alignment;
  bool bold;
  float outlineWidth;
  Color outlineColor;
  Vec2 shadowOffset;
  Color shadowColor;
  bool bestFit;
  float minPixelSize;
};

}  // namespace sa
