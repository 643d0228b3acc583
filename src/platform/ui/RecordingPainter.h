#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiPainter.h"

namespace sa {

/// Kind of a recorded draw call.
enum class PaintOp { RoundedRect, Circle, Ring, Polygon, Text };

/// One recorded draw call with the transform that was current when it was made.
struct PaintCall {
  PaintOp op = PaintOp::RoundedRect;  ///< which primitive
  Affine2 transform;                  ///< local units → screen pixels
  Color color;                        ///< as passed, alpha included
  Rect2 rect;                         ///< RoundedRect and Text: the rectangle, local units
  Vec2 centre{0, 0};                  ///< Circle and Ring
  float radius = 0;                   ///< RoundedRect corner radius; Circle and Ring radius
  float thickness = 0;                ///< Ring
  float startDegrees = 0;             ///< Ring
  float sweepDegrees = 0;             ///< Ring
  TextStyle textStyle;                ///< Text
  std::uint32_t dataOffset = 0;  ///< Polygon: first point; Text: first byte (see the painter's accessors)
  std::uint32_t dataCount = 0;   ///< Polygon: point count; Text: byte count
};

/// A painter that draws nothing and records every call, for tests, headless runs and
/// benchmarks. Text metrics are fixed-advance approximations of the game font (see the
/// constants), so layout that depends on them is deterministic. Recording reuses its buffers:
/// once warmed up, a frame of the same size allocates nothing.
class RecordingPainter final : public UiPainter {
 public:
  /// Advance of one character, as a fraction of the pixel size (regular and bold).
  static constexpr float Advance = 0.55f;
  static constexpr float BoldAdvance = 0.6f;  ///< bold face
  /// Line height as a fraction of the pixel size.
  static constexpr float LineHeight = 1.2f;

  void BeginFrame(Vec2 screenSize) override;
  void EndFrame() override;
  void SetTransform(const Affine2& localToScreen) override { transform = localToScreen; }
  void FillRoundedRect(const Rect2& rect, float radius, const Color& color) override;
  void FillCircle(Vec2 centre, float radius, const Color& color) override;
  void Ring(Vec2 centre, float radius, float thickness, const Color& color, float startDegrees,
            float sweepDegrees) override;
  void FillPolygon(std::span<const Vec2> points, const Color& color) override;
  void DrawText(std::string_view text, const Rect2& rect, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) override;

  /// Calls since the last `BeginFrame`, in the order they were made.
  const std::vector<PaintCall>& Calls() const { return calls; }
  /// The string of a Text call; valid until the next `BeginFrame`.
  std::string_view TextOf(const PaintCall& call) const;
  /// The points of a Polygon call, local units; valid until the next `BeginFrame`.
  std::span<const Vec2> PointsOf(const PaintCall& call) const;
  /// Bounding box of a call's geometry on the screen, pixels.
  Rect2 ScreenBounds(const PaintCall& call) const;
  /// Screen size given to the last `BeginFrame`.
  Vec2 ScreenSize() const { return screenSize; }
  /// Frames begun and frames ended so far.
  std::uint64_t FramesBegun() const { return framesBegun; }
  /// Frames ended so far.
  std::uint64_t FramesEnded() const { return framesEnded; }

 private:
  PaintCall& Push(PaintOp op, const Color& color);

  std::vector<PaintCall> calls;
  std::vector<Vec2> points;
  std::string text;
  Affine2 transform;
  Vec2 screenSize{0, 0};
  std::uint64_t framesBegun = 0;
  std::uint64_t framesEnded = 0;
};

}  // namespace sa
