#pragma once
// Private to the art module: one function per synthesised clip, grouped by source file.
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipBuilder.h"

namespace art::recipes {

// The recipes are written in the clip builder's vocabulary.
using sa::AudioClip;
using sa::ClipBuilder;
using sa::ClipLoop;
using sa::Envelope;
using sa::FilterMode;
using sa::Waveform;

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

/// Blasts (BlastClips.cpp).
AudioClip Explosion();

/// Interface sounds and stings (InterfaceClips.cpp).
AudioClip Button();
AudioClip Victory();
AudioClip GaugeUp();
AudioClip ItemBuy();
AudioClip NewAgent();
AudioClip NewAgentPanel();

/// Seamless loops (LoopClips.cpp).
AudioClip CarEngine();
AudioClip Music();

}  // namespace art::recipes
