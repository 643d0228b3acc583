#pragma once
#include <cstdint>

/// What the interface may ask of the stage flow, and no more: the level shown, the two things
/// of the stage in play that the HUD draws, and the player's moves between stages. The stage
/// manager is the one implementation; panels reach it through `Current()` instead of holding
/// the manager itself.
class StageFlow {
 public:
  /// The flow of the running game (the stage manager, found or created as its `Instance()`
  /// does). Valid for the call it is used in; panels do not keep it.
  static StageFlow& Current();

  /// The level number shown to the player (1 and up).
  virtual std::int32_t Level() const = 0;
  /// True when the stage in play is a boss stage (false without a stage).
  virtual bool IsBossStage() const = 0;
  /// Round markers (boss stages: health segments) the stage in play shows; 0 without a stage.
  virtual std::int32_t RoundNumber() const = 0;

  /// The first touch in `Menu`: starts the stage.
  virtual void StageStart() = 0;
  /// Resets the stage in play for another attempt.
  virtual void ReTry() = 0;
  /// Moves on to the next stage and sets it up.
  virtual void EndStage() = 0;
  /// Puts the player's place back to the first slot (nothing is stored).
  virtual void BackToFirstSlot() = 0;

 protected:
  ~StageFlow() = default;
};
