#pragma once

namespace sa {
class ClipLibrary;
}

namespace art {

/// Synthesises every clip the game plays and registers each under the name the game asks for:
/// the effects "Pistol", "Revolver", "Slienced", "SliverBullet", "ShotGun", "Wind", "Hit",
/// "GlassBreak", "Drop", "Break", "Button", "Walk", "Car" (seamless loop), "Victory", "Gauge Up",
/// "ItemBuy", "New Agent", "New Agnet Panel", and the seamless music loop "Music".
/// Deterministic: the same samples on every run.
void RegisterSynthesizedClips(sa::ClipLibrary& library);

}  // namespace art
