#pragma once
// The mobile-ads SDK, as far as the app uses it: initialisation and full-screen interstitial ads. `AdsSdk` and
// `Interstitial` are what the app codes against; `LocalAdsSdk` is the stand-in that shows nothing and keeps
// everything on the machine.
//
// Threading: main thread only. No handler or completion is called from inside the call that caused it; all of
// them (an interstitial's too) arrive from AdsSdk::Pump(), which the frame loop calls once per frame.
//
// An interstitial goes: idle -> loading (Load) -> loaded or failed (event) -> showing (Show; opening event) ->
// closed (closed event); Load may start again from failed or closed. Destroy (or destroying the object) ends it:
// events not yet delivered are dropped and later calls do nothing.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/event_log.h"
#include "platform/sdk/sdk_types.h"

namespace platform::sdk {

enum class AdGender { kUnknown, kMale, kFemale };

// What an ad load asks for.
struct AdRequest {
  // Tag the request for child-directed treatment.
  bool tagForChildDirectedTreatment = false;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::kUnknown;
  // Must be a valid calendar date when given.
  std::optional<std::chrono::year_month_day> birthday;
  // Extra network parameters, passed on as given.
  TextPairs extras;
};

// Codes of AdError (an SDK may report others).
namespace ad_error_codes {
inline constexpr int kInternal = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetwork = 2;
inline constexpr int kNoFill = 3;
}  // namespace ad_error_codes

struct AdError {
  int code = ad_error_codes::kInternal;
  std::string message;
};

// The interstitial's events; any may be empty. A handler may call into the interstitial, and may destroy it.
struct InterstitialHandlers {
  std::function<void()> onLoaded;
  std::function<void(const AdError& error)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  // The user followed the ad out of the app.
  std::function<void()> onLeavingApplication;
};

class Interstitial {
 public:
  // Drops the events not yet delivered.
  virtual ~Interstitial() = default;

  // Replaces the handlers; events delivered from now on use the new ones.
  virtual void SetHandlers(InterstitialHandlers handlers) = 0;
  // Starts loading an ad; its outcome comes as the loaded or the failed-to-load event. A load started while an
  // earlier one is under way replaces it (only the newest outcome is delivered). While an ad is showing, the
  // load fails (failed-to-load, kInternal) and the showing ad goes on.
  virtual void Load(const AdRequest& request) = 0;
  // An ad is loaded and not shown yet.
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad and gives true (opening, then closed, follow as events). Without a loaded ad: false, and
  // nothing happens.
  virtual bool Show() = 0;
  // Ends the interstitial (see above).
  virtual void Destroy() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // Starts the SDK; `done` (may be empty) is called from a later Pump().
  virtual void Initialize(std::function<void()> done) = 0;
  // A new interstitial for the ad unit `adUnitId`; loads with an empty id fail (kInvalidRequest).
  virtual std::unique_ptr<Interstitial> CreateInterstitial(std::string_view adUnitId) = 0;

  // Delivers what is due, for the SDK and all its interstitials. Called once per frame by the frame loop.
  virtual void Pump() = 0;
};

// The stand-in. Every call is recorded under sdk "ads" (platform/sdk/event_log.h), operation = method name;
// interstitial records start with "interstitial" (its number, 1 for the first created) and "adUnitId":
//   Initialize {}   CreateInterstitial {..}   SetHandlers {..}   IsLoaded {.., "loaded"}   Show {.., "shown"}
//   Load {.., "request":{"childDirected","keywords":[..],"gender":"Male"|"Female"|"Unknown",
//                        "birthday":"YYYY-MM-DD"|null,"extras":{..}}}
//   Destroy {..}
// and, when delivered: OnInitialized {}, OnAdLoaded {..}, OnAdFailedToLoad {.., "code","message"},
// OnAdOpening {..}, OnAdLeavingApplication {..}, OnAdClosed {..}.
// Timing: Initialize completes at the next Pump(). A load succeeds at once: loaded (or failed-to-load) at the
// next Pump(). Show raises opening at the next Pump() and closed at the Pump() after it; after a ClickNextShow()
// the show raises opening, then leaving-application, then closed, one per Pump(). A load with an empty ad-unit
// id or an invalid birthday fails with kInvalidRequest. Destroying the stand-in drops everything not delivered;
// interstitials it made stay safe to call (and deliver nothing more).
class LocalAdsSdk final : public AdsSdk {
 public:
  // `eventLogFile` empty: records in memory only.
  explicit LocalAdsSdk(std::filesystem::path eventLogFile = {});
  LocalAdsSdk(const LocalAdsSdk&) = delete;
  LocalAdsSdk& operator=(const LocalAdsSdk&) = delete;
  ~LocalAdsSdk() override;

  void Initialize(std::function<void()> done) override;
  std::unique_ptr<Interstitial> CreateInterstitial(std::string_view adUnitId) override;
  void Pump() override;

  // Test and demo controls. The next valid load (of any interstitial of this SDK) fails with `error`.
  void FailNextLoad(AdError error = {ad_error_codes::kNoFill, "No fill"});
  // The user will follow the next shown ad out of the app (leaving-application between opening and closed).
  void ClickNextShow();

  const EventLog& Log() const;
  EventLog& Log();
  std::size_t Pending() const;

  // Internal: the state the stand-in shares with its interstitials (defined in ads.cpp).
  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

// "Male", "Female", "Unknown".
std::string_view AdGenderName(AdGender gender);

}  // namespace platform::sdk
