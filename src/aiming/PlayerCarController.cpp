/*
 * Moves the vehicle with tweens and keeps the game state in step with the drive. Both `Move`
 * overloads show the body, drop the interaction target, end aiming and set the state to `Move`; on
 * arrival they set `Game`, collect the fired objects and call the handler. Only the drive along x
 * also runs `StateMove`, whose handle is kept in `stateRoutine`. `ChangeCar` has to come before
 * `PlayerRide`, because the seat follows `carType`.
 */
#include "aiming/PlayerCarController.h"

#include "aiming/CurveShotHelper.h"
#include "aiming/PlayerController.h"
#include "core/GameController.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "ui/MainUiController.h"

namespace {

void SetGameState(PlayerState state) {
  if (GameController* game = GameController::Instance()) game->state = state;
}

void ForgetInteraction() {
  if (TargetManager* targets = TargetManager::Instance()) targets->interactionTarget = nullptr;
}

}  // namespace

void PlayerCarController::Awake() {
  if (SingletonInitialize()) OffCar();
}

bool PlayerCarController::IsMoveRunning() const {
  return sa::Engine::Current().Routines().IsRunning(stateRoutine);
}

void PlayerCarController::StopMove() { sa::Engine::Current().Routines().Stop(stateRoutine); }

void PlayerCarController::SetShown(bool shown) {
  if (sa::GameObject* body = meshFilter.Get()) body->SetActive(shown);
}

void PlayerCarController::OffCar() { SetShown(false); }

// An agent already seated keeps its old seat until `PlayerRide` runs again.
void PlayerCarController::ChangeCar(CarType car) {
  carType = car;
  const bool isBus = car == CarType::Bus;
  if (sa::GameObject* body = bus.Get()) body->SetActive(isBus);
  if (sa::GameObject* body = defaultCar.Get()) body->SetActive(!isBus);
}

void PlayerCarController::PlayerRide() {
  SetShown(true);
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  sa::Transform& agent = player->GetTransform();
  // Parenting comes first because the seats are local positions; set earlier, they would be
  // measured from the agent's former parent.
  agent.Owner().SetParent(&GetGameObject(), true);
  switch (carType) {
    case CarType::Default:
      agent.SetLocalPosition(DefaultSeat);
      break;
    case CarType::Bus:
      agent.SetLocalPosition(BusSeat);
      break;
  }
}

void PlayerCarController::EndAiming() {
  if (MainUiController* hud = MainUiController::Instance()) hud->OffRange();
  if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
  Utility::SetTimeScale(Utility::DefualtTimeScale);
}

// The state change and `StopMove` share one call, so `StateMove` gets no frame in between to put
// `Move` back. The handler runs last because it may start another drive along x, which overwrites
// `stateRoutine`; a `StopMove` after it would stop the new routine.
void PlayerCarController::Arrive(const Handler& handler) {
  SetGameState(PlayerState::Game);
  if (PlayerController* player = PlayerController::Instance()) player->RetrunBullets();
  StopMove();
  if (handler) handler();
}

void PlayerCarController::Move(float x, float speed, Handler handler) {
  SetShown(true);
  ForgetInteraction();
  SetGameState(PlayerState::Move);
  sa::Engine& engine = sa::Engine::Current();
  stateRoutine = engine.Routines().Start(*this, StateMove());
  sa::Ref<PlayerCarController> self(this);
  // The time follows from the distance: going from x = 2 to x = 12 at speed 5 takes 2 seconds.
  engine.Tweens()
      .MoveX(GetTransform(), x, speed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .OnComplete([self, handler = std::move(handler)] {
        if (PlayerCarController* car = self.Get()) car->Arrive(handler);
      });
  EndAiming();
}

void PlayerCarController::Move(const sa::Vec3& position, float speed, Handler handler) {
  SetGameState(PlayerState::Move);
  EndAiming();
  SetShown(true);
  ForgetInteraction();
  SetGameState(PlayerState::Move);
  // No routine backs this drive, so `IsMoveRunning` does not report it.
  sa::Engine::Current()
      .Tweens()
      .Move(GetTransform(), position, speed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .OnComplete([handler = std::move(handler)] {
        SetGameState(PlayerState::Game);
        if (PlayerController* player = PlayerController::Instance()) player->RetrunBullets();
        if (handler) handler();
      });
}

sa::Routine PlayerCarController::StateMove() {
  for (;;) {
    SetGameState(PlayerState::Move);
    co_await sa::NextFrame{};
  }
}
