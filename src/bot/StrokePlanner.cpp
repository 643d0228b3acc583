#include "bot/StrokePlanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "aiming/DrawCurveShotController.h"
#include "aiming/StrokeMapping.h"
#include "platform/render/ScreenMapping.h"
#include "ui/MainUiController.h"

namespace sa::bot {
namespace {

constexpr float ScreenWidth = render::ScreenMapping::LogicalWidth;
constexpr float ScreenHeight = render::ScreenMapping::LogicalHeight;
// Each smaller step size tried when the ink does not last: this fraction of the one before.
constexpr float StepShrink = 0.7f;
// Pixels between the touch-down points tried around the preferred one.
constexpr float TouchDownSearchStep = 30;

std::string Pixels(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

// Runs the stroke on along its last heading until its end is `lift` pixels from the start.
Result<void> ExtendToLift(std::vector<Vec2>& offsets, float lift) {
  const Vec2 end = offsets.back();
  if (glm::length(end) >= lift) return Ok();
  Vec2 heading{0, 0};
  for (std::size_t i = offsets.size() - 1; i > 0; --i) {
    const Vec2 step = offsets[i] - offsets[i - 1];
    if (glm::length(step) > 1e-3f) {
      heading = glm::normalize(step);
      break;
    }
  }
  if (glm::length(heading) < 0.5f) return Error{"bot: the planned flight has no length on the screen"};
  // |end + heading s| = lift, s ≥ 0; the end is inside that circle, so the larger root is it.
  const float along = glm::dot(end, heading);
  const float s = -along + std::sqrt(along * along - (glm::dot(end, end) - lift * lift));
  offsets.push_back(end + heading * s);
  return Ok();
}

// Points along the polyline, each exactly `step` pixels (straight) from the one before, the
// first one `step` from the touch-down point (the origin), and the polyline's end last.
std::vector<Vec2> Resample(const std::vector<Vec2>& offsets, float step, float minStep) {
  std::vector<Vec2> out;
  Vec2 last{0, 0};
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    const Vec2 a = offsets[i - 1];
    const Vec2 d = offsets[i] - a;
    const float dd = glm::dot(d, d);
    if (dd < 1e-12f) continue;
    float t = 0;
    for (;;) {
      // Where the segment leaves the circle of radius `step` around the last point.
      const Vec2 w = a - last;
      const float b = glm::dot(w, d);
      const float c = glm::dot(w, w) - step * step;
      const float discriminant = b * b - dd * c;
      if (discriminant < 0) break;
      const float exit = (-b + std::sqrt(discriminant)) / dd;
      if (exit > 1 || exit <= t) break;
      t = exit;
      last = a + d * t;
      out.push_back(last);
    }
  }
  const Vec2 end = offsets.back();
  if (out.empty() || glm::distance(out.back(), end) >= minStep) {
    out.push_back(end);
  } else {
    // Too close to the last point for a sample of its own: the end takes its place, and the
    // places of any points it would crowd.
    while (out.size() >= 2 && glm::distance(out[out.size() - 2], end) < minStep) out.pop_back();
    out.back() = end;
  }
  return out;
}

struct Box {
  Vec2 low{0, 0}, high{0, 0};
};

Box BoundsWithOrigin(const std::vector<Vec2>& points) {
  Box box;
  for (const Vec2& point : points) {
    box.low = glm::min(box.low, point);
    box.high = glm::max(box.high, point);
  }
  return box;
}

}  // namespace

float StrokePlan::LiftDistance() const {
  return moves.empty() ? 0.0f : glm::distance(touchDown, moves.back());
}

Result<float> StrokePlanner::InkAfter(Vec2 touchDown, std::span<const Vec2> moves, float reserve) {
  float ink = DrawCurveShotController::FullInk;
  Vec2 current = touchDown;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (!(ink > reserve)) return Error{"bot: the ink runs out before move " + std::to_string(i)};
    const float moved = glm::distance(current, moves[i]);
    if (moved < DrawCurveShotController::SampleThreshold) {
      return Error{"bot: move " + std::to_string(i) + " is only " + std::to_string(moved) +
                   " pixels from the last sample"};
    }
    ink -= (moved - DrawCurveShotController::SampleThreshold) * DrawCurveShotController::InkPerPixel;
    current = moves[i];
  }
  return ink;
}

