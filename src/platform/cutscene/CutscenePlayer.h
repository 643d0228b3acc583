#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Result.h"
#include "platform/cutscene/CutsceneAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace sa {

template <typename T>
class FieldList;
class VirtualCamera;

/// Which clock a cut-scene plays on.
enum class CutsceneClock {
  Game,  ///< game time: slow motion stretches it, time scale 0 holds it
  Real,  ///< real time, whatever the time scale
};

/// Whether `Stop` raises the stop event when nothing is playing.
enum class StopNotify {
  IfPlaying,  ///< only when a play is cut short
  Always,     ///< also when idle, for callers that reset state through the stop handlers
};

/// Identifies a stop handler for `CutscenePlayer::Unsubscribe`.
struct CutsceneSubscription {
  std::uint32_t id = 0;
};

/// Plays one cut-scene asset on the scene's virtual cameras. `Play` resolves each track's
/// camera (a binding set by the game, else an object path or name, inactive objects included)
/// and shows time 0 at once; the `CutsceneSystem` then advances the player once per frame (see
/// there for the frame a play starts counting in). Tracks switch their camera objects on
/// over [start, end) and key their values; when the cut-scene ends, is stopped, or its own
/// object is deactivated (or destroyed), every track still on is ended and the stop event is
/// raised once for that play.
class CutscenePlayer : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "CutscenePlayer";
  /// Called with the player that stopped.
  using StopHandler = std::function<void(CutscenePlayer& sender)>;

  /// Declares the designer fields: cutscene (resource path, given its asset by
  /// `CutsceneLibrary::Prepare`) and clock.
  static void DescribeFields(FieldList<CutscenePlayer>& fields);

  /// The resource path of the cut-scene file ("cutscenes/Victory"); empty when the asset is
  /// given in code. Setting it loads nothing: `CutsceneLibrary::Prepare` does.
  const std::string& ResourcePath() const { return resourcePath; }
  void SetResourcePath(std::string path) { resourcePath = std::move(path); }

  /// Replaces the cut-scene (a play in progress is stopped first, raising the stop event).
  void SetAsset(CutsceneAsset newAsset);
  const CutsceneAsset& Asset() const { return asset; }

  /// Makes tracks whose camera is `name` use `object` (a binding wins over a scene lookup).
  void SetBinding(std::string name, Ref<GameObject> object);
  /// Drops the binding of `name`; its tracks go back to the scene lookup.
  void ClearBinding(std::string_view name);
  /// The object bound to `name`, or nullptr.
  GameObject* Binding(std::string_view name) const;

  /// The clock the play advances on; game time unless set.
  CutsceneClock Clock() const { return clock; }
  void SetClock(CutsceneClock value) { clock = value; }

  /// Starts from the beginning (a play in progress restarts without a stop event). Fails,
  /// playing nothing, when a track's camera cannot be found or lacks what its keys need, or
  /// when the player is not active and enabled.
  Result<void> Play();
  /// Ends the play in progress (camera objects revert as their tracks say) and raises the
  /// stop event; when idle, raises it only for `StopNotify::Always`.
  void Stop(StopNotify notify = StopNotify::IfPlaying);
  /// True from `Play` until the cut-scene ends or is stopped.
  bool IsPlaying() const { return playing; }
  /// Seconds into the play in progress (or where the last one ended).
  float PlayTime() const { return playTime; }

  /// Adds a stop handler; handlers run in the order they were added.
  CutsceneSubscription OnStopped(StopHandler handler);
  /// Removes a handler (safe from inside a handler, and for one already removed).
  void Unsubscribe(CutsceneSubscription subscription);

  /// Moves the play on by this frame's delta on the player's clock (game or real seconds);
  /// called by the `CutsceneSystem`. Does nothing between `Play` and the next `BeginFrame`.
  void Advance(float gameDelta, float realDelta);
  /// Marks the start of a new frame for `Advance`'s rule; called by the `CutsceneSystem`.
  void BeginFrame() { startedThisFrame = false; }

  void OnDisable() override;

 private:
  enum class Phase { Pending, On, Done };
  struct TrackRun {
    Ref<GameObject> object;
    Ref<VirtualCamera> camera;
    Phase phase = Phase::Pending;
    bool wasActive = false;
    int savedPriority = 0;
  };

  Result<void> Resolve(std::vector<TrackRun>& runs) const;
  void Evaluate(float time);
  void Begin(const CutsceneTrack& track, TrackRun& run);
  void Key(const CutsceneTrack& track, TrackRun& run, float trackTime);
  void End(const CutsceneTrack& track, TrackRun& run);
  void EndRuns(std::vector<TrackRun>& ending);
  void RaiseStopped();
  std::string Name() const;

  std::string resourcePath;
  CutsceneAsset asset;
  CutsceneClock clock = CutsceneClock::Game;
  std::vector<std::pair<std::string, Ref<GameObject>>> bindings;
  std::vector<TrackRun> runs;
  std::vector<std::pair<std::uint32_t, StopHandler>> handlers;
  std::uint32_t nextSubscription = 1;
  bool startedThisFrame = false;
  float playTime = 0;
  bool playing = false;
  int raising = 0;
  std::uint32_t playSerial = 0;  ///< changes whenever a play starts or ends, to spot re-entry
};

}  // namespace sa
