#pragma once
#include <string_view>

namespace sa {

class Animator;

/// What a state behaviour is told about the state it belongs to; valid during the call only.
struct StateInfo {
  std::string_view name;     ///< the state's name in its controller
  int index = -1;            ///< the state's index in its controller
  float normalizedTime = 0;  ///< seconds in the state × state speed ÷ clip length; grows past 1
  float length = 1;          ///< seconds of one pass of the state's clip (1 for a state without a clip)
  float speed = 1;           ///< the state's own speed
  bool loop = false;         ///< true when the state's clip loops
  /// True when the state is called `stateName`.
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Game logic tied to an animator state, made per animator for each state that lists its type
/// (see `StateBehaviourRegistry`). Called in the animator phase of the frame, after routines and
/// tweens: `OnStateEnter` when the state is entered (normalized time 0), `OnStateUpdate` on every
/// frame the state is playing after its time advanced (the entry frame included, so a state whose
/// first frame already passes a normalized time sees it on that first update), `OnStateExit` when
/// the state is left (at the end of a cross-fade out of it). A behaviour may set parameters on the
/// animator, disable it or rebind it; the animator stops its frame there.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  /// The animator entered the state.
  virtual void OnStateEnter(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
  /// The state played another frame; `state.normalizedTime` is its time after this frame.
  virtual void OnStateUpdate(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
  /// The animator left the state.
  virtual void OnStateExit(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
};

}  // namespace sa
