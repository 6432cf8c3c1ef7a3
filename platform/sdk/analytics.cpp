/*
 * Records analytics and messaging calls in an event log and imitates the SDK's answers. Plain
 * analytics calls end with the log entry. Checks, permission requests, tokens and messages also
 * post a closure to one queue, which Pump() runs; it logs the delivery first and then calls the
 * completion or listeners. The closures capture `this`, so they depend on the queue being
 * destroyed before the other members.
 */
#include "platform/sdk/analytics.h"

#include <utility>

namespace platform::sdk {

namespace {
constexpr const char* kAnalytics = "analytics";
constexpr const char* kMessaging = "messaging";
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::kAvailable: return "Available";
    case DependencyStatus::kUnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::kUnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::kUnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::kUnavailableOther: return "UnavailableOther";
  }
  // A value outside the enumerators reads as unavailable, never as usable.
  return "UnavailableOther";
}

LocalAnalyticsSdk::LocalAnalyticsSdk(std::filesystem::path eventLogFile) : log_(std::move(eventLogFile)) {}

void LocalAnalyticsSdk::LogEvent(std::string_view name, const TextPairs& parameters) {
  log_.Append(kAnalytics, "LogEvent", {{"name", name}, {"params", PairsToJson(parameters)}});
}

void LocalAnalyticsSdk::SetUserId(std::string_view userId) {
  log_.Append(kAnalytics, "SetUserId", {{"userId", userId}});
}

void LocalAnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
  log_.Append(kAnalytics, "SetUserProperty", {{"name", name}, {"value", value}});
}

void LocalAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  log_.Append(kAnalytics, "SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void LocalAnalyticsSdk::SetSessionTimeout(std::chrono::seconds timeout) {
  // Logged as a bare number of seconds: a caller passing 30 minutes gets 1800.
  log_.Append(kAnalytics, "SetSessionTimeout", {{"seconds", timeout.count()}});
}

void LocalAnalyticsSdk::CheckDependencies(std::function<void(DependencyStatus)> done) {
  log_.Append(kAnalytics, "CheckDependencies");
  // The outcome is copied now, so a SetDependencyOutcome made before the next Pump() does not
  // alter a check already under way.
  queue_.Post([this, status = dependencyOutcome_, done = std::move(done)] {
    log_.Append(kAnalytics, "OnDependencyCheck", {{"status", DependencyStatusName(status)}});
    if (done) done(status);
  });
}

ListenerId LocalAnalyticsSdk::AddTokenListener(TokenListener listener) {
  // Both kinds of listener draw on one counter, so an id is never in both lists. An empty callback
  // uses up no number: a token listener gets 1, an empty one 0, and the next message listener 2.
  ListenerId id = listener ? ++lastListenerId_ : 0;
  if (id != 0) tokenListeners_.Add(id, std::move(listener));
  log_.Append(kMessaging, "AddTokenListener", {{"id", id}});
  return id;
}

ListenerId LocalAnalyticsSdk::AddMessageListener(MessageListener listener) {
  ListenerId id = listener ? ++lastListenerId_ : 0;
  if (id != 0) messageListeners_.Add(id, std::move(listener));
  log_.Append(kMessaging, "AddMessageListener", {{"id", id}});
  return id;
}

bool LocalAnalyticsSdk::RemoveListener(ListenerId id) {
  // Stopping at the first list that had the id is enough, since ids are unique across the two.
  bool removed = tokenListeners_.Remove(id) || messageListeners_.Remove(id);
  log_.Append(kMessaging, "RemoveListener", {{"id", id}, {"removed", removed}});
  return removed;
}

void LocalAnalyticsSdk::RequestNotificationPermission(std::function<void(bool granted)> done) {
  log_.Append(kMessaging, "RequestNotificationPermission");
  // As with the dependency check, the answer is fixed when asked, not when delivered.
  queue_.Post([this, granted = permissionOutcome_, done = std::move(done)] {
    log_.Append(kMessaging, "OnNotificationPermission", {{"granted", granted}});
    if (done) done(granted);
  });
}

void LocalAnalyticsSdk::RaiseToken(std::string token) {
  queue_.Post([this, token = std::move(token)] {
    // The length in bytes still lets a log reader tell an empty token from a real one.
    log_.Append(kMessaging, "OnTokenReceived", {{"token", "<redacted>"}, {"length", token.size()}});
    tokenListeners_.Notify(token);
  });
}

void LocalAnalyticsSdk::RaiseMessage(PushMessage message) {
  // The closure owns the message, so the references handed to listeners stay valid throughout the
  // delivery.
  queue_.Post([this, message = std::move(message)] {
    log_.Append(kMessaging, "OnMessageReceived",
                {{"from", message.from},
                 {"link", message.link},
                 {"title", message.notificationTitle},
                 {"body", message.notificationBody},
                 {"data", PairsToJson(message.data)}});
    messageListeners_.Notify(message);
  });
}

void LocalAnalyticsSdk::Pump() { queue_.Pump(); }

}  // namespace platform::sdk
