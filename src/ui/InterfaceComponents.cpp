#include "ui/InterfaceComponents.h"

#include <array>

#include "core/FlowListener.h"
#include "ui/FailedPanel.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/PausePanel.h"
#include "ui/RoundClear.h"
#include "ui/SelectImage.h"
#include "ui/SettingPanel.h"
#include "ui/ShakeUI.h"
#include "ui/SkinComponents.h"
#include "ui/SuccessedPennel.h"
#include "ui/TutorialComponents.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialPanel.h"
#include "ui/WorldCanvasController.h"

namespace {

template <typename T>
FlowListener* LiveListener() {
  return T::Instance();
}

// The interface's listeners, in the order the flow calls them at each of its steps. The flow
// announces a step (`FlowStep`) wherever the interface has work between two of its own, so
// every moment keeps one order of steps, which is this ([..] are the flow's own steps, the rest
// the listeners', named as in the list below); tests/ui/FlowOrderTest plays each moment in the
// game scene and checks it against this order:
//
//   set up   [agent out of the car, detached] HUD.ResetPanel [agent reset, failure flag down]
//            Menu.OffRound [cut-scenes stopped, stage found or built, state Game]
//            Cleared.Close [cameras on the agent] Menu.OnMenu [slot and stage shown, start
//            script's OnSettingStage] Menu.LevelUpdate, Menu.ChangeSetting(Setting) [state Menu]
//   started  [title camera off] Menu.OffMenu [there is a stage] Menu.SettingRound,
//            Guides.PlayTutorial, Card.OnTutorial ... 0.01 s ... [start script's OnEvent, first
//            group looked for] Menu.ChangeSetting(Puase)
//   phase    Menu.RoundClear(round) [round + 1]
//   cleared  [shake stopped, stage clear, time reset] HUD.Fade(0.7), Cleared.Open
//   failed   [flag and cause] HUD.PanelOpen(Failed, cause)
//   retried  [car stopped, interstitial, try, round 0, tweens killed, sounds stopped]
//            Menu.ResetRound, Menu.SettingRound [flag down, field of view, states, aiming off]
//            Cleared.Close [time reset, agent reset, counters zeroed] HUD.ResetPanel
//            [cut-scenes stopped, last-fire action ended, stage deactivated] Menu.OnMenu [stage
//            activated, OnSettingStage] Menu.ChangeSetting(Setting) [Menu 0.1 s later]
//   left     [the last fade ended, tweens killed, counters zeroed, agent straightened]
//            HUD.Fade(0) [EndStage]
//   money    HUD.UpdateMoney, every frame of a roll-up
//
// Two listeners share a step only at `Started` (rounds, then guide, then card) and `Cleared`
// (the fade, then the panel), which is what fixes this order.
constexpr std::array<FlowListeners::Entry, 5> InterfaceListeners{{
    {"MainUiController", &LiveListener<MainUiController>},  // HUD
    {"MenuUiController", &LiveListener<MenuUiController>},  // Menu
    {"SuccessedPennel", &LiveListener<SuccessedPennel>},    // Cleared
    {"TutorialManager", &LiveListener<TutorialManager>},    // Guides
    {"TutorialPanel", &LiveListener<TutorialPanel>},        // Card
}};

}  // namespace

void RegisterFlowListeners() { FlowListeners::Set(InterfaceListeners); }

void RegisterInterfaceComponents(sa::ComponentRegistry& registry) {
  registry.Register<FailedPanel>();
  registry.Register<PausePanel>();
  registry.Register<SettingPanel>();
  registry.Register<SelectImage>();
  registry.Register<RoundClear>();
  registry.Register<ShakeUI>();
  registry.Register<WorldCanvasController>();
  RegisterSkinComponents(registry);
  RegisterTutorialComponents(registry);
  RegisterFlowListeners();
}
