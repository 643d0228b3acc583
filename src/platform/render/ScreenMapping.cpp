/*
 * Fits the fixed logical screen into a window and converts points between the two. The constructor
 * fixes the canvas rectangle and per-axis scales, and both conversions read them.
 */
#include "platform/render/ScreenMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Assert.h"

namespace sa::render {

ScreenMapping::ScreenMapping()
    : ScreenMapping(static_cast<int>(LogicalWidth), static_cast<int>(LogicalHeight)) {}

ScreenMapping::ScreenMapping(int windowWidth, int windowHeight)
    : windowWidth(windowWidth), windowHeight(windowHeight) {
  SA_ASSERT(windowWidth > 0 && windowHeight > 0, "render: a window size must be positive");
  const float scale = std::min(windowWidth / LogicalWidth, windowHeight / LogicalHeight);
  // A 1080 × 1170 window gives scale min(1, 0.5) = 0.5, a 540 × 1170 canvas and x = 270. The lower
  // clamp keeps a very thin window from rounding to 0, which the conversions would divide by.
  canvas.width = std::clamp(static_cast<int>(std::lround(LogicalWidth * scale)), 1, windowWidth);
  canvas.height = std::clamp(static_cast<int>(std::lround(LogicalHeight * scale)), 1, windowHeight);
  canvas.x = (windowWidth - canvas.width) / 2;
  canvas.y = (windowHeight - canvas.height) / 2;
  scaleX = canvas.width / LogicalWidth;
  scaleY = canvas.height / LogicalHeight;
}

PixelRect ScreenMapping::CanvasBottomUp() const {
  // With an odd leftover row the two bars differ: 540 × 1171 gives y = 0 here but 1 counted from
  // the bottom.
  return {canvas.x, windowHeight - canvas.y - canvas.height, canvas.width, canvas.height};
}

Vec2 ScreenMapping::WindowToLogical(Vec2 window) const {
  return {(window.x - canvas.x) / scaleX, LogicalHeight - (window.y - canvas.y) / scaleY};
}

Vec2 ScreenMapping::LogicalToWindow(Vec2 logical) const {
  return {canvas.x + logical.x * scaleX, canvas.y + (LogicalHeight - logical.y) * scaleY};
}

bool ScreenMapping::OnCanvas(Vec2 logical) {
  return logical.x >= 0 && logical.x <= LogicalWidth && logical.y >= 0 && logical.y <= LogicalHeight;
}

}  // namespace sa::render
