#pragma once
// EventSender::EventManager: the persistent event dispatcher. The screens report account results and the ads
// wrapper its ad events through Instance(); each report goes on at once, synchronously, to the analytics wrapper
// (FireBaseData), the push wrapper (ChabokManager) or both. Nothing is queued, retried or stored. It also holds
// the ad policy: RequestAd() when a level is picked, ShoAd() when a level has ended (analytics/ad_policy.h).
//
//   report                                                           analytics  push
//   AnalyticsConfig, AnalyticsUserCheck, AnalyticsReqOtp,
//   AnalyticsRegister, AnalyticsForget                               yes        yes
//   AnalyticsLogin                                                   yes        -
//   AnalyticsCheckConfirm, AnalyticsPasswordReq,
//   AnalyticsPasswordCheckConfirm, AnalyticsPasswordUpdate (bool)    yes        yes   (as "True" / "False")
//   OnAdLoaded/FailedToLoad/Opening/Closed/LeavingApplication-
//   Interstitial                                                     yes        -
// Event names and keys: docs/analytics.md.
//
// Awake: the first live dispatcher becomes Instance() and survives scene loads; a later copy destroys its own
// object (end of frame) and makes no wrappers. Start (the instance): firebase, dataAnalysis, chabokManager are
// made in this order, over the SDKs of the world (analytics::SdkServices). Reports made before Start reach
// nobody. The wrappers end with the component.
//
// Reports that read the game manager's user record (ChabokLogin, RequestAd, ShoAd, the "Sex" property and
// attribute) do nothing, or skip that step, when there is no game manager, no user or no children. No report
// passes a token, a code or a password. Main thread only.

#include <memory>
#include <string>

#include "analytics/adp_push_delay.h"
#include "analytics/chabok_manager.h"
#include "analytics/data_analysis.h"
#include "analytics/fire_base_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace EventSender {

class EventManager : public engine::Behaviour {
  ENGINE_COMPONENT_NAMED(EventManager, engine::Behaviour, "EventSender.EventManager")

 public:
  static void Describe(engine::TypeBuilder<EventManager>& t);

  // The live dispatcher, or nullptr.
  static EventManager* Instance();

  // ---- account reports ----------------------------------------------------------------------------------------
  void AnalyticsConfig();
  void AnalyticsUserCheck();
  void AnalyticsReqOtp();
  void AnalyticsCheckConfirm(bool result);
  void AnalyticsRegister();
  void AnalyticsLogin();
  void AnalyticsForget();
  void AnalyticsPasswordReq(bool result);
  void AnalyticsPasswordCheckConfirm(bool result);
  void AnalyticsPasswordUpdate(bool result);

  // ---- ad events (from GoogleAds) -----------------------------------------------------------------------------
  void OnAdLoadedInterstitial();
  void OnAdFailedToLoadInterstitial();
  void OnAdOpeningInterstitial();
  void OnAdClosedInterstitial();
  void OnAdLeavingApplicationInterstitial();

  // ---- push service ---------------------------------------------------------------------------------------------
  // chabokManager->GetChabok(adpPushDelay) (the start button of an AppStore build).
  void StartChabok();
  // Signs the parent in to the push service under the id made from the user record's prefix and phone number
  // (analytics/push_sign_in_id.h); nothing for an empty prefix or without a user record.
  void ChabokLogin();

  // ---- ads ------------------------------------------------------------------------------------------------------
  // A level was picked: with the selected child's state allowing it, GoogleAds::Instance() makes sure an
  // interstitial is loading or loaded. Nothing without a game manager, a selected child in the list or an ads
  // wrapper; a failure of the ads wrapper is dropped.
  void RequestAd();
  // A level has ended: with the selected child's state, flag and threshold allowing it, shows the loaded
  // interstitial (none loaded: nothing). Same guards as RequestAd.
  void ShoAd();
  // Only RequestAd(). Nothing calls it yet.
  void LevelStart(const std::string& levelName, int Levelindex, int itemIndex, int termIndex, int classIndex);

  std::unique_ptr<FireBaseData> firebase;
  std::unique_ptr<DataAnalysis> dataAnalysis;
  std::unique_ptr<ChabokManager> chabokManager;
  int activityTimeInGame = 0;        // designer value: compared with the ad thresholds
  int adDisplayTime = 0;             // not used
  int selectedClass = 0;             // not used
  engine::Ref<AdpPushDelay> adpPushDelay;  // designer link handed to the push wrapper

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Ref<EventManager> instance_;
};

}  // namespace EventSender
