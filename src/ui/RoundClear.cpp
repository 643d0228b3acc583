/*
 * Sets the marker's image to the boss or ordinary face by stage kind.
 */
#include "ui/RoundClear.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void RoundClear::Round(bool isBoss) {
  sa::Image* image = my ? my.Get() : GetGameObject().GetComponent<sa::Image>();
  if (!image) return;
  const std::string& face = isBoss ? bossRound : defualtRound;
  if (!image->SetSpriteText(face)) {
    sa::log::Error("ui: " + GetGameObject().Path() + ": RoundClear: \"" + face + "\" names no sprite");
  }
  // An ordinary round keeps whatever scale the object already has.
  if (isBoss) GetTransform().SetLocalScale({1, 1, 1});
}
