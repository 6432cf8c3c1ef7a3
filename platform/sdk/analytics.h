#pragma once
// The app-analytics and messaging SDK: events with text parameters, a user id and user properties, and a
// messaging side that hands out the device's push token and received messages. `AnalyticsSdk` is what the app
// codes against; `LocalAnalyticsSdk` is the stand-in that keeps everything on the machine.
//
// Threading: main thread only. Completions and events are never delivered from inside the call that asked for
// them; they arrive from Pump(), which the frame loop calls once per frame.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/callback_queue.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/listener_list.h"
#include "platform/sdk/sdk_types.h"

namespace platform::sdk {

// Outcome of the SDK's dependency check. Only kAvailable means the SDK is usable.
enum class DependencyStatus {
  kAvailable,
  kUnavailableDisabled,
  kUnavailableMissing,
  kUnavailableUpdating,
  kUnavailableOther,
};
// "Available", "UnavailableDisabled", "UnavailableMissing", "UnavailableUpdating", "UnavailableOther".
std::string_view DependencyStatusName(DependencyStatus status);

// Names the analytics service defines itself.
namespace analytics_names {
inline constexpr std::string_view kEventLogin = "login";
inline constexpr std::string_view kEventSignUp = "sign_up";
inline constexpr std::string_view kEventAppOpen = "app_open";
inline constexpr std::string_view kUserPropertySignUpMethod = "sign_up_method";
}  // namespace analytics_names

// A message received by the messaging side; every part may be empty.
struct PushMessage {
  std::string from;
  std::string link;
  std::string notificationTitle;
  std::string notificationBody;
  TextPairs data;
};

class AnalyticsSdk {
 public:
  using TokenListener = std::function<void(const std::string& token)>;
  using MessageListener = std::function<void(const PushMessage& message)>;

  virtual ~AnalyticsSdk() = default;

  // Analytics. Each takes effect at once and delivers nothing. Names and values are passed on as given.
  virtual void LogEvent(std::string_view name, const TextPairs& parameters) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;

  // Starts the check that the SDK can run on this device; `done` gets the outcome from a later Pump().
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;

  // Messaging. A token listener is called each time the SDK reports the device's push token (possibly more than
  // once, possibly the same token again); a message listener for each received message. Both from Pump().
  // Add* ignore an empty callback and give 0.
  virtual ListenerId AddTokenListener(TokenListener listener) = 0;
  virtual ListenerId AddMessageListener(MessageListener listener) = 0;
  // False when `id` names no registered listener.
  virtual bool RemoveListener(ListenerId id) = 0;
  // Asks the user for permission to show notifications; `done` gets the answer from a later Pump().
  virtual void RequestNotificationPermission(std::function<void(bool granted)> done) = 0;

  // Delivers what is due. Called once per frame by the frame loop.
  virtual void Pump() = 0;
};

// The stand-in. Every call is recorded (platform/sdk/event_log.h): analytics calls under sdk "analytics",
// messaging calls and events under "messaging"; the operation is the method's name, parameters as fields:
//   LogEvent {"name", "params":{...}}    SetUserId {"userId"}    SetUserProperty {"name","value"}
//   SetAnalyticsCollectionEnabled {"enabled"}    SetSessionTimeout {"seconds"}    CheckDependencies {}
//   AddTokenListener / AddMessageListener {"id"}    RemoveListener {"id","removed"}
//   RequestNotificationPermission {}
// and, when delivered: OnDependencyCheck {"status"}, OnNotificationPermission {"granted"},
//   OnTokenReceived {"token":"<redacted>","length"}   (the token itself is never recorded)
//   OnMessageReceived {"from","link","title","body","data":{...}}
// Timing: CheckDependencies and RequestNotificationPermission complete at the next Pump(); a raised token or
// message reaches the listeners registered at that next Pump(). Everything is delivered in the order asked.
// Destroying the stand-in drops whatever is not delivered yet.
class LocalAnalyticsSdk final : public AnalyticsSdk {
 public:
  // `eventLogFile` empty: records in memory only.
  explicit LocalAnalyticsSdk(std::filesystem::path eventLogFile = {});

  void LogEvent(std::string_view name, const TextPairs& parameters) override;
  void SetUserId(std::string_view userId) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetSessionTimeout(std::chrono::seconds timeout) override;
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  ListenerId AddTokenListener(TokenListener listener) override;
  ListenerId AddMessageListener(MessageListener listener) override;
  bool RemoveListener(ListenerId id) override;
  void RequestNotificationPermission(std::function<void(bool granted)> done) override;
  void Pump() override;

  // Test and demo controls. The outcome given to later dependency checks (default kAvailable) and permission
  // requests (default granted); taken when the check or request is made.
  void SetDependencyOutcome(DependencyStatus status) { dependencyOutcome_ = status; }
  void SetPermissionOutcome(bool granted) { permissionOutcome_ = granted; }
  // The SDK reports `token` / `message` at the next Pump().
  void RaiseToken(std::string token);
  void RaiseMessage(PushMessage message);

  const EventLog& Log() const { return log_; }
  EventLog& Log() { return log_; }
  // Things queued and not yet delivered.
  std::size_t Pending() const { return queue_.Pending(); }

 private:
  EventLog log_;
  DependencyStatus dependencyOutcome_ = DependencyStatus::kAvailable;
  bool permissionOutcome_ = true;
  ListenerList<std::string> tokenListeners_;
  ListenerList<PushMessage> messageListeners_;
  ListenerId lastListenerId_ = 0;
  // Last member: destroyed first, so nothing queued can run against the members above.
  CallbackQueue queue_;
};

}  // namespace platform::sdk
