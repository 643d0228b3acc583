#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/KillEvent.h"
#include "core/ObjectPoolingManager.h"
#include "core/Utility.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/TestClips.h"
#include "platform/physics/Rigidbody.h"
#include "support/SpineFixture.h"
#include "targets/RagdollController.h"
#include "targets/TargetBehaviours.h"
#include "ui/WorldCanvasController.h"

namespace sa::test {

/// A kill script that notes what the registry and the game looked like at each call.
class RecordingKillEvent : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "RecordingKillEvent";
  struct Call {
    int targetCount;
    int dieCount;
    float timeScale;
    PlayerState state;
  };
  std::vector<Call> calls;

  static void DescribeFields(FieldList<RecordingKillEvent>& fields) { DescribeKillFields(fields); }
  void OnEvent() override {
    const TargetManager& targets = *TargetManager::Instance();
    calls.push_back({targets.targetCount, targets.dieCount, Engine::Current().GetTime().TimeScale(),
                     GameController::Instance()->state});
  }
};

/// The spine's game scene with the targets' pools ("MonsterBullet", "DieManBullet" of 12,
/// "Warning"), a world canvas, an agent with a trigger body and a muzzle at (0.25, 1.3, 0.4),
/// and the game's real prefabs, animator graphs and clips; effect sounds "Pistol", "ShotGun"
/// and "Hit" are test tones. Stage templates come from tests/targets/content/stages.
class TargetsFixture : public SpineFixture {
 protected:
  TargetsFixture() {
    const std::filesystem::path source = std::getenv("SA_SOURCE_DIR");
    const auto copyOver =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    for (const char* folder : {"prefabs", "animators", "animations"}) {
      std::filesystem::copy(source / "content" / folder, content / folder, copyOver);
    }
    std::filesystem::copy(source / "tests/targets/content", content, copyOver);
    registry.Register<RecordingKillEvent>();

    RegisterTargetBehaviours(behaviours);
    animators = std::make_unique<AnimatorLibrary>(content.string(), behaviours);
    AnimationSystem::Of(engine.GetWorld())->SetLibrary(animators.get());

    auto clips = std::make_unique<ClipLibrary>();
    for (const char* name : {"Pistol", "ShotGun", "Hit"}) clips->Register(MakeTone(name, 0.3));
    auto device = std::make_unique<NullAudioDevice>(*clips);
    audio = std::make_unique<AudioSystem>(engine.GetWorld(), std::move(clips), std::move(device));
    engine.AddSystem(*audio);
  }
  ~TargetsFixture() override {
    engine.GetWorld().DestroyAll();
    engine.RemoveSystem(*audio);
    AnimationSystem::Of(engine.GetWorld())->SetLibrary(nullptr);
  }

  /// Places stage template `name` at slot 0, loads the game and, with `start`, arms the first group.
  void Play(const std::string& name, bool start = true) {
    PlaceStage(0, name);
    LoadGame();
    ASSERT_NE(Stages().CurrentStage(), nullptr)
        << ::testing::PrintToString(templates->Validate("stages/" + name));
    if (start) StartStage();
  }
  /// Component `T` of the current stage's object at `path` ("Group1/Tough").
  template <typename T>
  T& At(const std::string& path) {
    GameObject* object = CurrentStage().GetGameObject().FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
  /// The copies of pool `name`, in the order they are handed out while all are free.
  std::vector<GameObject*> Copies(const std::string& name) {
    std::vector<GameObject*> copies;
    GameObject* holder = ObjectPoolingManager::Instance()->GetGameObject().FindChild(name);
    EXPECT_NE(holder, nullptr) << name;
    for (std::size_t i = 0; holder && i < holder->ChildCount(); ++i) copies.push_back(&holder->Child(i));
    return copies;
  }
  /// Copies of pool `name` handed out now.
  int InUse(const std::string& name) {
    int count = 0;
    for (GameObject* copy : Copies(name)) count += copy->ActiveSelf() ? 1 : 0;
    return count;
  }
  /// Gauges shown on the world canvas now.
  int GaugesShown() {
    const GameObject& canvas = WorldCanvasController::Instance()->GetGameObject();
    int count = 0;
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) count += canvas.Child(i).ActiveSelf() ? 1 : 0;
    return count;
  }
  /// True when every part of `ragdoll` is simulated under gravity (false for an empty list).
  static bool Ragdolled(const RagdollController& ragdoll) {
    if (ragdoll.ragdoolRigidbody.empty()) return false;
    for (const Ref<Rigidbody>& part : ragdoll.ragdoolRigidbody) {
      if (!part || part->IsKinematic() || !part->UseGravity()) return false;
    }
    return true;
  }
  /// Names of the effect clips playing now.
  std::vector<std::string> SoundsPlaying() {
    std::vector<std::string> names;
    std::vector<AudioSource*> sources;
    engine.GetWorld().Find("Audio")->GetComponentsInChildren(sources);
    for (AudioSource* source : sources) {
      if (source->IsPlaying()) names.push_back(source->Clip());
    }
    return names;
  }
  bool StageFailed() { return Stages().currentStageFailed; }
  float TimeScale() { return engine.GetTime().TimeScale(); }

  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  std::unique_ptr<AudioSystem> audio;
};

}  // namespace sa::test
