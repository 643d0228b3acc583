#pragma once
#include <functional>
#include <vector>

#include "camera/CameraTimeLineType.h"
#include "core/GenericSingletonClass.h"

namespace sa {
template <typename T>
class FieldList;
class CutscenePlayer;
}  // namespace sa

/// Plays and stops the camera cut-scenes by kind, and repairs the last-shot camera when the
/// victory cut-scene stops. Cut-scene tracks name their cameras by `VirtualCameraType` name
/// ("LastFire"); each play binds those names to the cameras of `VirtualCameraManager`.
class CameraTimeLineController : public GenericSingletonClass<CameraTimeLineController> {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "CameraTimeLineController";

  /// Designer-set; element i plays the cut-scene of `CameraTimeLineType` i.
  std::vector<sa::Ref<sa::CutscenePlayer>> timelines;
  /// The kind played last.
  CameraTimeLineType type = CameraTimeLineType::LastFire;
  /// Not read by the game.
  bool isLastAttckk = false;

  /// Declares the designer field: timelines.
  static void DescribeFields(sa::FieldList<CameraTimeLineController>& fields);
  /// Registers the controller, gives the players the cut-scene files they name (when content is
  /// loaded) and subscribes the victory cut-scene's stop handlers: `OnVictoryStopEvent`, then
  /// `VirtualCameraManager::EndLastFireAction`.
  void Awake() override;

  /// `type` = `timeLineType`; starts that cut-scene from its beginning. `handler` is never
  /// called: every caller passes none, and a cut-scene's end is reported by its stop event.
  void Play(CameraTimeLineType timeLineType, const std::function<void()>& handler = {});
  /// Stops the cut-scene played last (kind `type`).
  void Stop();
  /// Stops the cut-scene of `timeLineType`.
  void Stop(CameraTimeLineType timeLineType);
  /// Stops every cut-scene. Each raises its stop event even when idle, so a set-up always
  /// leaves the last-shot camera repaired.
  void StopAll();
  /// The last-shot camera's follow offset back to 3 up and -2.5 along the depth.
  void OnVictoryStopEvent(sa::CutscenePlayer& sender);

 private:
  /// Player of `timeLineType`; nullptr (and a logged error) when `timelines` lacks it.
  sa::CutscenePlayer* Timeline(CameraTimeLineType timeLineType) const;
  void PrepareAssets();
};
