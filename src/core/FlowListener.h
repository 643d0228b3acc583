#pragma once
#include <cstdint>
#include <span>

class Stage;
struct FailCause;

/// The points at which the game flow hands over to its listeners, grouped by the moment they
/// belong to and listed in the order each moment reaches them. A moment whose own steps are
/// interleaved with the interface's announces every point where the interface has a step, so
/// the listeners' steps fall exactly between the flow's.
enum class FlowStep : std::uint8_t {
  // Set up (`StageManager.OnStage`).
  SetUpAgentFreed,      ///< the agent is out of the vehicle and detached; it is reset next
  SetUpFailureCleared,  ///< the failure flag is down; the cut-scenes stop next
  SetUpStageChosen,     ///< the stage is found or built and the state is `Game`; the cameras turn next
  SetUpCamerasAimed,    ///< the cameras follow the agent; the stage is shown next
  SetUpPosed,           ///< the stage is shown and its start script posed the agent; `Menu` follows
  // Started (`StageManager.StageStart`).
  StartTitleLeft,  ///< the title camera is off
  Started,         ///< the stage starts (there is one): rounds and tutorials come up
  StartScriptRan,  ///< 0.01 s later: the start script ran and the first group is being armed
  // A phase of the kill script ended (`KillEvent.Count` written with a value other than 0).
  PhaseAdvanced,  ///< `round` is the index of the round marker the phase fills
  // Cleared (`StageManager.CheckNextStage`).
  Cleared,  ///< the stage is clear and time is reset: the cleared panel opens
  // Failed (`StageManager.StageFailed`).
  Failed,  ///< the attempt is lost for `cause`: the failure panel opens
  // Retried (`StageManager.ReTry`).
  RetryBegun,          ///< tweens killed, effect sounds stopped; the failure flag drops next
  RetryAimingEnded,    ///< aiming is off; time is reset next
  RetryCountersReset,  ///< the counters are zeroed; the cut-scenes stop next
  RetryStageHidden,    ///< the stage is deactivated (there is one); it is shown again next
  RetryStageBack,      ///< the stage is back and posed; `Menu` follows 0.1 s later
  // Left (`StageManager.CheckFadeSuccessed`, once the last fade has ended).
  LeftAfterFade,  ///< tweens killed and the agent straightened; the next stage is set up next
  // The money label's roll-up (`GameController.AddMoney`), once per frame while it runs.
  MoneyRolled,
};

/// What comes with an announcement. Pointers are valid for the call only.
struct FlowNews {
  FlowStep step = FlowStep::SetUpAgentFreed;
  std::int32_t level = 0;            ///< the level in play (`StageManager.totalStageNumber`)
  const Stage* stage = nullptr;      ///< the stage in play, when there is one
  std::int32_t round = 0;            ///< `PhaseAdvanced`: the index of the round marker to fill
  const FailCause* cause = nullptr;  ///< `Failed`: why the attempt was lost (never null there)
};

/// One listener to the game flow (a panel or HUD manager). The flow never names a listener; it
/// announces to whatever `FlowListeners` holds.
class FlowListener {
 public:
  /// The flow reached `news.step`; called on the frame loop, inside the flow's own operation.
  virtual void OnFlow(const FlowNews& news) = 0;
  /// True while a fade this listener runs has not ended; the flow's wait before it leaves a
  /// stage waits for every listener.
  virtual bool IsFading() const { return false; }

 protected:
  ~FlowListener() = default;
};

/// The flow's listeners: a class-wide list of lookups, called in list order at every step.
/// The list is set once, by the interface's registration when the game's components are
/// registered (ui/InterfaceComponents); its order is the order of the listeners' steps within
/// each moment, and is written down there. A lookup yields the live listener or nullptr (the
/// manager is not in the scene or is gone), which is skipped.
class FlowListeners {
 public:
  /// Finds one listener; a plain function, so the list holds no object of any scene.
  using Lookup = FlowListener* (*)();
  /// A named entry of the list (the name is the listener's type, for tests and messages).
  struct Entry {
    const char* name;
    Lookup lookup;
  };
  /// Most entries the list holds.
  static constexpr std::size_t Capacity = 16;

  /// Replaces the list with `entries`, in their order (at most `Capacity`, asserted).
  static void Set(std::span<const Entry> entries);
  /// The list, in calling order.
  static std::span<const Entry> Registered();
  /// Calls every live listener's `OnFlow(news)`, in list order. Allocates nothing.
  static void Announce(const FlowNews& news);
  /// True while any live listener `IsFading()`.
  static bool AnyFading();
};
