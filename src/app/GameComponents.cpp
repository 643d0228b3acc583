/*
 * Fills one registry with the component types that scenes and prefabs can use. The engine's
 * modules come first, then the game's classes one by one, and last the groups that have a
 * registration function of their own. The function keeps no state and reports no result:
 * everything it does goes into the registry it is given. A new game component needs its header
 * among the includes and either a line here or a place in one of the groups.
 */
#include "app/GameComponents.h"

#include "app/EngineComponents.h"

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
#include "services/PushEvent.h"
#include "stages/BlastBall.h"
#include "stages/BoomDrumcan.h"
#include "stages/DropBoomDrumcan.h"
#include "stages/ElvatorController.h"
#include "stages/EmojiEventHandler.h"
#include "stages/InteractionButton.h"
#include "stages/Reinforcement.h"
#include "stages/WindowController.h"
#include "stages/end/EndScripts.h"
#include "stages/kill/KillScripts.h"
#include "stages/start/StartScripts.h"
#include "targets/BoomTargetController.h"
#include "targets/BoomTruckController.h"
#include "targets/CarController.h"
#include "targets/CarMoveController.h"
#include "targets/DieManBulletController.h"
#include "targets/DrivePeople.h"
#include "targets/FireDieController.h"
#include "targets/MonsterBulletController.h"
#include "targets/MonsterCarManager.h"
#include "targets/MovePeopleController.h"
#include "targets/PeopleController.h"
#include "targets/RagdollController.h"
#include "targets/RideTargetController.h"
#include "targets/RunTargetController.h"
#include "targets/TargetController.h"
#include "ui/InterfaceComponents.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/SuccessedPennel.h"

// Register is given the class as a template argument and no name, unlike the state behaviours,
// which pass a string. The type is all the registry has to go by, so treat renaming a class as a
// change that may reach the content as well.
void RegisterGameComponents(sa::ComponentRegistry& registry) {
  RegisterEngineComponents(registry);
  // The entries run roughly by source folder, beginning with core, which makes a missing class
  // easier to spot when compared with the includes.
  registry.Register<AsyncSceneTransfer>();
  registry.Register<DefaultStartEvent>();
  registry.Register<Define>();
  registry.Register<DieEventHandler>();
  registry.Register<DonDestroyObj>();
  registry.Register<GameController>();
  registry.Register<InGameScaler>();
  registry.Register<LoadingUIController>();
  registry.Register<ObjectPoolingManager>();
  registry.Register<ObjectReset>();
  registry.Register<Stage>();
  registry.Register<StageController>();
  registry.Register<StageManager>();
  registry.Register<StageTarget>();
  registry.Register<TargetManager>();
  registry.Register<TransferWhenLoaded>();
  // From here the classes come from the targets folder, up to the people controllers; the stages
  // folder follows.
  registry.Register<MonsterCarManager>();
  registry.Register<CarController>();
  registry.Register<BoomTruckController>();
  registry.Register<CarMoveController>();
  registry.Register<DrivePeople>();
  registry.Register<TargetController>();
  registry.Register<RideTargetController>();
  registry.Register<RagdollController>();
  registry.Register<MonsterBulletController>();
  registry.Register<DieManBulletController>();
  registry.Register<FireDieController>();
  registry.Register<RunTargetController>();
  registry.Register<BoomTargetController>();
  registry.Register<MovePeopleController>();
  registry.Register<EmojiEventHandler>();
  registry.Register<BlastBall>();
  registry.Register<BoomDrumcan>();
  registry.Register<DropBoomDrumcan>();
  registry.Register<InteractionButton>();
  registry.Register<Reinforcement>();
  registry.Register<WindowController>();
  registry.Register<ElvatorController>();
  // People has no header of its own among the includes. Its definition arrives through another
  // one, so removing an include that looks unneeded can break this line.
  registry.Register<People>();
  registry.Register<PeopleController>();
  // The aiming folder: the player, the bullets, the weapon and the drawn shot.
  registry.Register<PlayerController>();
  registry.Register<PlayerAnimatorController>();
  registry.Register<PlayerCarController>();
  registry.Register<Bullet>();
  registry.Register<BulletController>();
  registry.Register<WeaponController>();
  registry.Register<CurveShotHelper>();
  registry.Register<DrawCurveShotController>();
  registry.Register<OutLineChanger>();
  registry.Register<TouchEvents>();
  registry.Register<TutorialLineController>();
  registry.Register<AudioManager>();
  registry.Register<CameraTimeLineController>();
  registry.Register<VirtualCameraManager>();
  registry.Register<StopLastCameraCheck>();
  registry.Register<PushEvent>();
  registry.Register<MainUiController>();
  registry.Register<MenuUiController>();
  registry.Register<SuccessedPennel>();
  // These four take the registry and add their own sets, so a new interface component or stage
  // script handled by them belongs in their lists, not in this one.
  RegisterInterfaceComponents(registry);
  RegisterStartScripts(registry);
  RegisterKillScripts(registry);
  RegisterEndScripts(registry);
}
