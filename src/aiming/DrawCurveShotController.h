#pragma once
#include <utility>
#include <vector>

#include "aiming/Stroke.h"
#include "aiming/StrokeMapping.h"
#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/content/FieldList.h"
#include "platform/render/CameraView.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/vcam/CameraLens.h"

class OutLineChanger;
namespace sa {
class Collider;
class PhysicsWorld;
}  // namespace sa

/// The path recorder: while a stroke runs it samples the stroke's finger once per frame, copies
/// the stroke onto the ground plane so that it starts at the agent's gun, draws it, spends ink and
/// bends the flight path through every target and prop the stroke crosses.
class DrawCurveShotController : public GenericSingletonClass<DrawCurveShotController> {
 public:
  static constexpr const char* TypeName = "DrawCurveShotController";

  static constexpr float FullInk = 0.2f;               ///< ink of a fresh stroke
  static constexpr float InkPerPixel = 0.00012f;       ///< ink spent per pixel beyond the threshold
  static constexpr float SampleThreshold = 3;          ///< pixels of pointer travel before a sample
  static constexpr float StrokeScaleX = 1.25f;         ///< enlargement of the stroke across the screen
  static constexpr float StrokeScaleY = 1.75f;         ///< enlargement of the stroke up the screen
  static constexpr float LineWidth = 0.2f;             ///< world units, the line's start and full width
  static constexpr float MinLineWidth = 0.05f;         ///< world units, the end width once ink runs low
  static constexpr float SampleWait = 0.0002f;         ///< game seconds between samples (a frame)
  static constexpr std::size_t ReservedPoints = 1024;  ///< stroke samples held without growing
  static constexpr std::size_t ReservedExamined = 32;  ///< aim-support objects held without growing
  static constexpr float InkRefillDelay = 0.1f;        ///< game seconds after a stroke before the refill
  static constexpr float InkRefillDuration = 0.5f;     ///< game seconds the gauge takes to refill
  static constexpr sa::Vec3 AimSupportHalfExtents{0.035f, 0.025f, 0.035f};  ///< world units
  static constexpr sa::Vec3 TargetAimOffset{0, 0.5f, 0};  ///< a target's aim point above its origin
  static constexpr sa::Vec3 PropAimOffset{0, 0.2f, 0};    ///< a prop's aim point above its origin

  /// Objects aim support has examined, each with a checked reference to it, so that a destroyed
  /// object whose address came back is not taken for one already examined. A flat list: a
  /// stroke passes a handful of objects, and it must not allocate per sample.
  using AimSupportExamined = std::vector<std::pair<const sa::GameObject*, sa::Ref<sa::GameObject>>>;

  sa::Ref<sa::render::LineRenderer> lineRenderer;  ///< draws the stroke copy (scene)
  sa::Ref<sa::CameraLens> cam;                     ///< the drawing camera, pitched straight down per sample
  std::vector<sa::Vec3> drawPoints;                ///< the drawn line's points; the first is at the gun
  /// The stroke under way, or the last one: its flight path (`stroke.points`) stays until the next
  /// stroke starts, and its side is settled when it ends.
  Stroke stroke;
  sa::Vec2 currFingerPosition{0, 0};  ///< pointer at the last accepted sample, pixels
  bool isDrawOn = false;              ///< the drawing routine may go on
  sa::Vec3 defaultHitPoint{0, 0, 0};  ///< from the first converted sample to the hit point
  float distance = 10;                ///< depth of the screen-to-world conversion, world units
  AimSupportExamined aimSupportDic;   ///< objects aim support already examined in this stroke
  std::vector<sa::Ref<OutLineChanger>> outLineChangers;  ///< outlined in this stroke, in order
  float amountInk = FullInk;                             ///< ink left for this stroke; may fall below 0

  static void DescribeFields(sa::FieldList<DrawCurveShotController>& fields) {
    fields.Add("lineRenderer", &DrawCurveShotController::lineRenderer)
        .Add("cam", &DrawCurveShotController::cam)
        .Add("distance", &DrawCurveShotController::distance);
  }
  void Awake() override;

