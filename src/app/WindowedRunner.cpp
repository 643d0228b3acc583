#include "app/WindowedRunner.h"

#include "app/Screenshot.h"
#include "bot/ControlTapper.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "ui/AgentSkinPanel.h"
#include "ui/MenuUiController.h"
#include "ui/PausePanel.h"
#include "ui/SettingPanel.h"

namespace sa::app {

using render::WindowEvent;
using render::WindowEventType;

WindowedRunner::WindowedRunner(Engine& engine, render::Window& window, render::Renderer& renderer,
                               WindowedRunnerDef def)
    : engine(engine), window(window), renderer(renderer), def(std::move(def)) {
  ApplyScreenSize();
  onPause = [this] { (void)PressPauseControl(this->engine); };
}

bool WindowedRunner::PressPauseControl(Engine& running) {
  // Esc backs out of the panel in front before it opens another: a person reaches for it to
  // close what they opened.
  if (SettingPanel* settings = SettingPanel::Instance(); settings && settings->isOn) {
    settings->ClosePanel();
    return true;
  }
  if (AgentSkinPanel* agents = AgentSkinPanel::Instance(); agents && agents->IsOpen()) {
    agents->ClosePanel();
    return true;
  }
  if (PausePanel* pause = PausePanel::Instance(); pause && pause->isOpen) {
    pause->ClosePanel();
    return true;
  }
  MenuUiController* menu = MenuUiController::Instance();
  const Image* corner = menu ? menu->settingAndPause.Get() : nullptr;
  // Only when a tap could press it: while a card or a panel covers the control, the key does
  // what a tap there would do, which is nothing.
  if (!corner || !bot::ControlTapper::TapPoint(running.Ui(), corner->GetGameObject())) return false;
  menu->OnSetting();
  return true;
}

void WindowedRunner::ApplyScreenSize() {
  engine.SetScreenSize({static_cast<float>(window.Width()), static_cast<float>(window.Height())});
  // Pointers arrive in logical pixels, so the interface is laid out on the logical screen
  // whatever the window's size; the renderer letterboxes it into the window.
  engine.Ui().SetScreenSize({render::ScreenMapping::LogicalWidth, render::ScreenMapping::LogicalHeight});
}

std::uint64_t WindowedRunner::Run(std::uint64_t frames) {
  // Nothing clears the quit flag, so calling this again after a quit returns 0 without running a
  // frame.
  std::uint64_t ran = 0;
  while (!quitRequested && (frames == 0 || ran < frames)) {
    RunFrame();
    ++ran;
  }
  return ran;
}

double WindowedRunner::NextDelta() {
  if (def.fixedDelta > 0) return def.fixedDelta;
  const auto now = std::chrono::steady_clock::now();
  const bool first = lastFrame == std::chrono::steady_clock::time_point{};
  const double delta =
      first ? 1.0 / engine.TargetFrameRate() : std::chrono::duration<double>(now - lastFrame).count();
  lastFrame = now;
  return delta;
}

void WindowedRunner::PollAndTick() {
  WindowEvent event;
  while (window.PollEvent(event)) HandleEvent(event);
  // The event queue is emptied first, so this tick already sees the input that arrived since the
  // last one.
  engine.Tick(NextDelta());
}

void WindowedRunner::RunFrame() {
  PollAndTick();
  // The frame is still in the back buffer here: read it before presenting swaps it away.
  SaveRequestedScreenshot();
  window.Present();
}

Result<void> WindowedRunner::RunFrameAndCapture(const std::string& path) {
  PollAndTick();
  // A failed save still presents the frame and leaves `lastScreenshot` at the earlier file. A
  // pending F12 request is not used up here; it waits for the next `RunFrame`.
  Result<void> saved = SaveScreenshot(renderer, path);
  if (saved) lastScreenshot = path;
  window.Present();
  return saved;
}

void WindowedRunner::HandleEvent(const WindowEvent& event) {
  Input& input = engine.GetInput();
  switch (event.type) {
    case WindowEventType::Quit:
      quitRequested = true;
      break;
    case WindowEventType::Resized:
      ApplyScreenSize();
      break;
    case WindowEventType::KeyDown:
      switch (event.key) {
        case render::Key::Escape:
          pauseRequested = true;
          if (onPause) onPause();
          break;
        case render::Key::F11:
          window.ToggleFullscreen();
          ApplyScreenSize();
          break;
        case render::Key::F12:
          RequestScreenshot();
          break;
      }
      break;
    case WindowEventType::PointerDown:
    case WindowEventType::PointerUp:
      // Only the left button is a finger; the others have no meaning in the game.
      if (event.button == render::MouseButton::Left) {
        input.QueueMouseButton(
            event.type == WindowEventType::PointerDown ? ButtonAction::Down : ButtonAction::Up,
            event.position);
      }
      break;
    case WindowEventType::PointerMove:
      input.QueueMouseMove(event.position);
      break;
    case WindowEventType::FingerDown:
      input.QueueTouch(event.fingerId, TouchPhase::Down, event.position);
      break;
    case WindowEventType::FingerMove:
      input.QueueTouch(event.fingerId, TouchPhase::Move, event.position);
      break;
    case WindowEventType::FingerUp:
      input.QueueTouch(event.fingerId, TouchPhase::Up, event.position);
      break;
    case WindowEventType::FocusLost:
      focused = false;
      SetActive(false);
      break;
    case WindowEventType::FocusGained:
      focused = true;
      // Focus and minimising are tracked apart because either one alone makes the window inactive.
      // After Minimized, FocusLost and Restored it is still inactive, and only FocusGained makes
      // it active again.
      SetActive(!minimized);
      break;
    case WindowEventType::Minimized:
      minimized = true;
      SetActive(false);
      break;
    case WindowEventType::Restored:
      minimized = false;
      SetActive(focused);
      break;
  }
}

void WindowedRunner::SetActive(bool value) {
  if (!value) {
    // A button released outside the window never reaches us; lift every finger so none sticks.
    engine.GetInput().QueueReleaseAll();
  }
  // Minimising a window that has already lost focus lifts the fingers again but does not call the
  // handler twice.
  if (value == active) return;
  active = value;
  if (onActivity) onActivity(active);
}

bool WindowedRunner::TakePauseRequest() {
  const bool requested = pauseRequested;
  pauseRequested = false;
  return requested;
}

void WindowedRunner::SaveRequestedScreenshot() {
  if (!screenshotRequested) return;
  screenshotRequested = false;
  if (def.screenshotFolder.empty()) return;
  const std::string path = NewScreenshotPath(def.screenshotFolder, std::time(nullptr));
  if (auto saved = SaveScreenshot(renderer, path); !saved) {
    log::Warning(saved.GetError().message);
    return;
  }
  lastScreenshot = path;
  log::Info("app: screenshot saved to " + path);
}

}  // namespace sa::app