Result<StrokePlan> StrokePlanner::Build(const StrokeMapping& mapping, std::span<const Vec3> path,
                                        const InterfaceTest& overInterface, const StrokeDef& def) {
  if (path.size() < 2) return Error{"bot: a stroke needs a path of at least two points"};
  std::vector<Vec2> offsets;
  offsets.reserve(path.size() + 1);
  for (const Vec3& point : path) offsets.push_back(mapping.ToPointer(point) - mapping.TouchDown());
  SA_RETURN_IF_ERROR(ExtendToLift(offsets, def.liftDistance));
  // Whatever the lift distance asked for, a lift the HUD counts as in range fires nothing.
  if (MainUiController::IsInDotRange(offsets.back())) {
    return Error{"bot: the stroke would lift within the HUD's range of its touch-down and cancel"};
  }

  // The largest step whose ink lasts: ink pays only for travel beyond 3 pixels per sample.
  std::vector<Vec2> steps;
  float stepUsed = 0;
  std::string inkProblem;
  for (float step = std::max(def.stepPixels, def.minStepPixels);;
       step = std::max(step * StepShrink, def.minStepPixels)) {
    steps = Resample(offsets, step, def.minStepPixels);
    if (Result<float> ink = InkAfter({0, 0}, steps, def.inkReserve); ink) {
      stepUsed = step;
      break;
    } else {
      inkProblem = ink.GetError().message;
    }
    if (step <= def.minStepPixels)
      return Error{inkProblem + " even at " + std::to_string(step) + " pixels a frame"};
  }

  const Box box = BoundsWithOrigin(steps);
  const Vec2 low{def.screenMargin - box.low.x, def.screenMargin - box.low.y};
  const Vec2 high{ScreenWidth - def.screenMargin - box.high.x, ScreenHeight - def.screenMargin - box.high.y};
  if (low.x > high.x || low.y > high.y) {
    return Error{"bot: the stroke spans " + Pixels(box.high.x - box.low.x) + " × " +
                 Pixels(box.high.y - box.low.y) + " pixels and does not fit the screen"};
  }
  // Touch-down points from the preferred one outwards, on a grid over the feasible range.
  const Vec2 preferred = glm::clamp(def.preferredTouchDown, low, high);
  std::vector<Vec2> candidates{preferred};
  for (float y = low.y; y <= high.y; y += TouchDownSearchStep) {
    for (float x = low.x; x <= high.x; x += TouchDownSearchStep) candidates.push_back({x, y});
  }
  std::stable_sort(candidates.begin() + 1, candidates.end(), [preferred](Vec2 a, Vec2 b) {
    return glm::distance(a, preferred) < glm::distance(b, preferred);
  });
  const auto touchDown = std::find_if(candidates.begin(), candidates.end(),
                                      [&](Vec2 point) { return !overInterface || !overInterface(point); });
  if (touchDown == candidates.end())
    return Error{"bot: every touch-down point that fits the stroke is on the interface"};

  StrokePlan plan;
  plan.touchDown = *touchDown;
  plan.stepPixels = stepUsed;
  const StrokeMapping placed = mapping.TouchingDownAt(plan.touchDown);
  for (const Vec2& offset : steps) {
    const Vec2 move = plan.touchDown + offset;
    plan.moves.push_back(move);
    plan.samples.push_back(placed.ToWorld(move));
  }
  // The sums above were in offsets; check what the recorder will see, in its own arithmetic.
  Result<float> ink = InkAfter(plan.touchDown, plan.moves, def.inkReserve);
  SA_RETURN_IF_ERROR(ink);
  plan.inkLeft = ink.Value();
  return plan;
}

}  // namespace sa::bot
