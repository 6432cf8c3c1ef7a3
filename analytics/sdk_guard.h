#pragma once
// The guard every outside SDK call of the analytics, push and ads wrappers sits in: whatever the call throws is
// caught and dropped, the caller goes on, and nothing retries. The drop goes to the app's silent log hook only
// (app/log_facade.h), with the operation's name and never the SDK's message, which might quote what it was given.

#include <string_view>

#include "app/log_facade.h"

namespace analytics {

// Runs `call()`; true when it returned, false when it threw (the exception is dropped).
template <class Call>
bool GuardSdkCall(std::string_view operation, Call&& call) noexcept {
  try {
    call();
    return true;
  } catch (...) {
    LOG::Log("SDK call failed and was dropped: ", operation);
    return false;
  }
}

}  // namespace analytics
