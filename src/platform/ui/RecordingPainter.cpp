/*
 * Keeps a log of draw calls for the frame in progress. Each paint method goes through Push, which
 * stamps the call with the transform current at that moment, then fills in the fields its
 * primitive uses. Polygon points and text bytes are appended to two buffers shared by the whole
 * frame, and a call refers to them by offset and count, so buffer growth cannot leave it dangling.
 * BeginFrame empties the log and both buffers together, which is why a call must be read back
 * before the next frame starts.
 */
#include "platform/ui/RecordingPainter.h"

#include <algorithm>

#include <glm/common.hpp>

namespace sa {

void RecordingPainter::BeginFrame(Vec2 size) {
  calls.clear();
  points.clear();
  text.clear();
  // Without this reset, calls made before the first SetTransform would inherit the last transform
  // of the previous frame.
  transform = Affine2::Identity();
  screenSize = size;
  ++framesBegun;
}

void RecordingPainter::EndFrame() { ++framesEnded; }

// The returned reference points into the call list, so it must be filled in before the next Push,
// which may reallocate the list.
PaintCall& RecordingPainter::Push(PaintOp op, const Color& color) {
  PaintCall& call = calls.emplace_back();
  call.op = op;
  call.transform = transform;
  call.color = color;
  return call;
}

void RecordingPainter::FillRoundedRect(const Rect2& rect, float radius, const Color& color) {
  PaintCall& call = Push(PaintOp::RoundedRect, color);
  call.rect = rect;
  call.radius = radius;
}

void RecordingPainter::FillCircle(Vec2 centre, float radius, const Color& color) {
  PaintCall& call = Push(PaintOp::Circle, color);
  call.centre = centre;
  call.radius = radius;
}

void RecordingPainter::Ring(Vec2 centre, float radius, float thickness, const Color& color,
                            float startDegrees, float sweepDegrees) {
  PaintCall& call = Push(PaintOp::Ring, color);
  call.centre = centre;
  call.radius = radius;
  call.thickness = thickness;
  call.startDegrees = startDegrees;
  call.sweepDegrees = sweepDegrees;
}

void RecordingPainter::FillPolygon(std::span<const Vec2> polygon, const Color& color) {
  PaintCall& call = Push(PaintOp::Polygon, color);
  // The offset is taken before the points are appended: a triangle recorded after a quad gets
  // offset 4 and count 3.
  call.dataOffset = static_cast<std::uint32_t>(points.size());
  call.dataCount = static_cast<std::uint32_t>(polygon.size());
  points.insert(points.end(), polygon.begin(), polygon.end());
}

void RecordingPainter::DrawText(std::string_view value, const Rect2& rect, const TextStyle& style) {
  PaintCall& call = Push(PaintOp::Text, style.color);
  call.rect = rect;
  call.textStyle = style;
  call.dataOffset = static_cast<std::uint32_t>(text.size());
  call.dataCount = static_cast<std::uint32_t>(value.size());
  text.append(value);
}

// The width comes from the longest line and the height from the line count. At pixel size 10 in
// the regular face, "Ab\nc" measures 2 × 0.55 × 10 = 11 by 2 × 1.2 × 10 = 24. Empty text still
// counts as one line, so it is 0 wide and 12 high.
Vec2 RecordingPainter::MeasureText(std::string_view value, float pixelSize, bool bold) {
  int lines = 1;
  int column = 0;
  int widest = 0;
  for (const char c : value) {
    if (c == '\n') {
      ++lines;
      column = 0;
      continue;
    }
    // Continuation bytes of a UTF-8 sequence do not start a new character.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    widest = std::max(widest, ++column);
  }
  const float advance = bold ? BoldAdvance : Advance;
  return {static_cast<float>(widest) * advance * pixelSize,
          static_cast<float>(lines) * LineHeight * pixelSize};
}

std::string_view RecordingPainter::TextOf(const PaintCall& call) const {
  // Polygon calls use the same offset and count fields for points, so the kind must be checked
  // before they index the text.
  if (call.op != PaintOp::Text) return {};
  return std::string_view(text).substr(call.dataOffset, call.dataCount);
}

std::span<const Vec2> RecordingPainter::PointsOf(const PaintCall& call) const {
  if (call.op != PaintOp::Polygon) return {};
  return std::span<const Vec2>(points).subspan(call.dataOffset, call.dataCount);
}

// The box is taken in local units and then mapped. A partial ring gets the box of its full circle,
// and a text gets its layout rectangle, whatever its glyphs cover.
Rect2 RecordingPainter::ScreenBounds(const PaintCall& call) const {
  switch (call.op) {
    case PaintOp::RoundedRect:
    case PaintOp::Text:
      return call.transform.MapBounds(call.rect);
    case PaintOp::Circle:
    case PaintOp::Ring:
      return call.transform.MapBounds({call.centre - Vec2(call.radius), call.centre + Vec2(call.radius)});
    case PaintOp::Polygon: {
      const std::span<const Vec2> polygon = PointsOf(call);
      if (polygon.empty()) return {};
      // Starting from the first point, not from a default rectangle, keeps the origin out of the
      // box.
      Rect2 local{polygon[0], polygon[0]};
      for (const Vec2& point : polygon) {
        local.min = glm::min(local.min, point);
        local.max = glm::max(local.max, point);
      }
      return call.transform.MapBounds(local);
    }
  }
  return {};
}

}  // namespace sa
