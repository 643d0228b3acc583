#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"

namespace sa {

/// Which raw path a scripted finger drives.
enum class FingerSource { Mouse, Touch };

/// A finger played from a script, for tests and the autoplayer. It queues raw events through
/// the same `Input::Queue…` calls the window layer uses, one script frame per input phase, so
/// what game code sees is what a player's mouse or finger would produce. Positions are logical
/// pixels. Registers itself as a feed of `input` while it lives; it must not outlive `input`.
///
///     ScriptedFinger finger(input);
///     finger.Press({540, 600}).MoveTo({700, 1200}, 30).Release();  // 32 frames
class ScriptedFinger final : public InputFeed {
 public:
  /// Touch id used by scripted touches unless told otherwise (far from real device ids).
  static constexpr std::int64_t DefaultTouchId = 0x5C41F7;

  /// A finger that plays through `source`; scripted touches use `touchId`.
  explicit ScriptedFinger(Input& input, FingerSource source = FingerSource::Mouse,
                          std::int64_t touchId = DefaultTouchId);
  /// Stops feeding `input` (a finger left down stays down until `Input::QueueReleaseAll`).
  ~ScriptedFinger() override;
  ScriptedFinger(const ScriptedFinger&) = delete;
  ScriptedFinger& operator=(const ScriptedFinger&) = delete;

  /// One frame: the finger goes down at `position` (it must be up).
  ScriptedFinger& Press(Vec2 position);
  /// `frames` frames (at least 1): moves in equal steps to `position`, arriving on the last.
  /// A touch must be down; the mouse may also move while up.
  ScriptedFinger& MoveTo(Vec2 position, int frames = 1);
  /// `frames` frames with no change (a finger that is down keeps producing Held events).
  ScriptedFinger& Wait(int frames);
  /// One frame: the finger lifts where it is (it must be down).
  ScriptedFinger& Release();
  /// Press at `from`, move to `to` over `frames` frames, release: frames + 2 frames in all.
  ScriptedFinger& Stroke(Vec2 from, Vec2 to, int frames);
  /// Drops the rest of the script; a finger that is down stays down.
  void Clear();

  /// True when the whole script has been played.
  bool IsIdle() const { return next == steps.size(); }
  /// Frames of script still to play.
  int PendingFrames() const;
  /// True while the played finger is down.
  bool IsDown() const { return down; }
  /// Where the played finger is, logical pixels.
  Vec2 Position() const { return position; }

  /// Plays one frame of the script into `target`.
  void Feed(Input& target) override;

 private:
  enum class StepKind { Press, Move, Wait, Release };
  struct Step {
    StepKind kind = StepKind::Wait;
    Vec2 target{0, 0};
    int frames = 1;
    int played = 0;
    Vec2 from{0, 0};
  };
  void Queue(TouchPhase phase, Vec2 at);

  Input& input;
  FingerSource source;
  std::int64_t touchId;
  std::vector<Step> steps;
  std::size_t next = 0;
  bool scriptedDown = false;  ///< state at the end of the script, for checking new steps
  bool down = false;
  Vec2 position{0, 0};
};

}  // namespace sa
