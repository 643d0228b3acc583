#pragma once
#include "aiming/OutLineChanger.h"

/// Base of everything that can be shot and counts toward the stage's clear.
class Enemy : public OutLineChanger {
 public:
  bool isDie = false;  ///< no life left

  /// Arms the target: it starts its behaviour (walking, firing, riding).
  virtual void Setting() {}
};
