/*
 * Works out the screen in front by asking the panels' singletons in turn, front to back, and
 * returning at the first that is up. Now first fills the corner button and agents control, then
 * each branch passes that partial answer through With, which adds the screen and its control.
 * IfShown turns a hidden or missing object into null, so a control is reported only while it is
 * active. Nothing is changed, and a missing singleton just skips its test.
 */
#include "ui/ShownScreen.h"

#include <utility>

#include "core/GameController.h"
#include "platform/scene/Component.h"
#include "ui/AgentSkinPanel.h"
#include "ui/FailedPanel.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/NewAgentPanel.h"
#include "ui/PausePanel.h"
#include "ui/SettingPanel.h"
#include "ui/SuccessedPennel.h"
#include "ui/TutorialPanel.h"

namespace {

const sa::GameObject* IfShown(const sa::GameObject* object) {
  return object && object->IsActiveInHierarchy() ? object : nullptr;
}

// Lets a panel component stand for its object; a null component gives null.
const sa::GameObject* IfShown(const sa::Component* component) {
  return component ? IfShown(&component->GetGameObject()) : nullptr;
}

ShownScreen With(ShownScreen shown, UiScreen screen, const sa::GameObject* advance = nullptr,
                 const char* advanceName = "") {
  // shown is a copy, so the corner and agents fields set earlier pass through unchanged.
  shown.screen = screen;
  shown.advance = advance;
  // Keeps the name empty whenever the control is null, so messages never name a control that does
  // not show.
  shown.advanceName = advance ? advanceName : "";
  return shown;
}

}  // namespace

ShownScreen ShownScreen::Now() {
  ShownScreen shown;
  const MenuUiController* menu = MenuUiController::Instance();
  if (menu) {
    shown.corner = IfShown(menu->settingAndPause.Get());
    shown.cornerPauses = menu->settingType == SettingType::Puase;
    shown.agents = IfShown(menu->skinButton.Get());
  }
  const GameController* game = GameController::Instance();
  const bool inState = game != nullptr;
  // The fallback state is only a filler; each state test below also requires inState.
  const PlayerState state = inState ? game->state : PlayerState::Game;

  if (const NewAgentPanel* newAgent = NewAgentPanel::Instance(); newAgent && newAgent->IsOpen()) {
    // Take a free agent, go on once one is granted, else decline: the choices a player has
    // without watching a video, in that order.
    for (const auto& [control, name] : {std::pair{&newAgent->getAgent, "new-agent panel's free control"},
                                        std::pair{&newAgent->next, "new-agent panel's continue control"},
                                        std::pair{&newAgent->noThk, "new-agent panel's decline control"}}) {
      if (const sa::GameObject* object = IfShown(control->Get())) {
        return With(shown, UiScreen::NewAgent, object, name);
      }
    }
    return With(shown, UiScreen::NewAgent);
  }
  if (const SuccessedPennel* cleared = SuccessedPennel::Instance(); cleared && cleared->IsOpen()) {
    return With(shown, UiScreen::Cleared, IfShown(cleared->nextMissionBtn.Get()),
                "cleared panel's next control");
  }
  // The failure panel counts only in state Ui, so an active panel object in another state falls
  // through to the tests below.
  if (inState && state == PlayerState::Ui) {
    if (const FailedPanel* failed = MainUiController::FailurePanel(); IfShown(failed)) {
      return With(shown, UiScreen::Failed, IfShown(failed->button.Get()), "failed panel's retry control");
    }
  }
  if (const PausePanel* pause = PausePanel::Instance(); pause && pause->isOpen) {
    return With(shown, UiScreen::Pause, IfShown(pause->resume.Get()), "pause panel's resume control");
  }
  if (const SettingPanel* settings = SettingPanel::Instance(); settings && settings->isOn) {
    return With(shown, UiScreen::Settings, IfShown(settings->close.Get()), "settings panel's close control");
  }
  if (const AgentSkinPanel* agents = AgentSkinPanel::Instance(); agents && agents->IsOpen()) {
    return With(shown, UiScreen::Agents, IfShown(agents->close.Get()), "agent panel's close control");
  }
  if (const TutorialPanel* card = TutorialPanel::Instance(); card && card->isPanelOpen) {
    // Until the card has finished opening the fade is withheld, so the screen is TutorialCard with
    // a null advance.
    const sa::GameObject* fade = card->isPanelOpenSuccess ? IfShown(card->fadePanel.Get()) : nullptr;
    return With(shown, UiScreen::TutorialCard, fade, "tutorial card's fade");
  }
  if (inState && state == PlayerState::MenuWait) {
    return With(shown, UiScreen::Title, menu ? IfShown(menu->missionButton.Get()) : nullptr,
                "title's start control");
  }
  // In Menu without a showing start prompt the answer falls through to Play.
  if (inState && state == PlayerState::Menu && menu && IfShown(menu->start.Get())) {
    return With(shown, UiScreen::Prompt);
  }
  return With(shown, UiScreen::Play);
}
