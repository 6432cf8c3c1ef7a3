#pragma once
// The push-notification and attribution SDK: the app signs the device's user in by an id, sets user attributes,
// tracks events with a data map, and hears of referrals (deferred deep links) that brought the install.
// `PushSdk` is what the app codes against; `LocalPushSdk` is the stand-in that keeps everything on the machine.
//
// Threading: main thread only. Referrals are never delivered from inside a call; they arrive from Pump(), which
// the frame loop calls once per frame.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/callback_queue.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/listener_list.h"
#include "platform/sdk/sdk_types.h"

namespace platform::sdk {

// A referral the attribution side found for this install; `data` holds whatever else the campaign carried.
struct Referral {
  std::string referralId;
  TextPairs data;
};

class PushSdk {
 public:
  using ReferralListener = std::function<void(const Referral& referral)>;

  virtual ~PushSdk() = default;

  // Signs the user in under `userId` (replacing any earlier user). An empty id signs nobody in and leaves the
  // current user as it is.
  virtual void Login(std::string_view userId) = 0;
  // Signs the current user out (nothing when nobody is signed in).
  virtual void Logout() = 0;
  // Sets attributes of the current user; a key set before takes the new value.
  virtual void SetUserAttributes(const TextPairs& attributes) = 0;
  // Tracks `eventName` with `data` (may be empty).
  virtual void Track(std::string_view eventName, const TextPairs& data) = 0;
  // The listener is called from Pump() for each referral the SDK reports. An empty callback is ignored (gives 0).
  virtual ListenerId AddReferralListener(ReferralListener listener) = 0;
  // False when `id` names no registered listener.
  virtual bool RemoveListener(ListenerId id) = 0;

  // Delivers what is due. Called once per frame by the frame loop.
  virtual void Pump() = 0;
};

// The stand-in. Every call is recorded under sdk "push" (platform/sdk/event_log.h), operation = method name:
//   Login {"userId","accepted"}   Logout {}   SetUserAttributes {"attributes":{...}}
//   Track {"event","data":{...}}   AddReferralListener {"id"}   RemoveListener {"id","removed"}
// and, when delivered, OnReferral {"referralId","data":{...}}.
// A raised referral reaches the listeners registered at the next Pump(). Destroying the stand-in drops
// referrals not yet delivered.
class LocalPushSdk final : public PushSdk {
 public:
  // `eventLogFile` empty: records in memory only.
  explicit LocalPushSdk(std::filesystem::path eventLogFile = {});

  void Login(std::string_view userId) override;
  void Logout() override;
  void SetUserAttributes(const TextPairs& attributes) override;
  void Track(std::string_view eventName, const TextPairs& data) override;
  ListenerId AddReferralListener(ReferralListener listener) override;
  bool RemoveListener(ListenerId id) override;
  void Pump() override;

  // Test and demo control: the SDK reports `referral` at the next Pump().
  void RaiseReferral(Referral referral);

  // The signed-in user's id (empty: nobody) and attributes (in the order first set; cleared by Logout and by a
  // Login under another id).
  const std::string& UserId() const { return userId_; }
  const TextPairs& UserAttributes() const { return attributes_; }

  const EventLog& Log() const { return log_; }
  EventLog& Log() { return log_; }
  std::size_t Pending() const { return queue_.Pending(); }

 private:
  EventLog log_;
  std::string userId_;
  TextPairs attributes_;
  ListenerList<Referral> referralListeners_;
  ListenerId lastListenerId_ = 0;
  // Last member: destroyed first, so nothing queued can run against the members above.
  CallbackQueue queue_;
};

}  // namespace platform::sdk
