#pragma once
#include <cstdint>

namespace sa {
class GameObject;
}

/// The screens of the interface, as a player tells them apart.
enum class UiScreen : std::uint8_t {
  Play,          ///< the stage with nothing in front of it (aiming, a scripted move, a stage's end)
  Title,         ///< the title, waiting in `MenuWait` for its start control
  Prompt,        ///< the stage set up and its prompt showing, waiting for the touch that starts it
  TutorialCard,  ///< a tutorial card holding time until a tap on the interface closes it
  Agents,        ///< the agent panel
  Settings,      ///< the settings panel
  Pause,         ///< the pause panel
  Failed,        ///< the failure panel (state `Ui`)
  Cleared,       ///< the cleared panel
  NewAgent,      ///< the new-agent panel, opened over the cleared panel
};

/// The one answer to "which screen is up, and what does a player press to go on", for
/// everything that watches or drives the interface from outside (the autoplayer, screen
/// captures, the title watch, tests). The panel in front wins: the new-agent panel, then the
/// cleared panel, the failure panel, pause, settings, the agent panel, a tutorial card, then the
/// title, the prompt and play. Objects are valid for the frame the answer was asked in.
struct ShownScreen {
  UiScreen screen = UiScreen::Play;  ///< the screen in front
  /// The control a player presses to move on from it, while that control shows: the title's
  /// start, the failure panel's retry, the cleared panel's next, the new-agent panel's free,
  /// continue or decline control (the first that shows), the pause panel's resume, the close
  /// control of the settings and agent panels, and on a tutorial card the fade that takes the
  /// closing tap once the card has finished opening. Null when the screen has none (play, the
  /// prompt: a touch on the field) or shows it not yet. Something may still lie over it; a
  /// press goes where the interface's ray cast says.
  const sa::GameObject* advance = nullptr;
  /// What `advance` is, for messages ("cleared panel's next control"); empty without one.
  const char* advanceName = "";
  /// The corner button while it shows (settings before a stage starts, pause during play).
  const sa::GameObject* corner = nullptr;
  /// True when a press on the corner button pauses, false when it opens the settings.
  bool cornerPauses = false;
  /// The menu's agents control while it shows.
  const sa::GameObject* agents = nullptr;

  /// What the interface shows now.
  static ShownScreen Now();
};
