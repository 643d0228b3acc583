/*
 * Plays a controller's state machine on one object. Setters only store parameter values; `Advance`
 * does the work once per frame: it delivers a due entry or tries transitions, moves the clocks,
 * notifies the behaviours and finally writes the pose. A transition with a fade keeps the old
 * state as `source` beside `current` until the fade is over. Behaviours may rebind or disable the
 * animator from their callbacks, so `Notify` compares `epoch` and the enabled state after every
 * call, and a false result ends the frame at once.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <utility>

#include "platform/animation/AnimationSystem.h"
#include "platform/base/Assert.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sa {
namespace {

// Lets `CurrentStateName` return a reference that stays valid when there is no controller.
const std::string NoState;

// Marks a frame in progress so re-entrant calls that would pull the state machine from under a
// running behaviour are caught.
class AdvancingScope {
 public:
  explicit AdvancingScope(bool& flag) : flag(flag) { flag = true; }
  // `Advance` has many early returns; the destructor clears the flag on each of them.
  ~AdvancingScope() { flag = false; }
  AdvancingScope(const AdvancingScope&) = delete;
  AdvancingScope& operator=(const AdvancingScope&) = delete;

 private:
  bool& flag;
};

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controllerIn) {
  SetController(std::move(controllerIn));
}

Animator::~Animator() = default;

void Animator::Awake() {
  // When no animation system is found here, the controller stays unset and the system's own pass
  // can still load it later.
  if (controller || controllerPath.empty()) return;
  if (AnimationSystem* system = AnimationSystem::Of(GetWorld())) system->ProvideController(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controllerIn) {
  SA_ASSERT(!advancing, "animation: " + ObjectPath() +
                            ": an animator's controller cannot change inside its own state behaviours");
  controller = std::move(controllerIn);
  behaviours.clear();
  pose.Clear();
  // Tells a frame in progress that the state it started from is gone; `StillRunning` compares
  // against this number.
  ++epoch;
  if (!controller) return;
  for (const AnimatorState& state : controller->States()) {
    // One entry per state, even for a state without behaviours, because `Notify` indexes this list
    // by state number. Each animator makes its own behaviour objects, while the controller is
    // shared.
    std::vector<std::unique_ptr<StateBehaviour>>& made = behaviours.emplace_back();
    for (const BehaviourSpec& spec : state.behaviours) {
      Result<std::unique_ptr<StateBehaviour>> behaviour = spec.factory(spec.fields);
      // The loader made one from the same fields already, so a failure here is a broken factory.
      SA_ASSERT(behaviour && behaviour.Value(),
                "animation: " + ObjectPath() + ": state \"" + state.name +
                    "\": a state behaviour factory failed on fields it once accepted");
      made.push_back(std::move(behaviour).Value());
    }
  }
  ResetState();
}

// Needs a controller. `values` is filled in the order of `Parameters()`, so one index serves both
// lists. No exit callbacks are sent; the default state's entry is left due for the next `Advance`.
void Animator::ResetState() {
  values.clear();
  for (const AnimatorParameter& parameter : controller->Parameters())
    values.push_back(parameter.defaultValue);
  current = controller->DefaultState();
  currentElapsed = 0;
  checkedTime = 0;
  source = -1;
  sourceElapsed = 0;
  fadeElapsed = 0;
  fadeDuration = 0;
  sourceNotifies = true;
  pendingEnter = true;
}

void Animator::Bind() {
  pose.Bind(GetGameObject(), *controller);
  currentPose = pose.MakePose();
  sourcePose = pose.MakePose();
}

// Keeps the behaviour objects and starts the state machine afresh. It may be called from inside a
// state behaviour: the new epoch then makes the running `Notify` return false, so the interrupted
// frame neither advances the reset state nor overwrites the bind pose applied here.
void Animator::Rebind() {
  if (!controller) return;
  ++epoch;
  ResetState();
  if (pose.IsBound())
    pose.Resolve(GetGameObject());
  else
    Bind();
  pose.ApplyBindPose();
}

void Animator::SetSpeed(float multiplier) {
  SA_ASSERT(std::isfinite(multiplier) && multiplier >= 0,
            "animation: " + ObjectPath() + ": animator speed is a finite number >= 0");
  speed = multiplier;
}

const ParameterValue* Animator::Value(std::string_view name, ParameterType type,
                                      const char* operation) const {
  // Without a controller the index is -1, so the call ends in the warning below. A parameter of
  // the right name but another type counts as missing too: `SetBool` on a trigger changes nothing.
  const int index = controller ? controller->FindParameter(name) : -1;
  if (index >= 0 && controller->Parameters()[static_cast<std::size_t>(index)].type == type) {
    return &values[static_cast<std::size_t>(index)];
  }
  // A content mismatch: the game goes on without the parameter, and the log says what to fix.
  log::Warning("animation: " + GetGameObject().Path() + ": Animator." + operation +
               ": its controller has no " + ParameterTypeName(type) + " parameter '" + std::string(name) +
               "'");
  return nullptr;
}

ParameterValue* Animator::Value(std::string_view name, ParameterType type, const char* operation) {
  // Casting the const away is valid because this overload runs on a non-const animator, which owns
  // `values`.
  return const_cast<ParameterValue*>(std::as_const(*this).Value(name, type, operation));
}

void Animator::SetTrigger(std::string_view name) {
  // The trigger stays set over any number of frames until a transition with a condition on it
  // fires, `ResetTrigger` clears it or the state machine is reset.
  if (ParameterValue* value = Value(name, ParameterType::Trigger, "SetTrigger")) value->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (ParameterValue* value = Value(name, ParameterType::Trigger, "ResetTrigger")) value->boolValue = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const ParameterValue* value = Value(name, ParameterType::Trigger, "IsTriggerSet");
  return value && value->boolValue;
}

void Animator::SetBool(std::string_view name, bool newValue) {
  if (ParameterValue* value = Value(name, ParameterType::Bool, "SetBool")) value->boolValue = newValue;
}

bool Animator::GetBool(std::string_view name) const {
  const ParameterValue* value = Value(name, ParameterType::Bool, "GetBool");
  return value && value->boolValue;
}

void Animator::SetFloat(std::string_view name, float newValue) {
  if (ParameterValue* value = Value(name, ParameterType::Float, "SetFloat")) value->floatValue = newValue;
}

float Animator::GetFloat(std::string_view name) const {
  const ParameterValue* value = Value(name, ParameterType::Float, "GetFloat");
  return value ? value->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int newValue) {
  if (ParameterValue* value = Value(name, ParameterType::Int, "SetInteger")) value->intValue = newValue;
}

int Animator::GetInteger(std::string_view name) const {
  const ParameterValue* value = Value(name, ParameterType::Int, "GetInteger");
  return value ? value->intValue : 0;
}

const std::string& Animator::CurrentStateName() const {
  return controller ? controller->States()[static_cast<std::size_t>(current)].name : NoState;
}

bool Animator::IsInState(std::string_view name) const { return controller && CurrentStateName() == name; }

float Animator::NormalizedTime() const {
  return controller ? static_cast<float>(Normalized(current, currentElapsed)) : 0.0f;
}

StateInfo Animator::CurrentStateInfo() const {
  return controller ? Info(current, currentElapsed) : StateInfo{};
}

double Animator::Normalized(int state, double seconds) const {
  const AnimatorState& definition = controller->States()[static_cast<std::size_t>(state)];
  // Counts passes and is not wrapped: 1.2 s at state speed 1 in a state 0.8 s long gives 1.5,
  // halfway through the second pass. The animator's own speed is already contained in `seconds`.
  return seconds * definition.speed / definition.Length();
}

StateInfo Animator::Info(int state, double seconds) const {
  const AnimatorState& definition = controller->States()[static_cast<std::size_t>(state)];
  return StateInfo{.name = definition.name,
                   .index = state,
                   .normalizedTime = static_cast<float>(Normalized(state, seconds)),
                   .length = definition.Length(),
                   .speed = definition.speed,
                   .loop = definition.loop};
}

bool Animator::StillRunning(std::uint32_t epochAtStart) const {
  // The epoch catches a rebind, even one that lands in the same state; the second test catches an
  // animator that was disabled or whose object was deactivated.
  return epoch == epochAtStart && IsActiveAndEnabled();
}

void Animator::Advance(float deltaTime) {
  SA_ASSERT(std::isfinite(deltaTime) && deltaTime >= 0,
            "animation: " + ObjectPath() + ": animators advance by a finite, non-negative time");
  SA_ASSERT(!advancing, "animation: " + ObjectPath() +
                            ": an animator cannot be advanced from inside its own state behaviours");
  if (!controller || !IsActiveAndEnabled()) return;
  const AdvancingScope scope(advancing);
  if (!pose.IsBound()) Bind();
  const std::uint32_t epochAtStart = epoch;

  if (pendingEnter) {
    // No transition on a state's entry frame: every state entered gets at least one update
    // before it can be left, however its entry came about.
    pendingEnter = false;
    if (!Notify(current, currentElapsed, Phase::Enter)) return;
  } else if (source < 0 && !TryTransitions()) {
    return;
  }

  // The fade runs on the scaled clock as well: at speed 2, a fade of 0.2 s is over after 0.1 s of
  // game time, and at speed 0 it stands still.
  const double delta = static_cast<double>(deltaTime) * speed;
  currentElapsed += delta;
  if (source >= 0) {
    sourceElapsed += delta;
    fadeElapsed += static_cast<float>(delta);
    if (sourceNotifies && !Notify(source, sourceElapsed, Phase::Update)) return;
  }
  if (!Notify(current, currentElapsed, Phase::Update)) return;
  if (source >= 0 && fadeElapsed >= fadeDuration) {
    // The fade is closed before the exit handlers run, so one that stops the frame cannot cause a
    // second exit next frame. A state that restarted itself got its exit in `Fire` already.
    const int left = source;
    source = -1;
    if (sourceNotifies && !Notify(left, sourceElapsed, Phase::Exit)) return;
  }
  if (StillRunning(epochAtStart)) WritePose();
}

bool Animator::TryTransitions() {
  const double now = Normalized(current, currentElapsed);
  const std::vector<AnimatorTransition>& transitions = controller->Transitions();
  // Transitions from any state take precedence over the current state's own, and within each list
  // the first that passes wins. At most one fires per call. The result is false only when a
  // handler stopped the frame, not when nothing fired.
  for (int index : controller->AnyStateTransitions()) {
    const AnimatorTransition& transition = transitions[static_cast<std::size_t>(index)];
    if (transition.to == current && !transition.canTransitionToSelf) continue;
    if (Passes(transition, now)) return Fire(transition);
  }
  for (int index : controller->TransitionsFrom(current)) {
    const AnimatorTransition& transition = transitions[static_cast<std::size_t>(index)];
    if (Passes(transition, now)) return Fire(transition);
  }
  // Marks the exit points up to `now` as offered, including those whose conditions failed; a
  // looping state must then reach its next point.
  checkedTime = now;
  return true;
}

bool Animator::Passes(const AnimatorTransition& transition, double now) const {
  if (transition.hasExitTime) {
    const double exitTime = transition.exitTime;
    if (now < exitTime) return false;
    if (controller->States()[static_cast<std::size_t>(current)].loop) {
      // A looping state offers its exit point once per pass: exitTime, exitTime + 1, …
      const double lastPoint = exitTime + std::floor(now - exitTime);
      if (lastPoint <= checkedTime) return false;
    }
  }
  // All conditions must hold; a transition without any passes on its exit time alone, or at once
  // if it has none.
  for (const AnimatorCondition& condition : transition.conditions) {
    const auto parameter = static_cast<std::size_t>(condition.parameter);
    if (!condition.Holds(values[parameter], controller->Parameters()[parameter].type)) return false;
  }
  return true;
}

bool Animator::Fire(const AnimatorTransition& transition) {
  // Only the triggers this transition tests are used up; others stay set for later transitions.
  for (const AnimatorCondition& condition : transition.conditions) {
    const auto parameter = static_cast<std::size_t>(condition.parameter);
    if (controller->Parameters()[parameter].type == ParameterType::Trigger)
      values[parameter].boolValue = false;
  }
  const int from = current;
  const double fromElapsed = currentElapsed;
  const bool toSelf = transition.to == from;
  // The state is switched before any handler runs, so a handler that stops the frame leaves
  // the animator in the new state with its entry still due.
  current = transition.to;
  currentElapsed = 0;
  checkedTime = 0;
  pendingEnter = true;
  if (transition.fadeDuration > 0) {
    source = from;
    sourceElapsed = fromElapsed;
    fadeElapsed = 0;
    fadeDuration = transition.fadeDuration;
    // Restarting a state fades from its old pose, but its behaviours are one set: they exit now.
    sourceNotifies = !toSelf;
  }
  // Without a fade, or on a restart, the old state exits before the new entry. Otherwise its exit
  // waits until `Advance` sees the fade end, so it comes after the new state's entry.
  if ((transition.fadeDuration <= 0 || toSelf) && !Notify(from, fromElapsed, Phase::Exit)) return false;
  // Cleared before the entry handlers run, so an entry they cut short is not sent again next
  // frame.
  pendingEnter = false;
  return Notify(current, 0, Phase::Enter);
}

bool Animator::Notify(int state, double seconds, Phase phase) {
  std::vector<std::unique_ptr<StateBehaviour>>& list = behaviours[static_cast<std::size_t>(state)];
  if (list.empty()) return true;
  const std::uint32_t epochAtStart = epoch;
  // Taken once, so every behaviour in the list sees the same values for this phase.
  const StateInfo info = Info(state, seconds);
  for (const std::unique_ptr<StateBehaviour>& behaviour : list) {
    switch (phase) {
      case Phase::Enter:
        behaviour->OnStateEnter(*this, info);
        break;
      case Phase::Update:
        behaviour->OnStateUpdate(*this, info);
        break;
      case Phase::Exit:
        behaviour->OnStateExit(*this, info);
        break;
    }
    // Behaviours later in the list miss this callback once an earlier one has rebound or disabled
    // the animator. The list itself stays valid, since a rebind keeps the objects and
    // `SetController` asserts that no frame is in progress.
    if (!StillRunning(epochAtStart)) return false;
  }
  return true;
}

void Animator::WritePose() {
  const std::vector<AnimatorState>& states = controller->States();
  pose.Sample(current, states[static_cast<std::size_t>(current)], currentElapsed, currentPose);
  if (source < 0) {
    pose.Apply(currentPose);
    return;
  }
  pose.Sample(source, states[static_cast<std::size_t>(source)], sourceElapsed, sourcePose);
  // `Advance` ends a fade once it reaches its duration, so the weight stays below 1 and the
  // divisor is above 0. After 0.05 s of a 0.2 s fade it is 0.25.
  pose.ApplyBlend(sourcePose, currentPose, fadeElapsed / fadeDuration);
}

}  // namespace sa
