#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Image.h"

namespace sa {
class Image;
class UiGraphic;
class UiSystem;
}  // namespace sa

namespace sa::screens::test {

/// Reads a picture of the game where the interface's layout says its elements are. Points are
/// logical screen pixels (origin bottom-left, y up); the picture may have any window size.
///
/// An element's own points are points of its shape (rectangle, rounded rectangle or disc,
/// placed, rotated and scaled as the layout put it) at least `Margin` inside its outline, where
/// no graphic drawn after it covers it (by that graphic's bounds, or a ring's band, with the
/// same margin).
class LayoutProbe {
 public:
  /// Logical pixels kept between a sample and any outline (anti-aliased edges blend).
  static constexpr float Margin = 6;

  /// Probes `picture`, which `ui` painted; `ui`'s last layout must be the one painted.
  LayoutProbe(const render::Image& picture, UiSystem& ui) : picture(picture), ui(ui) {}

  /// The element's own points in its last layout; empty when it was not laid out or its
  /// shape cannot be probed (rings and icons).
  std::vector<Vec2> OwnPoints(const Image& element) const;
  /// The picture's colour under a logical point.
  Color At(Vec2 logical) const;

  /// Checks the element is shown where the layout put it: active, laid out, at least a few own
  /// points, and at each of them the picture has its colour. Translucent elements widen the
  /// tolerance by what the background can add.
  ::testing::AssertionResult Shows(const Image& element, float tolerance = 0.04f) const;
  /// Checks the element is not shown: scaled to nothing, or inactive or fully transparent with
  /// at most a quarter of the points of its shape, placed where the layout would put it now,
  /// having its colour.
  ::testing::AssertionResult DoesNotShow(const Image& element, float tolerance = 0.04f) const;
  /// Checks a thin-stroked element (text, icon, ring) is drawn where the layout put it: active,
  /// mostly opaque, on screen, and at `minPoints` points at least of a fine grid over its
  /// rectangle (points no later graphic but a text covers) the picture has its colour. A count rather than
  /// a share: a short text fills little of a wide rectangle, and the background rarely has the
  /// colour at many points.
  ::testing::AssertionResult Marks(const UiGraphic& element, int minPoints = 12,
                                   float tolerance = 0.06f) const;

 private:
  const render::Image& picture;
  UiSystem& ui;
};

}  // namespace sa::screens::test
