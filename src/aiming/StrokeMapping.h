#pragma once
#include "platform/base/Math.h"
#include "platform/render/CameraView.h"

/// The screen-to-ground rule of one stroke, both ways: the one body the path recorder draws by
/// and the autoplayer plans by. Forward, a pointer position (logical pixels) becomes the flight
/// point recorded for a sample there: the pointer is enlarged by 1.25 across and 1.75 up the
/// screen, lifted by half the screen's height, put `distance` in front of the downward-looking
/// drawing camera (its draw point), moved so that the touch-down point lands on the gun, and
/// flattened to the gun's height. `ToPointer` undoes it exactly, so a stroke planned in the
/// world can be drawn by a finger.
class StrokeMapping {
 public:
  /// `pointer` (logical pixels) enlarged as a stroke is: 1.25 across, 1.75 up the screen.
  static sa::Vec2 Enlarged(sa::Vec2 pointer);
  /// The draw point of `enlargedPointer`: the world point under it lifted by half the logical
  /// screen's height (halved in integers, as the designers' numbers assume), `distance` world
  /// units in front of `view`.
  static sa::Vec3 DrawPoint(const sa::render::CameraView& view, float distance, sa::Vec2 enlargedPointer);

  /// The rule for a stroke that touches down at `touchDown` (pixels), drawn through `view` (the
  /// drawing camera looking straight down), `distance` world units deep, with the gun's muzzle
  /// at `gun`.
  StrokeMapping(const sa::render::CameraView& view, float distance, const sa::Vec3& gun, sa::Vec2 touchDown);

  /// The flight point of a sample whose draw point is `drawPoint`: moved by `DefaultHitPoint`,
  /// at height `gunHeight` (the gun's as the sample is taken).
  sa::Vec3 OnGround(const sa::Vec3& drawPoint, float gunHeight) const;
  /// The flight point (world, at the gun's height) recorded for a sample at `pointer` (logical pixels).
  sa::Vec3 ToWorld(sa::Vec2 pointer) const;
  /// The pointer position (logical pixels) whose sample lands on `world`'s x and z.
  sa::Vec2 ToPointer(const sa::Vec3& world) const;
  /// The same rule for a stroke touching down at `touchDown` instead.
  StrokeMapping TouchingDownAt(sa::Vec2 touchDown) const;

  /// Where the stroke touches down, logical pixels.
  sa::Vec2 TouchDown() const { return touchDown; }
  /// The gun's muzzle, world.
  const sa::Vec3& Gun() const { return gun; }
  /// The drawing camera's view the rule draws through.
  const sa::render::CameraView& View() const { return view; }
  /// From the touch-down point's draw point to the gun, world units: what moves the stroke onto the gun.
  const sa::Vec3& DefaultHitPoint() const { return defaultHitPoint; }
  /// World height of every draw point: the plane `distance` in front of the camera.
  float PlaneHeight() const { return planeHeight; }

 private:
  sa::render::CameraView view;
  float distance;
  sa::Vec3 gun;
  sa::Vec2 touchDown;
  sa::Vec3 defaultHitPoint{0, 0, 0};
  float planeHeight = 0;
};
