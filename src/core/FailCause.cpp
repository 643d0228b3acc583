/*
 * Turns the cause of a lost stage into wording for the panel and the log. ShotBy and Hit copy the
 * name and path out of a scene object, and Headline, Detail and LogText later choose their text by
 * kind alone. In all three, Unknown breaks out of the switch to the general sentence after it.
 */
#include "core/FailCause.h"

#include <cctype>

#include "platform/scene/GameObject.h"

namespace {

// Walks from the object itself up to the root, so a hit on a child "Body" of "Hostage2" counts as
// a hostage. The prefix is case-sensitive.
bool NamedHostage(const sa::GameObject& person) {
  for (const sa::GameObject* object = &person; object; object = object->Parent()) {
    if (object->Name().starts_with("Hostage")) return true;
  }
  return false;
}

}  // namespace

FailCause FailCause::ShotBy(const sa::GameObject* shooter) {
  FailCause cause{.kind = FailKind::AgentShot};
  // With no shooter, who and path stay empty; Detail then says "A gunman" and LogText leaves the
  // name out.
  if (shooter) {
    cause.who = shooter->Name();
    cause.path = shooter->Path();
  }
  return cause;
}

FailCause FailCause::Hit(const sa::GameObject& person) {
  return {.kind = NamedHostage(person) ? FailKind::HostageHit : FailKind::BystanderHit,
          .who = person.Name(),
          .path = person.Path()};
}

std::string FailCause::DisplayName() const {
  std::string shown;
  shown.reserve(who.size() + 2);
  for (std::size_t i = 0; i < who.size(); ++i) {
    const auto c = static_cast<unsigned char>(who[i]);
    // Only the first digit after a letter gets a space: "Target12" becomes "Target 12". In
    // "Target_2" the underscore itself turns into the space, so none is added. The casts matter
    // because isdigit and isalpha are undefined for negative char values.
    const bool digitAfterLetter =
        std::isdigit(c) && i > 0 && std::isalpha(static_cast<unsigned char>(who[i - 1]));
    if (digitAfterLetter) shown += ' ';
    shown += who[i] == '_' ? ' ' : who[i];
  }
  return shown;
}

std::string FailCause::Headline() const {
  switch (kind) {
    case FailKind::AgentShot:
      return "YOU WERE SHOT";
    case FailKind::HostageHit:
      return "HOSTAGE DOWN";
    case FailKind::BystanderHit:
      return "BYSTANDER DOWN";
    case FailKind::Unknown:
      break;
  }
  return "MISSION FAILED";
}

std::string FailCause::Detail() const {
  switch (kind) {
    case FailKind::AgentShot:
      return (who.empty() ? std::string("A gunman") : DisplayName()) + " got the first shot.";
    case FailKind::HostageHit:
      return "Your bullet hit the hostage.";
    case FailKind::BystanderHit:
      return "Your bullet hit a bystander.";
    case FailKind::Unknown:
      break;
  }
  return "Try the stage again.";
}

std::string FailCause::LogText() const {
  const std::string where = path.empty() ? std::string{} : " (" + path + ")";
  switch (kind) {
    case FailKind::AgentShot:
      return who.empty() ? "the agent was shot" : "the agent was shot by " + who + where;
    case FailKind::HostageHit:
      return "the agent's bullet hit the hostage " + who + where;
    case FailKind::BystanderHit:
      return "the agent's bullet hit the bystander " + who + where;
    case FailKind::Unknown:
      break;
  }
  return "no cause recorded";
}
