#pragma once
#include "platform/scene/Component.h"

/// Analytics events. Keeps a plain static instance that callers test for absence.
class AnalyticsManager : public sa::Component {
 public:
  static inline AnalyticsManager* instance = nullptr;  ///< the live manager, or nullptr

  /// Reports a try of level `level`.
  virtual void TryStage(int level) { (void)level; }
  /// Reports a clear of level `level` (0: the first run).
  virtual void ClearStage(int level) { (void)level; }
};
