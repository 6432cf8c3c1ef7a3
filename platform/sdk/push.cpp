/*
 * Keeps the signed-in user and attributes in memory and logs the app's calls other than Pump.
 * Referrals go through the queue: RaiseReferral posts a closure, and Pump runs it to log the
 * referral and notify the listeners.
 */
#include "platform/sdk/push.h"

#include <utility>

namespace platform::sdk {

namespace {
constexpr const char* kPush = "push";
}  // namespace

LocalPushSdk::LocalPushSdk(std::filesystem::path eventLogFile) : log_(std::move(eventLogFile)) {}

void LocalPushSdk::Login(std::string_view userId) {
  bool accepted = !userId.empty();
  // With "a" signed in, Login("a") keeps the attributes, Login("b") clears them, and Login("")
  // changes nothing but is still logged as not accepted.
  if (accepted && userId != userId_) {
    userId_ = userId;
    attributes_.clear();
  }
  log_.Append(kPush, "Login", {{"userId", userId}, {"accepted", accepted}});
}

void LocalPushSdk::Logout() {
  userId_.clear();
  attributes_.clear();
  log_.Append(kPush, "Logout");
}

void LocalPushSdk::SetUserAttributes(const TextPairs& attributes) {
  for (const auto& [key, value] : attributes) {
    // The linear search keeps first-set order: a=1, b=2 followed by a=3 gives a=3, b=2.
    auto it = attributes_.begin();
    while (it != attributes_.end() && it->first != key) ++it;
    if (it == attributes_.end()) {
      attributes_.emplace_back(key, value);
    } else {
      it->second = value;
    }
  }
  log_.Append(kPush, "SetUserAttributes", {{"attributes", PairsToJson(attributes)}});
}

void LocalPushSdk::Track(std::string_view eventName, const TextPairs& data) {
  log_.Append(kPush, "Track", {{"event", eventName}, {"data", PairsToJson(data)}});
}

ListenerId LocalPushSdk::AddReferralListener(ReferralListener listener) {
  // Ids count up from 1 and are not reused after removal; an empty listener uses none up.
  ListenerId id = listener ? ++lastListenerId_ : 0;
  if (id != 0) referralListeners_.Add(id, std::move(listener));
  log_.Append(kPush, "AddReferralListener", {{"id", id}});
  return id;
}

bool LocalPushSdk::RemoveListener(ListenerId id) {
  bool removed = referralListeners_.Remove(id);
  log_.Append(kPush, "RemoveListener", {{"id", id}, {"removed", removed}});
  return removed;
}

void LocalPushSdk::RaiseReferral(Referral referral) {
  queue_.Post([this, referral = std::move(referral)] {
    // Logged before Notify, since a listener that destroys this object leaves no log_ to write to.
    log_.Append(kPush, "OnReferral", {{"referralId", referral.referralId}, {"data", PairsToJson(referral.data)}});
    referralListeners_.Notify(referral);
  });
}

void LocalPushSdk::Pump() { queue_.Pump(); }

}  // namespace platform::sdk
