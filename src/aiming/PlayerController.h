#pragma once
#include <string_view>
#include <vector>

#include "aiming/Stroke.h"
#include "camera/StopLastCameraCheck.h"
#include "core/FailCause.h"
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/render/Material.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/routine/Routine.h"
#include "targets/RagdollController.h"

class Enemy;

/// What a skin fires: the pool of the fired object, its firing sound and the sound's volume.
struct WeaponShot {
  std::string_view pool;   ///< pool name of the fired object ("PlayerBullet", "AXE", …)
  std::string_view sound;  ///< effect clip played when a bullet without children leaves the gun
  float volume = 1;        ///< volume of that sound
};

/// The player agent: turns a released stroke into a shot at the firing animation's firing
/// moment, sends the skin's object along the drawn path, collects what is still flying when
/// the agent moves on, dies, and breaks the windows it jumps through.
class PlayerController : public GenericSingletonClass<PlayerController> {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "PlayerController";

  /// Game seconds a fired object stays out before its pool takes it back.
  static constexpr float BulletLifetime = 99;
  /// Path samples per Catmull-Rom segment of the flight.
  static constexpr int PathResolution = 10;
  /// Degrees a thrown weapon spins about its own x axis per `SpinPeriod`.
  static constexpr float SpinDegrees = 360;
  /// Game seconds of one spin turn.
  static constexpr float SpinPeriod = 0.3f;
  /// Game seconds between the last-shot check and the slow-motion frame and camera.
  static constexpr float LastFireCameraDelay = 0.1f;
  /// Field of view of the last-shot camera riding the bullet, degrees.
  static constexpr float LastFireFieldOfView = 110;
  /// Whistles of a thrown weapon per throw.
  static constexpr int WindCount = 10;
  /// Game seconds between two whistles.
  static constexpr float WindInterval = 0.15f;
  /// Volume of a whistle (heard at most at full volume).
  static constexpr float WindVolume = 1.2f;

  sa::Ref<sa::render::MeshRenderer> render;  ///< the agent's body; its look is the skin
  STATE state = STATE::IDLE;                 ///< `FIRE` from a release until the shot leaves the gun
  sa::Ref<sa::GameObject> hitPoint;          ///< the gun's muzzle: strokes start and hostile shots aim here
  sa::Ref<RagdollController> ragdoll;        ///< the agent's ragdoll
  std::vector<sa::Ref<sa::GameObject>> playerBullet;  ///< fired objects still owned by the agent
  bool isLastAttack = false;                          ///< the current shot was judged the stage's last
  sa::Ref<sa::GameObject> convert;                    ///< declared for the designer; nothing reads it
  bool isFire = false;                                ///< declared; nothing reads it
  /// The scene's check that hands a missed last shot back; placed beyond the last target.
  sa::Ref<StopLastCameraCheck> lastShotCheck;
  /// The object of the shot judged the stage's last while it flies; empty otherwise.
  sa::Ref<sa::GameObject> lastShot;
  /// The stroke of the shot under way: handed over at the release, flown at the firing moment.
  Stroke releasedStroke;

  /// Declares the designer fields: render, hitPoint, ragdoll, convert, lastShotCheck.
  static void DescribeFields(sa::FieldList<PlayerController>& fields) {
    fields.Add("render", &PlayerController::render)
        .Add("hitPoint", &PlayerController::hitPoint)
        .Add("ragdoll", &PlayerController::ragdoll)
        .Add("convert", &PlayerController::convert)
        .Add("lastShotCheck", &PlayerController::lastShotCheck);
  }

  /// True when a release now would be the stage's last shot: the pass switch is clear and the
  /// lives left are exactly the one this shot can end.
  static bool IsLastShot();

  /// The weapon table: what skin `useSkin` (the stored `Progress::UseSkin`) fires and how it sounds.
  static WeaponShot WeaponOf(int useSkin);

  /// Registers the agent; the registered one switches its ragdoll off.
  void Awake() override;
  /// Puts on the equipped skin's body look.
  void Start() override;
  /// Forgets the last-shot judgement.
  void OnDisable() override;
  /// Breaks a window the agent flies into.
  void OnTriggerEnter(sa::Collider& other) override;

  /// `stroke` was released and not cancelled: locks input, keeps the stroke for the firing
  /// moment, judges the last shot and starts the firing animation on the stroke's side. A
  /// refused release keeps the stroke already taken. Virtual so aiming tests can record it.
  virtual void FireAction(const Stroke& stroke);
  /// The firing moment: takes the skin's object from its pool and sends it along the released
  /// stroke's flight path.
  void Fire();
  /// Every fired object still listed stops and goes back to its pool; the list is emptied.
  void RetrunBullets();
  /// `bullet`, the object of the last shot, can no longer end the stage (a wall, the check
  /// beyond the target, or the end of its straight flight): the frame, the cut-scene, the
  /// bullet camera and the slow motion go, and play is the player's again. Does nothing for
  /// any other object, or once the stage is won.
  void MissLastShot(const sa::GameObject& bullet);
  /// The last shot still flying, if any, has missed (its cut-scene is over): as `MissLastShot`.
  void EndLastShot();
  /// The agent is killed: ragdoll, stage failed, aiming ended, failed panel.
  void Death(const FailCause& cause = {});
  /// Ragdoll off and animator on, before a stage starts or restarts.
  void Reset();
  /// Puts on body look `skin` and refreshes both hands' weapons; `skinNumber` is not used.
  void UpdateSkin(const sa::render::Material& skin, int skinNumber);

 private:
  void ApplySkin(const sa::render::Material& skin);
  /// The one living target whose life the last shot can take, or nullptr.
  Enemy* LastLivingTarget();
  /// Targets a stage may hold before the scratch list has to grow.
  static constexpr std::size_t TargetListCapacity = 64;
  /// Scratch list of the stage's targets, kept so that a last shot does not allocate.
  std::vector<Enemy*> stageTargets;
  /// Whistles `WindCount` times while `object` stays out.
  sa::Routine LoopWind(sa::Ref<sa::GameObject> object);
};
