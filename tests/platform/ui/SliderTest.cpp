/*
 * Checks how a slider turns a requested value into a clamped number, a normalized fraction, a
 * placement for its fill and handle, and change notifications. The tests start from a range of 0
 * to 1 with the value at 1. Fill and handle take part only once a test attaches them, and their
 * bounds are read after ui.UpdateLayout() has turned anchors into rectangles.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

namespace sa {
namespace {

using ::testing::ElementsAre;
using testing::ExpectRectNear;

/// An ink gauge: a 400 × 40 track at the bottom-left with a stretched fill and a handle.
class SliderTest : public testing::UiFixture {
 public:
  UiRect& track = MakeBox("Ink", {100, 100}, {400, 40});
  UiRect& fill = MakeRect("Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                          &track.GetGameObject());
  UiRect& handle = MakeRect("Handle", {.sizeDelta = {20, 60}}, &track.GetGameObject());
  Slider& slider =
      track.GetGameObject().AddComponent<Slider>(SliderDef{.minValue = 0, .maxValue = 1, .value = 1});
};

struct ClampCase {
  float min, max, set, expected, normalized;
};

class SliderClampTable : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTable, ValueStaysInsideTheRange) {
  const ClampCase& c = GetParam();
  slider.SetRange(c.min, c.max);
  slider.SetValue(c.set);
  EXPECT_FLOAT_EQ(slider.Value(), c.expected);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.normalized);
}

// The normalized value is (value - min) / (max - min), so 12.5 in 10 to 20 gives 0.25. The last
// row has an empty range, where that quotient is undefined: the value is pinned to 5 and the
// fraction is 0.
INSTANTIATE_TEST_SUITE_P(Values, SliderClampTable,
                         ::testing::Values(ClampCase{0, 1, 0.5f, 0.5f, 0.5f}, ClampCase{0, 1, -0.2f, 0, 0},
                                           ClampCase{0, 1, 1.5f, 1, 1}, ClampCase{10, 20, 25, 20, 1},
                                           ClampCase{10, 20, 12.5f, 12.5f, 0.25f},
                                           ClampCase{-1, 1, 0, 0, 0.5f}, ClampCase{5, 5, 7, 5, 0}));

TEST_F(SliderTest, FillStretchesAndHandleMovesWithTheValue) {
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetValue(0.25f);
  ui.UpdateLayout();
  ExpectRectNear(fill.CanvasBounds(), {{100, 100}, {200, 140}});
  // The handle is centred on the fill's moving edge, x = 100 + 0.25 * 400 = 200, and keeps its own
  // 20 × 60 size.
  ExpectRectNear(handle.CanvasBounds(), {{190, 90}, {210, 150}});
  slider.SetValue(-3);
  ui.UpdateLayout();
  EXPECT_FLOAT_EQ(fill.CanvasBounds().Width(), 0);
}

TEST_F(SliderTest, ReversedAndVerticalDirectionsGrowFromTheOtherEnds) {
  slider.SetFillRect(&fill);
  slider.SetValue(0.25f);
  slider.SetDirection(SliderDirection::RightToLeft);
  ui.UpdateLayout();
  ExpectRectNear(fill.CanvasBounds(), {{400, 100}, {500, 140}});
  slider.SetDirection(SliderDirection::BottomToTop);
  // Restores the full width that the right-to-left fill had given up; the value change below then
  // sets the height, half of 40.
  fill.SetAnchors({0, 0}, {1, 1});
  slider.SetValue(0.5f);
  ui.UpdateLayout();
  ExpectRectNear(fill.CanvasBounds(), {{100, 100}, {500, 120}});
}

TEST_F(SliderTest, ShrinkingTheRangeReclampsTheValue) {
  slider.SetRange(0, 10);
  slider.SetValue(8);
  // The range change alone has to pull 8 down to 5, with no further SetValue call.
  slider.SetRange(0, 5);
  EXPECT_FLOAT_EQ(slider.Value(), 5);
}

TEST_F(SliderTest, ValueChangedFiresOnlyOnRealChanges) {
  std::vector<float> seen;
  slider.OnValueChanged().Add([&](float v) { seen.push_back(v); });
  slider.SetValue(1);  // already 1
  slider.SetValue(0.4f);
  slider.SetValue(0.4f);
  slider.SetValue(7);  // clamps to 1
  slider.SetNormalizedValue(0);
  EXPECT_THAT(seen, ElementsAre(0.4f, 1.0f, 0.0f));
}

TEST_F(SliderTest, AFillThatWasDestroyedIsLeftAlone) {
  slider.SetFillRect(&fill);
  world.Destroy(fill.GetGameObject());
  // Destruction is deferred, so the flush has to run before the slider can report the fill as
  // gone.
  world.FlushDestroyed();
  EXPECT_EQ(slider.FillRect(), nullptr);
  slider.SetValue(0.5f);
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

}  // namespace
}  // namespace sa
