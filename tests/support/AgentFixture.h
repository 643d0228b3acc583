#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "aiming/AgentBehaviours.h"
#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "art/SynthesizedClips.h"
#include "core/ObjectPoolingManager.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/base/Json.h"
#include "progress/Progress.h"
#include "support/SpineFixture.h"

namespace sa::test {

/// One sound that started playing, as the device saw it.
struct StartedSound {
  std::string clip;
  float volume = 0;
  float pitch = 0;
  double gameTime = 0;  ///< game seconds at the start
};

/// A silent device that keeps time like the null one and notes every sound that starts, with
/// the game time it started at, so tests can tell which effects the agent played and when.
class StartLogDevice final : public AudioDevice {
 public:
  StartLogDevice(const ClipLibrary& clips, const Time& time) : AudioDevice(clips), time(time) {}
  AudioBackend Backend() const override { return AudioBackend::Null; }
  std::vector<StartedSound> started;

 private:
  Result<void> OnCreateVoice(std::uint32_t) override { return Ok(); }
  void OnDestroyVoice(std::uint32_t) override {}
  void OnStart(std::uint32_t slot) override {
    const AudioSourceState& state = Voices()[slot].state;
    started.push_back({Clips().Get(state.clip).name, state.volume, state.pitch, time.GameTime()});
  }
  void OnAdvance(double realDeltaSeconds) override {
    if (IsPaused()) return;
    for (Voice& voice : Voices()) {
      if (voice.live && voice.playing) AdvancePlayhead(voice, realDeltaSeconds);
    }
  }
  const Time& time;
};

/// Makes the folder that a parameterised test's name ("Suite/Case") puts the spine's content
/// copy in, before the spine fixture copies it there, and removes it afterwards.
class AgentContentFolder {
 protected:
  AgentContentFolder() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (const auto slash = name.find('/'); slash != std::string::npos) {
      folder = std::filesystem::path(::testing::TempDir()) / ("sa-spine-" + name.substr(0, slash));
      std::filesystem::create_directories(folder);
    }
  }
  ~AgentContentFolder() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

 private:
  std::filesystem::path folder;
};

/// The spine's game scene made into the agent's: the real pooled shots and effects, the agent
/// with its animator, weapons, muzzle point and a trigger body, the vehicle on its own object
/// with a car and a bus body under its holder, a path recorder, the synthesised clips on a
/// logging device, and the shooting range stage (tests/aiming/content/stages/Range.json) in slot 0.
class AgentFixture : private AgentContentFolder, public SpineFixture {
 protected:
  /// Where the range puts the agent, and the gun height of every test path.
  static constexpr Vec3 Start{0, 0, -4};
  static constexpr float GunHeight = 1.2f;