  /// Starts a stroke touching down at `touchDown` (logical pixels): clears the line and the
  /// stroke, shows the line and starts the drawing routine.
  void OnLineRenderer(sa::Vec2 touchDown);
  /// The stroke's finger is at `position` (logical pixels); the drawing routine samples it.
  void FollowFinger(sa::Vec2 position) { fingerPosition = position; }
  /// Ends a stroke: settles its side (when one was under way), hides and empties the line,
  /// refills the ink, forgets examined objects and takes the outlines off. Returns the stroke,
  /// kept with its flight path for the shot fired right after.
  const Stroke& OffLineRenderer();
  /// Takes the outline off every object outlined in this stroke, in the order they were outlined.
  void OutLineOFF();
  /// The draw point (`StrokeMapping::DrawPoint`) of `currFingerPosition` (enlarged pixels) at
  /// `distance` below the drawing camera, which it first pitches to look straight down.
  sa::Vec3 GetDrawPoint();
  /// Pitches the drawing camera to look straight down (local pitch 90°, yaw and roll kept) and
  /// returns its view.
  sa::render::CameraView DrawingView();
  /// Adds the aim points of the targets and props overlapping flight point `point` (world), each
  /// object once per stroke, and outlines them (`AimSupportAt` on this stroke's lists).
  void AimSupport(const sa::Vec3& point);
  /// Aim support at flight point `point` (world), the one rule of the recorder and of the
  /// autoplayer's flight check. In the order `physics` returns the colliders overlapping the
  /// small box there, every object not yet in `examined` is entered in it; a target adds its aim
  /// point to `path`, and so does a prop that is not a window. With `outlined`, each of them is
  /// also queued there, and switched to its outline unless it is a dead target. `overlaps` is
  /// scratch space.
  static void AimSupportAt(sa::PhysicsWorld& physics, const sa::Vec3& point, AimSupportExamined& examined,
                           std::vector<sa::Collider*>& overlaps, std::vector<sa::Vec3>& path,
                           std::vector<sa::Ref<OutLineChanger>>* outlined);
  /// True when the point a third of the way along the drawn line lies right of the gun, as the
  /// player saw the stroke (world +x on a view at yaw 0).
  bool IsRight() const;

  /// The drawing camera's view for a stroke: `distance` straight above `gun`, looking straight
  /// down, turned so that the screen's up is the main view's forward on the ground and its right
  /// the view's right; lens values from `lens`. A stroke thus runs on the ground the way the
  /// finger moved on screen, from any vantage point and at the gun's height however the agent
  /// is scaled. The one rule of the recorder and the autoplayer.
  static sa::render::CameraView StrokeView(const sa::Quat& mainViewRotation, const sa::Vec3& gun,
                                           float distance, const sa::CameraLens& lens);
  /// The main camera's world rotation now (the brain's camera, else the object tagged
  /// "MainCamera"); identity when the scene has none.
  static sa::Quat MainViewRotation();
  /// The rule this recorder will apply to a stroke touching down at `touchDown` (pixels) now: its
  /// drawing camera placed by `StrokeView` for the main view, its depth and the agent's muzzle
  /// as they are. Fails when there is no drawing camera or the agent has no muzzle.
  sa::Result<StrokeMapping> MappingAt(sa::Vec2 touchDown) const;
  /// Places the drawing camera at `StrokeView` for the main view and the gun as they are now.
  void AimDrawingCamera();

 private:
  sa::Routine DrawLine(sa::Vec2 touchDown);
  void RefillInk();
  sa::Vec3 HitPointPosition() const;

  sa::RoutineHandle drawRoutine;
  sa::Vec2 fingerPosition{0, 0};        ///< where the stroke's finger is, as last told
  sa::Vec3 strokeRight{1, 0, 0};        ///< world direction of screen right for the stroke under way
  std::vector<sa::Collider*> overlaps;  ///< scratch of `AimSupport`, kept to avoid allocating per sample
};
