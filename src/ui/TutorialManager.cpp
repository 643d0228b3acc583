#include "ui/TutorialManager.h"

#include "aiming/TutorialLineController.h"
#include "core/GameController.h"
#include "core/StageFlow.h"
#include "platform/content/FieldList.h"
#include "platform/ui/UiRect.h"

void TutorialManager::DescribeFields(sa::FieldList<TutorialManager>& fields) {
  fields.Add("tutorial1Hand", &TutorialManager::tutorial1Hand)
      .Add("tutorial2Hand", &TutorialManager::tutorial2Hand)
      .Add("tutorial3Hand", &TutorialManager::tutorial3Hand)
      .Add("tutorialLineController", &TutorialManager::tutorialLineController)
      .Add("tutorial2LineController", &TutorialManager::tutorial2LineController)
      .Add("tutorial3LineController", &TutorialManager::tutorial3LineController)
      .Add("mode2Tutorial", &TutorialManager::mode2Tutorial);
}

void TutorialManager::Awake() { SingletonInitialize(); }

void TutorialManager::Update() {
  if (shownLevel == 0) return;
  // The guides live outside the stage slots, so nothing else takes them away when the next
  // level is set up; a retry keeps the level and so keeps its guide.
  if (StageFlow::Current().Level() != shownLevel) {
    HideGuides();
    return;
  }
  // The guide belongs to the attempt: it goes when the stage is won (End) or lost (Ui), and
  // the next start of the stage (a retry) runs it again.
  const GameController* game = GameController::Instance();
  if (game && (game->state == PlayerState::End || game->state == PlayerState::Ui)) HideGuides();
}

void TutorialManager::OnFlow(const FlowNews& news) {
  if (news.step == FlowStep::Started) PlayTutorial(news.level);
}

void TutorialManager::PlayTutorial(int toturial) {
  switch (toturial) {
    case 1:
      Tutorial1();
      return;
    case 2:
      Tutorial2();
      return;
    case 3:
      Tutorial3();
      return;
    default:
      HideGuides();
      return;
  }
}

void TutorialManager::Tutorial1() {
  RunGuide(1, tutorial1Hand.Get(), tutorialLineController.Get(), mode2Tutorial.Get());
}

void TutorialManager::Tutorial2() {
  RunGuide(2, tutorial2Hand.Get(), tutorial2LineController.Get(), nullptr);
}

void TutorialManager::Tutorial3() {
  RunGuide(3, tutorial3Hand.Get(), tutorial3LineController.Get(), nullptr);
}

void TutorialManager::RunGuide(int level, sa::UiRect* hand, TutorialLineController* line,
                               sa::GameObject* hint) {
  if (!hand) return;
  if (shownLevel != level) HideGuides();
  // The hands stay at scale 0: the growing line alone shows the stroke to draw.
  hand->SetLocalScale({0, 0, 0});
  if (line) line->GetGameObject().SetActive(true);
  if (hint) hint->SetActive(true);
  shownLevel = level;
}

void TutorialManager::HideGuides() {
  for (const sa::Ref<TutorialLineController>* line :
       {&tutorialLineController, &tutorial2LineController, &tutorial3LineController}) {
    if (TutorialLineController* guide = line->Get()) guide->GetGameObject().SetActive(false);
  }
  if (sa::GameObject* hint = mode2Tutorial.Get()) hint->SetActive(false);
  shownLevel = 0;
}
