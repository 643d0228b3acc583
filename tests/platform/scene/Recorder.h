#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace sa::test {

/// Appends "<label>.<Handler>" to a shared journal for every handler call; optional hooks let a
/// test act from inside a handler.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal(journal), label(std::move(label)) {}

  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* handler, const std::function<void()>& hook) {
    journal.push_back(label + "." + handler);
    if (hook) hook();
  }
  std::vector<std::string>& journal;
  std::string label;
};

}  // namespace sa::test
