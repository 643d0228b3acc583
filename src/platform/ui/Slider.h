#pragma once
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"
// The inline accessors read the checked references, which need the complete type.
#include "platform/ui/UiRect.h"

namespace sa {

/// Which way a slider's fill grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Creation parameters of a slider.
struct SliderDef {
  float minValue = 0;                                        ///< value at the empty end
  float maxValue = 1;                                        ///< value at the full end
  float value = 0;                                           ///< clamped to [minValue, maxValue]
  SliderDirection direction = SliderDirection::LeftToRight;  ///< which way the fill grows
};

/// A gauge: a value between a minimum and a maximum shown by stretching a fill rectangle (its
/// anchors along the slider's axis become 0 and the normalised value) and by moving an
/// optional handle (both its anchors on that axis at the normalised value). Lay the fill and
/// the handle out in rectangles that span the slider's track. Display only: it does not follow
/// the pointer.
class Slider final : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Slider";
  /// A slider set up as `def` says.
  explicit Slider(const SliderDef& def = {});

  /// Designer fields: "minValue", "maxValue", "value", "direction" (0 LeftToRight,
  /// 1 RightToLeft, 2 BottomToTop, 3 TopToBottom), "fillRect" and "handleRect" (paths of
  /// objects with a UiRect). Content values take effect when the slider wakes.
  static void DescribeFields(FieldList<Slider>& fields);

  /// The value (a tween property).
  float Value() const { return value; }
  /// Sets the value clamped to [min, max] and updates the fill and the handle.
  void SetValue(float newValue);
  /// Value at the empty end.
  float MinValue() const { return minValue; }
  /// Value at the full end.
  float MaxValue() const { return maxValue; }
  /// Sets the range (min ≤ max) and re-clamps the value.
  void SetRange(float min, float max);
  /// The value as a share of the range, in [0, 1] (0 for an empty range).
  float NormalizedValue() const;
  /// Sets the value from a share of the range (clamped to [0, 1]).
  void SetNormalizedValue(float share);
  /// Which way the fill grows.
  SliderDirection Direction() const { return direction; }
  /// Sets the direction and updates the fill and the handle.
  void SetDirection(SliderDirection value);

  /// The rectangle stretched to show the value (usually a child's child); nullptr for none.
  void SetFillRect(UiRect* rect);
  /// The fill rectangle, or nullptr (also once it is destroyed).
  UiRect* FillRect() const { return fillRect.Get(); }
  /// The rectangle moved to the value; nullptr for none.
  void SetHandleRect(UiRect* rect);
  /// The handle rectangle, or nullptr (also once it is destroyed).
  UiRect* HandleRect() const { return handleRect.Get(); }

  /// Called with the new value whenever it changes.
  UiEvent<float>& OnValueChanged() { return valueChanged; }

  /// Checks the designer's range, clamps the value into it and places the fill and the handle.
  void Awake() override;

 private:
  void Apply();

  float minValue;
  float maxValue;
  float value;
  SliderDirection direction;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  UiEvent<float> valueChanged;
};

}  // namespace sa
