/*
 * Builds a small world for animator tests: clips from JSON, a registry of test behaviours, a rig
 * with arms, and a frame loop run by hand. The constructor fills the clips and the registry, which
 * Controller needs to load a controller; MakeAgent then puts that controller on a rig, and Frame
 * advances it. Behaviours write what they see into the world's events, shots and shooters through
 * references, so the world must outlive them and stay at its address.
 */
#include "AnimationTestWorld.h"

#include "platform/base/Assert.h"

namespace sa::test {
namespace {

// The values make results easy to read. Ramp moves x from 0 to 1 in one second, so x equals the
// normalized time. PoseA and PoseB stand still 2 units and 90 degrees apart, so an even blend puts
// x at 1. Spin moves the RightHand and leaves the LeftArm to the other clips.
constexpr std::string_view TestClips = R"({
  "Ramp": { "length": 1, "parts": { "LeftArm": { "position": [[0, 0, 0, 0], [1, 1, 0, 0]] } } },
  "PoseA": { "length": 1, "parts": { "LeftArm": { "position": [[0, 0, 0, 0]], "rotation": [[0, 0, 0, 0]] } } },
  "PoseB": { "length": 1, "parts": { "LeftArm": { "position": [[0, 2, 0, 0]], "rotation": [[0, 0, 90, 0]] } } },
  "Short": { "length": 0.1, "parts": { "LeftArm": { "position": [[0, 0, 0, 0], [0.1, 1, 0, 0]] } } },
  "Spin": { "length": 1, "parts": { "RightHand": { "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]] } } }
})";

class Recorder : public StateBehaviour {
 public:
  explicit Recorder(std::vector<BehaviourEvent>& events) : events(events) {}
  void OnStateEnter(Animator&, const StateInfo& state) override { Add("Enter", state); }
  void OnStateUpdate(Animator&, const StateInfo& state) override { Add("Update", state); }
  void OnStateExit(Animator&, const StateInfo& state) override { Add("Exit", state); }

 private:
  void Add(const char* phase, const StateInfo& state) {
    // The name is copied into a string, so a recorded event does not depend on the state it came
    // from.
    events.push_back({phase, std::string(state.name), state.normalizedTime});
  }
  std::vector<BehaviourEvent>& events;
};

// Shaped like the game's firing-moment behaviours: one shot per entry at fireTime.
class Firing : public StateBehaviour {
 public:
  Firing(int& shots, std::vector<std::string>& shooters, float fireTime)
      : shots(shots), shooters(shooters), fireTime(fireTime) {}
  // Clearing the flag on entry is what allows another shot when the state is entered again.
  void OnStateEnter(Animator&, const StateInfo&) override { isFire = false; }
  void OnStateUpdate(Animator& animator, const StateInfo& state) override {
    // The test is for reaching the time, not for meeting it exactly, because a frame can step over
    // it: with fireTime 0.5 and frames at 0.48 and 0.52 the shot falls at 0.52. The flag then
    // blocks further shots until the next entry.
    if (isFire || state.normalizedTime < fireTime) return;
    ++shots;
    shooters.push_back(animator.GetGameObject().Name());
    isFire = true;
  }

 private:
  int& shots;
  std::vector<std::string>& shooters;
  float fireTime;
  bool isFire = false;
};

// Sets the trigger from inside the enter callback, so a transition can be requested while the
// animator is still handling the one that led here.
class TriggerOnEnter : public StateBehaviour {
 public:
  explicit TriggerOnEnter(std::string trigger) : trigger(std::move(trigger)) {}
  void OnStateEnter(Animator& animator, const StateInfo&) override { animator.SetTrigger(trigger); }

 private:
  std::string trigger;
};

// Switches the animator off in the middle of its own update, which the animator has to survive.
class Disabler : public StateBehaviour {
 public:
  void OnStateUpdate(Animator& animator, const StateInfo&) override { animator.SetEnabled(false); }
};

}  // namespace

AnimationTestWorld::AnimationTestWorld() {
  Result<AnimationClipLibrary> loaded = AnimationClipLibrary::Load(TestClips, "clips.json");
  // The library is moved out only on success. The check below is non-fatal, since gtest's fatal
  // assertions return from the function and cannot be used in a constructor.
  if (loaded) clips = std::move(loaded).Value();
  EXPECT_TRUE(loaded) << loaded.GetError().message;

  // The factory captures this and hands the behaviour a reference to events, so all recorders of
  // one world write into a single list, in call order.
  registry.Register("Recorder", [this](const Json&) -> Result<std::unique_ptr<StateBehaviour>> {
    return std::unique_ptr<StateBehaviour>(std::make_unique<Recorder>(events));
  });
  registry.Register("Firing", [this](const Json& fields) -> Result<std::unique_ptr<StateBehaviour>> {
    float fireTime = 0.5f;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      // An unknown or wrongly typed field gives an error instead of being ignored, so a misspelt
      // fireTime cannot silently leave the default of 0.5 in force.
      if (it.key() != "fireTime") return Error{"unknown field '" + it.key() + "'"};
      if (!it->is_number()) return Error{"fireTime: expected a number"};
      fireTime = it->get<float>();
    }
    return std::unique_ptr<StateBehaviour>(std::make_unique<Firing>(shots, shooters, fireTime));
  });
  registry.Register("Trigger", [](const Json& fields) -> Result<std::unique_ptr<StateBehaviour>> {
    // Unlike fireTime, the trigger has no default, so leaving it out is an error; contains is
    // asked first because indexing a const Json needs the key to exist.
    if (!fields.contains("trigger") || !fields["trigger"].is_string())
      return Error{"trigger: expected a string"};
    return std::unique_ptr<StateBehaviour>(
        std::make_unique<TriggerOnEnter>(fields["trigger"].get<std::string>()));
  });
  registry.Register<Disabler>("Disabler");
}

// A load error is reported as a test failure and gives null, so the calling test goes on and must
// not rely on the pointer after a failure.
std::shared_ptr<const AnimatorController> AnimationTestWorld::Controller(std::string_view json) {
  auto loaded = AnimatorController::Load(json, "test.json", clips, registry);
  EXPECT_TRUE(loaded) << loaded.GetError().message;
  return loaded ? loaded.Value() : nullptr;
}

Animator& AnimationTestWorld::MakeAgent(std::shared_ptr<const AnimatorController> controller,
                                        std::string name) {
  // The rig is Body with LeftArm and RightArm below it, and RightHand below RightArm. The Animator
  // is added last, when the parts that clips name are all in place.
  GameObject& agent = world.CreateObject(std::move(name));
  GameObject& body = world.CreateObject("Body", &agent);
  world.CreateObject("LeftArm", &body);
  GameObject& rightArm = world.CreateObject("RightArm", &body);
  world.CreateObject("RightHand", &rightArm);
  return agent.AddComponent<Animator>(std::move(controller));
}

void AnimationTestWorld::Frame(double seconds) {
  // The order matters: time moves first, triggers set in Update are there when the animator runs,
  // and LateUpdate sees the new pose. Destroyed objects are flushed last, so they still exist
  // during the frame that destroyed them.
  time.BeginFrame(seconds);
  world.RunStarts();
  world.RunUpdates();
  system.OnAnimate(time);
  world.RunLateUpdates();
  world.FlushDestroyed();
}

void AnimationTestWorld::Frames(int count, double seconds) {
  for (int i = 0; i < count; ++i) Frame(seconds);
}

// Looks the arm up by path from the rig's name, so tests with several agents must give them
// different names.
GameObject& AnimationTestWorld::LeftArm(std::string_view rig) {
  GameObject* arm = world.Find(std::string(rig) + "/Body/LeftArm");
  SA_ASSERT(arm, "the rig has a left arm");
  return *arm;
}

}  // namespace sa::test
