/*
 * Sets up a small running game over the content folder for tests. The constructor fills the
 * component registry, registers a recording behaviour under each game behaviour name and gives the
 * controllers to the animation system. Spawn then puts prefabs into the one shared world and Frame
 * or Play moves it on. The recorders all append to the same call list, which CallsOf filters by
 * type.
 */
#include "ContentWorld.h"

#include "app/GameComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/components/RenderComponents.h"
#include "support/SourceTree.h"

namespace sa::test {
namespace {

// Stands in for a game behaviour: notes entry and exit, and the firing moment the game's
// shooting behaviours act on (the first update at or past normalized time 0.5 after entry).
class Recorder final : public StateBehaviour {
 public:
  Recorder(std::vector<BehaviourCall>& calls, std::string type) : calls(calls), type(std::move(type)) {}
  void OnStateEnter(Animator&, const StateInfo& state) override {
    // Re-arms the recorder, so a state that is entered again can note one more "Fire".
    fired = false;
    Note("Enter", state);
  }
  void OnStateUpdate(Animator&, const StateInfo& state) override {
    // Updates come in steps and may jump over 0.5, so the test is "at or past"; `fired` keeps the
    // later updates of the same entry quiet.
    if (fired || state.normalizedTime < 0.5f) return;
    fired = true;
    Note("Fire", state);
  }
  void OnStateExit(Animator&, const StateInfo& state) override { Note("Exit", state); }

 private:
  void Note(const char* phase, const StateInfo& state) {
    calls.push_back({type, phase, std::string(state.name)});
  }
  std::vector<BehaviourCall>& calls;
  std::string type;
  bool fired = false;
};

// The app's registrations: the game's components and the engine's that content names. The
// game's list may already take in the engine's; each set is added once.
ComponentRegistry& Filled(ComponentRegistry& registry) {
  RegisterGameComponents(registry);
  if (!registry.Find("Animator")) RegisterAnimationComponents(registry);
  if (!registry.Find("Rigidbody")) RegisterPhysicsComponents(registry);
  if (!registry.Find("MeshRenderer")) render::RegisterRenderComponents(registry);
  return registry;
}

}  // namespace

const std::vector<std::string>& GameBehaviourNames() {
  static const std::vector<std::string> names = {"PlayerFireAnimation", "PlayerVictoryAction",
                                                 "MonsterFireAction", "BossAction"};
  return names;
}

ContentWorld::ContentWorld()
    : templates(GameContentDir(), Filled(registry)), animators(GameContentDir(), behaviours) {
  for (const std::string& name : GameBehaviourNames()) {
    // Each recorder holds a reference to this fixture's `calls`, so the fixture has to outlive the
    // behaviours made here.
    behaviours.Register(name, [this, name](const Json&) -> Result<std::unique_ptr<StateBehaviour>> {
      return std::unique_ptr<StateBehaviour>(std::make_unique<Recorder>(calls, name));
    });
  }
  animation.SetLibrary(&animators);
}

GameObject& ContentWorld::Spawn(std::string_view resourcePath, const Vec3& position) {
  Result<GameObject*> built = templates.Instantiate(world, resourcePath);
  if (!built) {
    ADD_FAILURE() << built.GetError().message;
    // The failure is not fatal, so a placeholder object gives the caller a valid reference to go
    // on with.
    return world.CreateObject("(failed " + std::string(resourcePath) + ")");
  }
  built.Value()->GetTransform().SetPosition(position);
  return *built.Value();
}

GameObject& ContentWorld::Floor() { return Spawn("prefabs/world/Floor"); }

void ContentWorld::Frame() {
  time.BeginFrame(Dt);
  world.RunStarts();
  world.RunUpdates();
  // Animators run between updates and late updates, so late updates see this frame's pose; the
  // physics step follows, and destroyed objects are flushed last.
  animation.OnAnimate(time);
  world.RunLateUpdates();
  physics.Step(Dt);
  world.FlushDestroyed();
}

void ContentWorld::Play(float seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.1 s gives 5.5, cut to 5, where a quotient slightly
  // under 5 would otherwise lose a frame.
  const int frames = static_cast<int>(seconds / Dt + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

std::vector<BehaviourCall> ContentWorld::CallsOf(std::string_view type) const {
  std::vector<BehaviourCall> out;
  for (const BehaviourCall& call : calls) {
    if (call.type == type) out.push_back(call);
  }
  return out;
}

}  // namespace sa::test
