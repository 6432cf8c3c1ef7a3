#pragma once
// GoogleAds: the persistent wrapper of the mobile-ads SDK (analytics::SdkServices::ads()). One child-directed
// interstitial at a time; the event dispatcher decides when to request and when to show it
// (EventSender::EventManager::RequestAd / ShoAd, analytics/ad_policy.h).
//
// Awake: the first live GoogleAds becomes Instance() and survives scene loads; a later copy destroys its own
// object (end of frame). Start (the instance only): initialises the ads SDK; the completion does nothing.
//
// The interstitial goes none -> loading -> loaded or failed -> shown (opening) -> closed. An ad that is loading or
// loaded is kept across any number of requests; a failed or shown one is replaced by the next request. Each
// event handler writes its own name to the engine log ("OnAdLoadedInterstitial", ...) and reports the event of
// the same name through EventManager::Instance() (when there is one). No handler requests a new ad. Events arrive
// from the ads SDK's pump; destroying the component destroys its interstitial and drops its pending events.
//
// The ad-unit id is a setting of the build (settings "ads"."interstitialUnitId", see SetInterstitialUnitId); with
// an empty id every load fails and is reported as a failed load. Main thread only.

#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "platform/json.h"
#include "platform/sdk/ads.h"

class GoogleAds : public engine::Behaviour {
  ENGINE_COMPONENT(GoogleAds, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<GoogleAds>& t);

  // The live instance, or nullptr.
  static GoogleAds* Instance();

  // The ad-unit id used for interstitials made from now on.
  static void SetInterstitialUnitId(std::string adUnitId);
  static const std::string& InterstitialUnitId();
  // Takes "ads"."interstitialUnitId" from the app's settings object; false (and nothing changes, one warning
  // naming the key) when it is missing or not text.
  static bool ApplySettings(platform::JsonView settings);

  // Makes sure an interstitial is loading or loaded: with one loading or loaded, nothing; otherwise destroys the
  // previous interstitial, makes a new one for the ad unit, sets the five handlers and loads it with
  // CreateAdRequest(). A failure of the SDK is dropped (the next request tries again).
  void RequestAndLoadInterstitialAd();
  // Keyword "game", gender male, birthday 2010-01-01, child-directed, extra "color_bg" = "9B30FF".
  static platform::sdk::AdRequest CreateAdRequest();
  // Shows the loaded interstitial and gives true; false (nothing shown) without a loaded one.
  bool ShowInterstitial();

  // The interstitial's event handlers (called from the ads SDK's pump).
  void OnAdLoadedInterstitial();
  void OnAdFailedToLoadInterstitial(const platform::sdk::AdError& error);
  void OnAdOpeningInterstitial();
  void OnAdClosedInterstitial();
  void OnAdLeavingApplicationInterstitial();

  // None until the first request.
  std::unique_ptr<platform::sdk::Interstitial> interstitialAd;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsAdLoaded() const;

  bool loading_ = false;  // a load was started and its outcome has not arrived
  static engine::Ref<GoogleAds> instance_;
};
