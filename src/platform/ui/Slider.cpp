/*
 * Turns a value within a range into a share and writes that share into the anchors of a fill and a
 * handle rectangle. Every setter ends in Apply, so the rectangles follow each change at once.
 * Value changes made through the setters pass through SetValue, the one place that notifies
 * listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/ui/UiRect.h"

namespace sa {

Slider::Slider(const SliderDef& def)
    : minValue(def.minValue),
      maxValue(def.maxValue),
      value(std::clamp(def.value, def.minValue, def.maxValue)),
      direction(def.direction) {
  SA_ASSERT(def.minValue <= def.maxValue, "ui: Slider.minValue must not exceed maxValue");
}

// Out of line: the rectangle references need UiRect complete, which this header only declares.
void Slider::DescribeFields(FieldList<Slider>& fields) {
  fields.Add("minValue", &Slider::minValue)
      .Add("maxValue", &Slider::maxValue)
      .Add("value", &Slider::value)
      .Add("direction", &Slider::direction, 4)
      .Add("fillRect", &Slider::fillRect)
      .Add("handleRect", &Slider::handleRect);
}

void Slider::Awake() {
  SA_ASSERT(minValue <= maxValue, "ui: " + ObjectPath() + ": Slider.minValue must not exceed maxValue");
  // Clamped directly rather than through SetValue, so waking notifies no listener.
  value = std::clamp(value, minValue, maxValue);
  Apply();
}

void Slider::SetValue(float newValue) {
  const float clamped = std::clamp(newValue, minValue, maxValue);
  // Compared after clamping: at 10 in a range of 0 to 10, setting 15 raises no event.
  const bool changed = clamped != value;
  value = clamped;
  // Runs even when the value is unchanged, because SetRange may have altered its share. Listeners
  // are called afterwards and so see the new anchors.
  Apply();
  if (changed) valueChanged.Invoke(value);
}

void Slider::SetRange(float min, float max) {
  SA_ASSERT(min <= max, "ui: " + ObjectPath() + ": Slider range needs min <= max");
  minValue = min;
  maxValue = max;
  // Narrowing 0..10 to 0..5 turns 8 into 5 and notifies; widening to 0..20 keeps 8 silently but
  // moves the share from 0.8 to 0.4.
  SetValue(value);
}

float Slider::NormalizedValue() const {
  // The comparison also keeps an empty range from dividing by zero.
  return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float share) {
  SetValue(minValue + std::clamp(share, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::SetDirection(SliderDirection value) {
  // The parameter hides the member of the same name; the slider's value is untouched.
  direction = value;
  Apply();
}

void Slider::SetFillRect(UiRect* rect) {
  fillRect = rect;
  Apply();
}

void Slider::SetHandleRect(UiRect* rect) {
  handleRect = rect;
  Apply();
}

void Slider::Apply() {
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  const float share = NormalizedValue();
  if (UiRect* fill = fillRect.Get()) {
    // Starts from the current anchors so that those on the other axis are kept.
    Vec2 low = fill->AnchorMin();
    Vec2 high = fill->AnchorMax();
    // At a share of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the handle sits at
    // 0.25 or 0.75.
    low[axis] = reversed ? 1 - share : 0;
    high[axis] = reversed ? 1 : share;
    fill->SetAnchors(low, high);
  }
  if (UiRect* handle = handleRect.Get()) {
    Vec2 low = handle->AnchorMin();
    Vec2 high = handle->AnchorMax();
    low[axis] = high[axis] = reversed ? 1 - share : share;
    handle->SetAnchors(low, high);
  }
}

}  // namespace sa
