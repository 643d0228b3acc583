#pragma once
#include "platform/base/Math.h"

/// The game's colours: a soft daylight look that stays readable on a small screen.
namespace art::palette {

using sa::Color;

/// Set dressing.
inline constexpr Color Ground{0.72f, 0.76f, 0.66f};
inline constexpr Color Road{0.40f, 0.42f, 0.46f};
inline constexpr Color Wall{0.93f, 0.90f, 0.84f};
inline constexpr Color WallAccent{0.58f, 0.64f, 0.74f};
inline constexpr Color Roof{0.80f, 0.45f, 0.36f};
inline constexpr Color Foliage{0.42f, 0.66f, 0.38f};
inline constexpr Color Wood{0.62f, 0.45f, 0.30f};
inline constexpr Color Glass{0.65f, 0.84f, 0.95f, 0.45f};

/// Characters.
inline constexpr Color Agent{0.16f, 0.20f, 0.27f};
inline constexpr Color Target{0.86f, 0.24f, 0.22f};
inline constexpr Color Bystander{0.96f, 0.76f, 0.32f};
inline constexpr Color Skin{0.96f, 0.80f, 0.66f};
/// Highlight drawn around the target being aimed at.
inline constexpr Color AimOutline{1.00f, 0.86f, 0.12f};
/// The drawn bullet path.
inline constexpr Color BulletPath{1.00f, 1.00f, 1.00f, 0.95f};

/// Interface.
inline constexpr Color UiPanel{0.10f, 0.12f, 0.16f, 0.82f};
inline constexpr Color UiText{1.00f, 1.00f, 1.00f};
inline constexpr Color UiTextDim{0.72f, 0.75f, 0.80f};
inline constexpr Color UiAccent{1.00f, 0.78f, 0.20f};
inline constexpr Color UiButton{0.22f, 0.74f, 0.46f};
inline constexpr Color UiDanger{0.90f, 0.28f, 0.25f};

}  // namespace art::palette
