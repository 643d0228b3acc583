#pragma once
#include "platform/scene/Component.h"

/// Local notifications. Keeps a plain static instance that callers test for absence.
class PushManager : public sa::Component {
 public:
  static inline PushManager* instance = nullptr;  ///< the live manager, or nullptr

  /// Schedules the reminder notification.
  virtual void RequestAutho() {}
};
