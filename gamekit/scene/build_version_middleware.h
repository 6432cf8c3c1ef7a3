#pragma once
// BuildVersionMiddleware: process-wide holder of the store the build targets, filled by BuildVersionController.
// Static state only; main thread.
//
// - isRecive: set once a BuildVersionController has given its store (false at start).
// - storeId: that store's number (1 at start).
// - mono: the behaviour on which GetVersion runs its wait; empty at start, nothing in the app sets it.
// - GetVersion(callback): starts a routine on `mono` that checks isRecive at once and then once per frame; when it
//   is set, calls callback(storeId) and ends. Without a live `mono` (or on an inactive one) nothing starts and
//   the callback is never called (logged as a warning). The routine ends with `mono`'s object.
// - Reset(): puts the three values back to their start values (tests).

#include <functional>

#include "engine/behaviour.h"

class BuildVersionMiddleware {
 public:
  static inline bool isRecive = false;
  static inline int storeId = 1;
  static inline engine::Ref<engine::Behaviour> mono;

  static void GetVersion(std::function<void(int)> callback);
  static void Reset();
};
