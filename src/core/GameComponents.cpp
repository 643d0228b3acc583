/*
 * Builds the table through which content finds component types by name. The single function adds
 * the engine's types first, then the game types listed one by one under string literals, and last
 * passes the same registry to the registration functions of the interface and the stage scripts.
 * It keeps no state of its own; the registry passed in receives everything.
 */
#include "core/GameComponents.h"

#include "core/EngineComponents.h"

#include "aiming/Bullet.h"
#include "aiming/BulletController.h"
#include "aiming/CurveShotHelper.h"
#include "aiming/DrawCurveShotController.h"
#include "aiming/OutLineChanger.h"
#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "aiming/TouchEvents.h"
#include "aiming/TutorialLineController.h"
#include "aiming/WeaponController.h"
#include "audio/AudioManager.h"
#include "camera/CameraTimeLineController.h"
#include "camera/StopLastCameraCheck.h"
#include "camera/VirtualCameraManager.h"
#include "core/AsyncSceneTransfer.h"
#include "core/DefaultStartEvent.h"
#include "core/Define.h"
#include "core/DieEventHandler.h"
#include "core/DonDestroyObj.h"
#include "core/GameController.h"
#include "core/InGameScaler.h"
#include "core/LoadingUIController.h"
#include "core/ObjectPoolingManager.h"
#include "core/ObjectReset.h"
#include "core/Stage.h"
#include "core/StageController.h"
#include "core/StageManager.h"
#include "core/StageTarget.h"
#include "core/TargetManager.h"
#include "core/TransferWhenLoaded.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/vcam/CameraLens.h"
#include "platform/vcam/VirtualCamera.h"
#include "services/PushEvent.h"
#include "stages/end/EndScripts.h"
#include "stages/kill/KillScripts.h"
#include "stages/start/StartScripts.h"
#include "targets/CarController.h"
#include "targets/DieManBulletController.h"
#include "targets/FireDieController.h"
#include "targets/MonsterBulletController.h"
#include "targets/MonsterCarManager.h"
#include "targets/PeopleController.h"
#include "targets/RagdollController.h"
#include "targets/RideTargetController.h"
#include "targets/TargetController.h"
#include "ui/InterfaceComponents.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/SuccessedPennel.h"

// A new component that content should name needs its header included above and a line here, or a
// place in one of the group functions called at the end.
void RegisterGameComponents(sa::ComponentRegistry& registry) {
  RegisterEngineComponents(registry);
  // The literal is the name content uses and is independent of the C++ class name. A class can be
  // renamed freely while its string stays; changing the string cuts off content that still uses
  // the old one.
  registry.Register<AsyncSceneTransfer>("AsyncSceneTransfer");
  registry.Register<DefaultStartEvent>("DefaultStartEvent");
  registry.Register<Define>("Define");
  registry.Register<DieEventHandler>("DieEventHandler");
  registry.Register<DonDestroyObj>("DonDestroyObj");
  // GameController also has a TypeName with the same text, which Require() prints when the manager
  // is missing. The two strings are not linked, so change them together; the same goes for
  // InGameScaler and LoadingUIController.
  registry.Register<GameController>("GameController");
  registry.Register<InGameScaler>("InGameScaler");
  registry.Register<LoadingUIController>("LoadingUIController");
  registry.Register<ObjectPoolingManager>("ObjectPoolingManager");
  registry.Register<ObjectReset>("ObjectReset");
  registry.Register<Stage>("Stage");
  registry.Register<StageController>("StageController");
  registry.Register<StageManager>("StageManager");
  registry.Register<StageTarget>("StageTarget");
  registry.Register<TargetManager>("TargetManager");
  registry.Register<TransferWhenLoaded>("TransferWhenLoaded");
  registry.Register<MonsterCarManager>("MonsterCarManager");
  registry.Register<CarController>("CarController");
  registry.Register<TargetController>("TargetController");
  registry.Register<RideTargetController>("RideTargetController");
  registry.Register<RagdollController>("RagdollController");
  registry.Register<MonsterBulletController>("MonsterBulletController");
  registry.Register<DieManBulletController>("DieManBulletController");
  registry.Register<FireDieController>("FireDieController");
  // No include carries this type's name; it arrives through another header, so take care when
  // trimming the include list.
  registry.Register<People>("People");
  registry.Register<PeopleController>("PeopleController");
  registry.Register<PlayerController>("PlayerController");
  registry.Register<PlayerAnimatorController>("PlayerAnimatorController");
  registry.Register<PlayerCarController>("PlayerCarController");
  registry.Register<Bullet>("Bullet");
  registry.Register<BulletController>("BulletController");
  registry.Register<WeaponController>("WeaponController");
  registry.Register<CurveShotHelper>("CurveShotHelper");
  registry.Register<DrawCurveShotController>("DrawCurveShotController");
  registry.Register<OutLineChanger>("OutLineChanger");
  registry.Register<TouchEvents>("TouchEvents");
  registry.Register<TutorialLineController>("TutorialLineController");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<CameraTimeLineController>("CameraTimeLineController");
  registry.Register<VirtualCameraManager>("VirtualCameraManager");
  registry.Register<StopLastCameraCheck>("StopLastCameraCheck");
  // Engine components the camera rig is built from; nothing else registers them for content yet.
  registry.Register<sa::CameraLens>("CameraLens");
  registry.Register<sa::CutscenePlayer>("CutscenePlayer");
  registry.Register<sa::VirtualCamera>("VirtualCamera");
  registry.Register<PushEvent>("PushEvent");
  registry.Register<MainUiController>("MainUiController");
  registry.Register<MenuUiController>("MenuUiController");
  // The spelling is part of the name content uses, so correct it only together with that content.
  registry.Register<SuccessedPennel>("SuccessedPennel");
  // As FlowListener.h describes, the interface's registration also sets the list of flow
  // listeners. While that list is empty, FlowListeners::Announce reaches nobody and AnyFading
  // returns false.
  RegisterInterfaceComponents(registry);
  RegisterStartScripts(registry);
  // KillEvent and EndEvent are missing from the list above because their OnEvent is pure virtual
  // and they cannot be created; concrete scripts are what gets registered.
  RegisterKillScripts(registry);
  RegisterEndScripts(registry);
}
