#include "art/SynthesizedClips.h"

#include "art/ClipRecipes.h"
#include "platform/audio/ClipLibrary.h"

namespace art {

void RegisterSynthesizedClips(sa::ClipLibrary& library) {
  using ClipRecipe = sa::AudioClip (*)();
  // The names are the game's own, spelling included: its scripts ask for exactly these.
  static constexpr ClipRecipe recipes[] = {
      recipes::Pistol,  recipes::Revolver,  recipes::Silenced,      recipes::SilverBullet, recipes::ShotGun,
      recipes::Wind,    recipes::Hit,       recipes::GlassBreak,    recipes::Drop,         recipes::Break,
      recipes::Walk,    recipes::Explosion, recipes::Button,        recipes::Victory,      recipes::GaugeUp,
      recipes::ItemBuy, recipes::NewAgent,  recipes::NewAgentPanel, recipes::CarEngine,    recipes::Music,
  };
  for (ClipRecipe recipe : recipes) library.Register(recipe());
}

}  // namespace art
