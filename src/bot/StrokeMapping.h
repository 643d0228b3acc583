#pragma once
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/CameraView.h"

class DrawCurveShotController;
namespace sa {
class CameraLens;
}

namespace sa::bot {

/// The path recorder's screen-to-world rule for one stroke, both ways. Forward, a pointer
/// position (logical pixels) becomes the flight point the recorder appends for a sample there:
/// the pointer is enlarged by 1.25 across and 1.75 up the screen, lifted by half the screen
/// height, put `distance` below the downward-looking drawing camera, moved so that the
/// touch-down point lands on the gun, and flattened to the gun's height. `ToPointer` undoes it
/// exactly, so a stroke planned in the world can be drawn by a finger.
class StrokeMapping {
 public:
  /// The rule for a stroke that touches down at `touchDown` (pixels), seen through `pitchedView`
  /// (the drawing camera already looking straight down), `distance` world units deep, with the
  /// gun's muzzle at `gun`.
  StrokeMapping(const render::CameraView& pitchedView, float distance, const Vec3& gun, Vec2 touchDown);

  /// The rule the live recorder will apply to a stroke touching down at `touchDown`: its drawing
  /// camera placed by `DrawCurveShotController::StrokeView` for the main view, its depth and the
  /// agent's muzzle as they are now. Fails when the recorder has no camera or the agent no muzzle.
  static Result<StrokeMapping> OfRecorder(const DrawCurveShotController& recorder, Vec2 touchDown);
  /// The drawing camera's view as the recorder sets it up for each sample (local pitch 90°,
  /// yaw and roll kept), computed without turning the camera.
  static render::CameraView PitchedView(const CameraLens& lens);

  /// The flight point (world, at the gun's height) the recorder appends for a sample at
  /// `pointer` (logical pixels).
  Vec3 ToWorld(Vec2 pointer) const;
  /// The pointer position (logical pixels) whose sample lands on `world`'s x and z.
  Vec2 ToPointer(const Vec3& world) const;
  /// The same rule for a stroke touching down at `touchDown` instead.
  StrokeMapping TouchingDownAt(Vec2 touchDown) const;

  /// Where the stroke touches down, logical pixels.
  Vec2 TouchDown() const { return touchDown; }
  /// The gun's muzzle, world.
  const Vec3& Gun() const { return gun; }

 private:
  Vec3 DrawPoint(Vec2 enlargedPointer) const;

  render::CameraView view;
  float distance;
  Vec3 gun;
  Vec2 touchDown;
  Vec3 defaultHitPoint{0, 0, 0};  ///< gun minus the touch-down point's draw point, as the recorder keeps it
  float planeHeight = 0;          ///< world y of every draw point
};

}  // namespace sa::bot
