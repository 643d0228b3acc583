#pragma once
// Private to the audio module: one function per synthesised clip, grouped by source file.
#include "platform/audio/AudioClip.h"

namespace sa::recipes {

/// Shots and throws (WeaponClips.cpp).
AudioClip Pistol();
AudioClip Revolver();
AudioClip Silenced();
AudioClip SilverBullet();
AudioClip ShotGun();
AudioClip Wind();

/// Impacts and steps (ImpactClips.cpp).
AudioClip Hit();
AudioClip GlassBreak();
AudioClip Drop();
AudioClip Break();
AudioClip Walk();

/// Interface sounds and stings (InterfaceClips.cpp).
AudioClip Button();
AudioClip Victory();
AudioClip GaugeUp();
AudioClip ItemBuy();
AudioClip NewAgent();
AudioClip NewAgentPanel();

/// Seamless loops (LoopClips.cpp, MusicClip.cpp).
AudioClip CarEngine();
AudioClip Music();

}  // namespace sa::recipes
