/*
 * Times the animation system on sixty rigged characters and reports heap allocations per frame
 * beside the time. The rig's clips and controller come from text made here: ClipJson writes three
 * clips, ControllerJson uses them as states, and Scene loads both, builds the object trees and
 * runs warm-up frames. One benchmark then calls Scene::Frame, which sets triggers before it
 * animates; the other advances only the clock and the animation, so no trigger is set while it is
 * measured. A loading error ends the process instead of skipping a benchmark.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

// Also the modulus that picks a character in Frame and the factor in the per-animator rates. The
// benchmark names say sixty, so they change with it.
constexpr int AnimatorCount = 60;

// A humanoid rig of 15 parts under its root, nested like the game's characters.
constexpr std::array<std::pair<const char*, const char*>, 15> RigParts = {{
    {"Hips", ""},
    {"Chest", "Hips"},
    {"Head", "Chest"},
    {"LeftUpperArm", "Chest"},
    {"LeftLowerArm", "LeftUpperArm"},
    {"LeftHand", "LeftLowerArm"},
    {"RightUpperArm", "Chest"},
    {"RightLowerArm", "RightUpperArm"},
    {"RightHand", "RightLowerArm"},
    {"LeftThigh", "Hips"},
    {"LeftShin", "LeftThigh"},
    {"LeftFoot", "LeftShin"},
    {"RightThigh", "Hips"},
    {"RightShin", "RightThigh"},
    {"RightFoot", "RightShin"},
}};

// Five rotation keys for every part, positions for the hips: a full-body clip.
std::string ClipJson(const char* name, float length, float swing) {
  std::string parts;
  for (std::size_t i = 0; i < RigParts.size(); ++i) {
    char keys[512];
    // Neighbouring parts swing by different amounts: for Run (length 0.8, swing 30) part 2 gets a
    // = 90, with keys at 0, 0.2, 0.4, 0.6 and 0.8. The first and last keys are equal, so a looping
    // clip wraps without a jump.
    const float a = swing * static_cast<float>(i % 3 + 1);
    // Text that outgrows the buffer is cut, which would lose the closing brackets and leave
    // malformed JSON. The hips' position keys stay at 0, 0.1 and 0.2 whatever the length, so clips
    // need to last at least 0.2.
    std::snprintf(
        keys, sizeof keys,
        R"("%s": { "rotation": [[0, %g, 0, 0], [%g, %g, 5, 0], [%g, 0, 10, 0], [%g, %g, 5, 0], [%g, %g, 0, 0]]%s })",
        RigParts[i].first, a, length * 0.25f, -a, length * 0.5f, length * 0.75f, a, length, a,
        i == 0 ? R"(, "position": [[0, 0, 1, 0], [0.1, 0, 1.05, 0], [0.2, 0, 1, 0]])" : "");
    if (i) parts += ", ";
    parts += keys;
  }
  char clip[128];
  std::snprintf(clip, sizeof clip, R"("%s": { "length": %g, "parts": {)", name, length);
  std::string json = clip;
  json += parts;
  json += "} }";
  return json;
}

// A small state behaviour that latches once normalizedTime reaches 0.5 and is rearmed on entry, so
// it fires at most once per visit to the state.
class FiringMoment : public sa::StateBehaviour {
 public:
  void OnStateEnter(sa::Animator&, const sa::StateInfo&) override { fired = false; }
  void OnStateUpdate(sa::Animator&, const sa::StateInfo& state) override {
    if (!fired && state.normalizedTime >= 0.5f) fired = true;
  }

 private:
  bool fired = false;
};

// The clip names must match those Scene loads, the triggers those Frame sets, and the behaviour
// the name Scene registers.
constexpr const char* ControllerJson = R"({
  "parameters": { "Run": "trigger", "RunStop": "trigger", "Shot": "trigger", "DontWalk": "bool" },
  "default": "Idle",
  "states": [
    { "name": "Idle", "clip": "Idle", "loop": true },
    { "name": "Run", "clip": "Run", "loop": true, "speed": 1.2 },
    { "name": "Shot", "clip": "Shot", "behaviours": ["FiringMoment"] }
  ],
  "transitions": [
    { "from": "Idle", "to": "Run", "when": ["Run", "!DontWalk"], "fade": 0.15 },
    { "from": "Run", "to": "Idle", "when": "RunStop", "fade": 0.15 },
    { "from": "*", "to": "Shot", "when": "Shot", "fade": 0.1 },
    { "from": "Shot", "to": "Idle", "exitTime": 1, "fade": 0.2 }
  ]
})";

// The system is constructed from world, so world must stay declared above it. The animators are
// plain pointers to components on objects that world created.
struct Scene {
  sa::World world;
  sa::Time time;
  sa::AnimationSystem system{world};
  std::vector<sa::Animator*> animators;

  Scene() {
    sa::StateBehaviourRegistry registry;
    registry.Register<FiringMoment>("FiringMoment");
    // Appended piecewise: GCC 12 at -O3 misreports `"{" + std::string` as an overlapping copy.
    std::string clipsJson = "{";
    clipsJson += ClipJson("Idle", 2, 3);
    clipsJson += ", ";
    clipsJson += ClipJson("Run", 0.8f, 30);
    clipsJson += ", ";
    clipsJson += ClipJson("Shot", 0.6f, 10);
    clipsJson += "}";
    auto clips = sa::AnimationClipLibrary::Load(clipsJson, "bench-clips.json");
    if (!clips) Die(clips.GetError().message);
    auto controller =
        sa::AnimatorController::Load(ControllerJson, "bench-agent.json", clips.Value(), registry);
    if (!controller) Die(controller.GetError().message);
    for (int i = 0; i < AnimatorCount; ++i) {
      std::string name = "Character";
      name += std::to_string(i);
      sa::GameObject& root = world.CreateObject(std::move(name));
      // Parents come before their children in the table.
      std::array<sa::GameObject*, RigParts.size()> made{};
      for (std::size_t p = 0; p < RigParts.size(); ++p) {
        // Only parts already made are searched. Hips has an empty parent name, matches nothing and
        // stays under root; LeftUpperArm (p = 3) finds Chest at q = 1.
        sa::GameObject* under = &root;
        for (std::size_t q = 0; q < p; ++q) {
          if (std::string_view(RigParts[q].first) == RigParts[p].second) under = made[q];
        }
        made[p] = &world.CreateObject(RigParts[p].first, under);
      }
      animators.push_back(&root.AddComponent<sa::Animator>(controller.Value()));
    }
    // Binding and the first entries allocate; the measured frames must not.
    for (int frame = 0; frame < 10; ++frame) Frame(0);
    // Checking the first character is enough because all share one table and one controller.
    // Unbound parts would make the frames look cheaper than they are.
    if (animators.front()->BoundPartCount() != RigParts.size()) Die("rig parts were not all bound");
  }

  // Does not return, so the code after each check can use Value() directly.
  [[noreturn]] static void Die(const std::string& message) {
    std::fprintf(stderr, "bench_animation: %s\n", message.c_str());
    std::exit(1);
  }

  // Drives triggers like play does: a few characters change what they do each frame.
  void Frame(std::uint64_t frame) {
    // Every seventh frame one character gets one trigger: frame 21 picks index 21 and 21 / 7 % 3 =
    // 0, so Run; frame 28 picks index 28 and Shot. As 7 and 60 share no factor, the picks reach
    // all sixty within 420 frames.
    if (frame % 7 == 0) {
      sa::Animator& animator = *animators[frame % AnimatorCount];
      switch (frame / 7 % 3) {
        case 0:
          animator.SetTrigger("Run");
          break;
        case 1:
          animator.SetTrigger("Shot");
          break;
        default:
          animator.SetTrigger("RunStop");
          break;
      }
    }
    // The clock moves first because OnAnimate takes its time from it; the trigger set above is
    // already in place for this same frame.
    time.BeginFrame(1.0 / 60.0);
    world.RunStarts();
    system.OnAnimate(time);
  }
};

// Expects one iteration per frame. The rate, inverted, gives time per animator: a frame of 60
// microseconds reads as 1.
void ReportPerFrame(benchmark::State& state, std::uint64_t allocations) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["per_animator"] =
      benchmark::Counter(frames * AnimatorCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * AnimatorCount);
}

// 60 animators of 15 bound parts each, triggers changing states every few frames, cross-fades
// and a state behaviour included.
void BM_AnimateSixtyCharacters(benchmark::State& state) {
  Scene scene;
  // Carries on after the ten warm-up frames, so the first trigger falls on frame 14.
  std::uint64_t frame = 10;
  sa::bench::AllocationScope allocations;
  for (auto _ : state) scene.Frame(frame++);
  // The count is read before the counters are filled in, since adding them can allocate.
  ReportPerFrame(state, allocations.Count());
  // Shows the run did change states: characters out of Idle when it ended.
  int away = 0;
  for (const sa::Animator* animator : scene.animators) away += animator->IsInState("Idle") ? 0 : 1;
  state.counters["not_idle_at_end"] = away;
}
BENCHMARK(BM_AnimateSixtyCharacters);

// The same characters all looping in place: the floor cost of sampling and writing poses.
void BM_AnimateSixtyCharactersSteady(benchmark::State& state) {
  Scene scene;
  sa::bench::AllocationScope allocations;
  // RunStarts is left out here: nothing is added to the world after the warm-up.
  for (auto _ : state) {
    scene.time.BeginFrame(1.0 / 60.0);
    scene.system.OnAnimate(scene.time);
  }
  ReportPerFrame(state, allocations.Count());
}
BENCHMARK(BM_AnimateSixtyCharactersSteady);

}  // namespace

SA_BENCHMARK_MAIN()