  AgentFixture() {
    const std::filesystem::path source = std::getenv("SA_SOURCE_DIR");
    for (const char* folder : {"prefabs", "animators", "animations"}) {
      std::filesystem::copy(source / "content" / folder, content / folder,
                            std::filesystem::copy_options::recursive);
    }
    std::filesystem::copy(
        source / "tests/aiming/content/stages", content / "stages",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    BuildScene();

    RegisterAgentBehaviours(behaviours);
    animators = std::make_unique<AnimatorLibrary>(content.string(), behaviours);
    engine.Animation().SetLibrary(animators.get());

    auto clips = std::make_unique<ClipLibrary>();
    art::RegisterSynthesizedClips(*clips);
    auto device = std::make_unique<StartLogDevice>(*clips, engine.GetTime());
    log = device.get();
    audio = std::make_unique<AudioSystem>(engine.GetWorld(), std::move(clips), std::move(device));
    engine.AddSystem(*audio);
  }
  ~AgentFixture() override {
    engine.Tweens().KillAll();
    engine.GetWorld().DestroyAll();
    engine.RemoveSystem(*audio);
    engine.Animation().SetLibrary(nullptr);
  }

  /// Loads the game with the range in slot 0, with skin `skin` equipped, and starts the stage.
  void StartRange(int skin = 0) {
    Progress(engine.Settings()).Set(Progress::UseSkin, skin);
    PlaceStage(0, "Range");
    LoadGame();
    StartStage();
    ASSERT_EQ(Game().state, PlayerState::Game);
  }

  PlayerController& Player() { return *PlayerController::Instance(); }
  PlayerAnimatorController& Hands() { return *PlayerAnimatorController::Instance(); }
  PlayerCarController& Car() { return *PlayerCarController::Instance(); }
  DrawCurveShotController& Recorder() { return *DrawCurveShotController::Instance(); }
  GameObject& StageObject(const std::string& path) { return *CurrentStage().GetGameObject().FindChild(path); }
  float TimeScale() { return engine.GetTime().TimeScale(); }
  double GameTime() { return engine.GetTime().GameTime(); }

  /// A stroke as the recorder hands it over: flight path `points` at gun height, its line drawn
  /// from the gun through them, and the side the recorder reads for that line.
  Stroke StrokeAlong(std::vector<Vec3> points) {
    Recorder().drawPoints = points;
    Recorder().drawPoints.insert(Recorder().drawPoints.begin(), Player().hitPoint->GetTransform().Position());
    Stroke stroke;
    stroke.points = std::move(points);
    stroke.isRight = Recorder().IsRight();
    return stroke;
  }
  /// The flight path of the next firing moment (`Fire`), as if a stroke along `points` had been
  /// released.
  void SetPath(std::vector<Vec3> points) { Player().releasedStroke = StrokeAlong(std::move(points)); }
  /// The object fired last.
  GameObject& Shot() { return *Player().playerBullet.back(); }
  /// Copies of pool `pool` that are out now.
  std::vector<GameObject*> OutOf(const std::string& pool) {
    std::vector<GameObject*> out;
    GameObject* holder = ObjectPoolingManager::Instance()->GetGameObject().FindChild(pool);
    for (std::size_t i = 0; holder && i < holder->ChildCount(); ++i) {
      if (holder->Child(i).ActiveSelf()) out.push_back(&holder->Child(i));
    }
    return out;
  }
  /// Sounds of clip `clip` started so far, in order.
  std::vector<StartedSound> Sounds(std::string_view clip) const {
    std::vector<StartedSound> out;
    for (const StartedSound& sound : log->started) {
      if (sound.clip == clip) out.push_back(sound);
    }
    return out;
  }
  /// Runs frames while `condition` holds, at most `limit` of them; returns the frames run.
  int FramesWhile(const std::function<bool()>& condition, int limit = 6000) {
    int frames = 0;
    while (frames < limit && condition()) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
  std::unique_ptr<AudioSystem> audio;
  StartLogDevice* log = nullptr;

 private:
  void BuildScene() {
    const auto path = content / "scenes/CarGame.json";
    std::ifstream in(path);
    Json scene = Json::parse(in);
    in.close();
    Json& objects = scene["objects"];
    for (Json& object : objects) {
      if (object["name"] == "ObjectPoolingManager") {
        object["components"][0]["poolingList"] = {
            "prefabs/pool/PlayerBullet_10", "prefabs/pool/Dumbel_5",   "prefabs/pool/Shuriken_5",
            "prefabs/pool/AXE_5",           "prefabs/pool/Kukri_5",    "prefabs/pool/Nunchaku_5",
            "prefabs/pool/Bullet_5",        "prefabs/pool/WallHit_10", "pool/Blood_5"};
      } else if (object["name"] == "Player") {
        object["components"] = Json::parse(R"([
          {"type": "Animator", "controller": "animators/Agent"},
          {"type": "PlayerController", "hitPoint": "/Player/hitPoint"},
          {"type": "PlayerAnimatorController", "leftGuns": "/Player/LeftGuns", "rightGuns": "/Player/RightGuns"},
          {"type": "CurveShotHelper"},
          {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
          {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.6, 2, 0.6], "isTrigger": true}
        ])");
        object["children"] = Json::parse(R"([
          {"prefab": "prefabs/agent/hitPoint"},
          {"prefab": "prefabs/agent/LeftGuns"},
          {"prefab": "prefabs/agent/RightGuns"}
        ])");
      }
    }
    objects.push_back(Json::parse(R"({
      "name": "PlayerCar",
      "components": [{"type": "PlayerCarController", "meshFilter": "/PlayerCar/Body",
                      "defaultCar": "/PlayerCar/Body/Car", "bus": "/PlayerCar/Body/Bus"}],
      "children": [{"name": "Body", "children": [{"name": "Car"}, {"name": "Bus", "active": false}]}]
    })"));
    objects.push_back(Json::parse(R"({
      "name": "DrawAim",
      "components": [{"type": "DrawCurveShotController", "cam": "/DrawAim/DrawCamera", "lineRenderer": "/DrawAim/DrawLine"}],
      "children": [{"name": "DrawCamera", "position": [0, 20, 0], "components": [{"type": "CameraLens"}]},
                   {"name": "DrawLine", "components": [{"type": "LineRenderer"}]}]
    })"));
    std::ofstream(path) << scene.dump(1);
  }
};

}  // namespace sa::test
