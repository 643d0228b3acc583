#pragma once
#include <cstdint>

/// The game state every subsystem consults (see GameController).
enum class PlayerState : std::int32_t {
  Game = 0,
  Ui = 1,
  Move = 2,
  End = 3,
  Fire = 4,
  MenuWait = 5,
  Menu = 6,
  Setting = 7,
  Skin = 8,
  Boss = 9,
};

/// Raised to `NextStage` while the stage-cleared panel is open.
enum class UiType : std::int32_t { Default = 0, NextStage = 1 };

/// The HUD corner button's mode (Puase, Setting) and the kind of a settings toggle.
enum class SettingType : std::int32_t { Puase = 0, Setting = 1, HapTic = 2, Sound = 3, Music = 4 };

/// The panel asked of the HUD.
enum class PanelType : std::int32_t { Failed = 0 };

/// The player's vehicle body.
enum class CarType : std::int32_t { Default = 0, Bus = 1 };

/// How a vehicle drives in and out.
enum class InType : std::int32_t { Right = 0, Left = 1, Direct = 2, Back = 3 };

/// The movement kind of moving bystanders and vehicles.
enum class RunType : std::int32_t { Direct = 0, YOYO = 1, Path = 2, Path2 = 3 };

/// The player agent's own state.
enum class STATE : std::int32_t { IDLE = 0, FIRE = 1 };

/// Vibration patterns of the haptics interface; the game always passes `Success`.
enum class HapticPattern : std::int32_t {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  None,
};
