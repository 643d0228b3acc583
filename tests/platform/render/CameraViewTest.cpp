/*
 * Checks the camera's maths without a window: its axes, the mapping from world to logical screen
 * and back, picking rays, and the matrices given to GL. The logical screen is 1080 × 2340 with y
 * pointing up, and the z of a screen point is its depth in front of the camera. The tests compare
 * these functions with one another as well as with hand-worked values, so a change of convention
 * in one of them shows up.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/CameraView.h"
#include "platform/render/ScreenMapping.h"

namespace sa::render {
namespace {

bool Near(Vec3 a, Vec3 b, float tolerance) { return glm::length(a - b) <= tolerance; }

TEST(CameraView, ForwardRightAndUpFollowTheRotation) {
  // Unrotated, the camera looks along +z with x to the right. A yaw of 90° turns forward to +x,
  // and a positive pitch looks down.
  const CameraView yawed{.rotation = math::FromEuler({0, 90, 0})};
  EXPECT_TRUE(Near(yawed.Forward(), {1, 0, 0}, 1e-5f));
  EXPECT_TRUE(Near(yawed.Right(), {0, 0, -1}, 1e-5f));
  const CameraView down{.rotation = math::FromEuler({90, 0, 0})};
  EXPECT_TRUE(Near(down.Forward(), {0, -1, 0}, 1e-5f));
  EXPECT_TRUE(Near(down.Up(), {0, 0, 1}, 1e-5f));
}

TEST(CameraView, WorldToScreenPlacesTheAxesOfTheView) {
  // A point straight ahead is at the screen's centre; right and up move it right and up.
  const CameraView camera{.position = {1, 2, 3}, .rotation = math::FromEuler({20, 40, 0}), .fieldOfView = 60};
  const Vec3 ahead = camera.position + camera.Forward() * 10.0f;
  const Vec3 centre = WorldToScreen(camera, ahead);
  EXPECT_NEAR(centre.x, 540, 1e-2f);
  EXPECT_NEAR(centre.y, 1170, 1e-2f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  // At distance d the half screen height spans d · tan(30°).
  const Vec3 top = WorldToScreen(camera, ahead + camera.Up() * (10.0f * std::tan(30 * math::DegToRad)));
  EXPECT_NEAR(top.x, 540, 1e-2f);
  EXPECT_NEAR(top.y, 2340, 1e-1f);
  const Vec3 right = WorldToScreen(camera, ahead + camera.Right() * 1.0f);
  EXPECT_GT(right.x, 540);
  EXPECT_NEAR(right.y, 1170, 1e-2f);
  // A point behind the camera has a negative depth, which tells it apart from one in front.
  EXPECT_LT(WorldToScreen(camera, camera.position - camera.Forward()).z, 0);
}

TEST(CameraView, ScreenToWorldRoundTripsWorldToScreen) {
  struct Case {
    CameraView camera;
    Vec3 screen;
  };
  // Covers a screen corner, a pitched narrow view, a rolled camera, one looking straight down and
  // one drawing into the upper right quarter, where (900, 2000) lies inside x 540 to 1080 and y
  // 1170 to 2340.
  const Case cases[] = {
      {{.position = {0, 0, 0}}, {540, 1170, 5}},
      {{.position = {0, 0, 0}}, {0, 0, 1}},
      {{.position = {3, 10, -4}, .rotation = math::FromEuler({35, 0, 0}), .fieldOfView = 40},
       {1080, 2340, 25}},
      {{.position = {-7, 2, 1}, .rotation = math::FromEuler({10, 200, 5})}, {200, 1900, 0.5f}},
      {{.position = {0, 30, 0}, .rotation = math::FromEuler({90, 0, 0}), .fieldOfView = 70}, {800, 300, 30}},
      {{.position = {1, 1, 1}, .fieldOfView = 50, .viewport = {0.5f, 0.5f, 0.5f, 0.5f}}, {900, 2000, 12}},
  };
  for (const Case& c : cases) {
    const Vec3 world = ScreenToWorld(c.camera, c.screen);
    const Vec3 back = WorldToScreen(c.camera, world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
    // The ray through the same point passes through the world point.
    const Ray ray = ScreenToWorldRay(c.camera, {c.screen.x, c.screen.y});
    // Depth is measured along the view axis and not along the ray, so away from the centre the two
    // lengths differ. Projecting onto the ray finds the right length.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_TRUE(Near(ray.At(along), world, 1e-3f));
  }
}

TEST(CameraView, GlMatricesAgreeWithWorldToScreen) {
  const CameraView camera{
      .position = {2, 5, -9}, .rotation = math::FromEuler({15, 30, 0}), .fieldOfView = 55};
  const Mat4 clipFromWorld = ProjectionMatrix(camera) * ViewMatrix(camera);
  for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{4, 1, 3}, Vec3{-3, 6, 2}}) {
    const Vec4 clip = clipFromWorld * Vec4(p, 1);
    const Vec3 screen = WorldToScreen(camera, p);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into a
    // fraction of the logical size, so 0 becomes 540. The w itself must equal the screen depth.
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * ScreenMapping::LogicalWidth, screen.x, 0.05f);
    EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * ScreenMapping::LogicalHeight, screen.y, 0.05f);
    EXPECT_NEAR(clip.w, screen.z, 1e-3f);
  }
}

TEST(CameraView, ViewportLimitsTheScreenAreaAndAspect) {
  const CameraView full{};
  const CameraView half{.viewport = {0, 0, 1, 0.5f}};
  EXPECT_NEAR(AspectRatio(full), 1080.0f / 2340.0f, 1e-6f);
  // Halving the height of the area makes the view wider in proportion, and its centre drops to
  // 1170 / 2 = 585.
  EXPECT_NEAR(AspectRatio(half), 1080.0f / 1170.0f, 1e-6f);
  const Vec3 centre = WorldToScreen(half, {0, 0, 5});
  EXPECT_NEAR(centre.x, 540, 1e-3f);
  EXPECT_NEAR(centre.y, 585, 1e-3f);
}

}  // namespace
}  // namespace sa::render
