#pragma once
#include "platform/ui/Icon.h"

/// The game's vector icons, each designed in the square [-1, 1]² and named as content writes
/// them after "Icon:".
namespace art::icons {

extern const sa::IconShape Play;       ///< "play"
extern const sa::IconShape Pause;      ///< "pause"
extern const sa::IconShape Gear;       ///< "gear"
extern const sa::IconShape SoundOn;    ///< "sound_on"
extern const sa::IconShape SoundOff;   ///< "sound_off"
extern const sa::IconShape MusicNote;  ///< "music_note"
extern const sa::IconShape Vibration;  ///< "vibration"
extern const sa::IconShape Lock;       ///< "lock"
extern const sa::IconShape Coin;       ///< "coin"
extern const sa::IconShape Star;       ///< "star"
extern const sa::IconShape Skull;      ///< "skull"; its eyes and nose are dark, to read as holes
extern const sa::IconShape Arrow;      ///< "arrow"
extern const sa::IconShape Check;      ///< "check"
extern const sa::IconShape Cross;      ///< "cross"
extern const sa::IconShape Home;       ///< "home"
extern const sa::IconShape Retry;      ///< "retry"
extern const sa::IconShape Crosshair;  ///< "crosshair"

}  // namespace art::icons

namespace art {

/// Adds every icon above to `icons`, in the order listed.
void RegisterIcons(sa::IconSet& icons);

}  // namespace art
