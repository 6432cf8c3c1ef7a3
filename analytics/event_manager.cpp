/*
 * Forwards account, ad and push events to the analytics wrappers and applies the ad policy. Awake
 * settles which single instance survives scene changes, Start makes the three helpers and
 * OnDestroy drops them. Before Start the helper pointers are null, so each forwarding method tests
 * its target and an early report is dropped. Most account reports go to firebase and then to the
 * push wrapper, while the ad events go to firebase alone.
 */
#include "analytics/event_manager.h"

#include <optional>

#include "analytics/ad_policy.h"
#include "analytics/bool_text.h"
#include "analytics/google_ads.h"
#include "analytics/push_sign_in_id.h"
#include "analytics/sdk_guard.h"
#include "analytics/sdk_services.h"
#include "analytics/user_facts.h"
#include "levels/game_manager.h"

namespace EventSender {

// Needs no clearing in OnDestroy: the reference yields null once its object is gone, and the next
// instance to wake can claim it.
engine::Ref<EventManager> EventManager::instance_;

void EventManager::Describe(engine::TypeBuilder<EventManager>& t) {
  t.Field("activityTimeInGame", &EventManager::activityTimeInGame);
  t.Field("adDisplayTime", &EventManager::adDisplayTime);
  t.Field("selectedClass", &EventManager::selectedClass);
  t.Field("adpPushDelay", &EventManager::adpPushDelay);
  t.Method("RequestAd", &EventManager::RequestAd);
  t.Method("ShoAd", &EventManager::ShoAd);
  t.Method("StartChabok", &EventManager::StartChabok);
  t.Method("ChabokLogin", &EventManager::ChabokLogin);
}

EventManager* EventManager::Instance() { return instance_.Get(); }

// The first instance to wake claims the slot and is kept across scene loads. A later copy, such as
// one from a scene that is loaded again, destroys its own game object.
void EventManager::Awake() {
  if (!instance_) {
    instance_ = engine::Ref<EventManager>(this);
    DontDestroyOnLoad(&gameObject());
  } else if (instance_.Get() != this) {
    Destroy(&gameObject());
  }
}

void EventManager::Start() {
  // Keeps a duplicate that still gets Start from making helpers of its own, which would register a
  // second referral listener.
  if (instance_.Get() != this) return;
  // The helper receives a reference to this object and so must not outlive it; OnDestroy resets it
  // in time.
  firebase = std::make_unique<FireBaseData>(*this);
  dataAnalysis = std::make_unique<DataAnalysis>();
  chabokManager = std::make_unique<ChabokManager>(world().GetService<analytics::SdkServices>());
}

// Drops the helpers in the reverse order of their making. Resetting chabokManager also takes its
// referral listener off the SDK. On a duplicate the pointers are still null and the resets do
// nothing.
void EventManager::OnDestroy() {
  chabokManager.reset();
  dataAnalysis.reset();
  firebase.reset();
}

// ---- account reports ------------------------------------------------------------------------------------------

void EventManager::AnalyticsConfig() {
  if (firebase) firebase->AnalyticsConfig();
  if (chabokManager) chabokManager->AnalyticsConfig();
}

void EventManager::AnalyticsUserCheck() {
  if (firebase) firebase->AnalyticsUserCheck();
  if (chabokManager) chabokManager->AnalyticsUserCheck();
}

void EventManager::AnalyticsReqOtp() {
  if (firebase) firebase->AnalyticsReqOtp();
  if (chabokManager) chabokManager->AnalyticsReqOtp();
}

void EventManager::AnalyticsCheckConfirm(bool result) {
  // The result becomes "True" or "False" here, so both wrappers get the same text.
  if (firebase) firebase->AnalyticsCheckConfirm(analytics::BoolText(result));
  if (chabokManager) chabokManager->AnalyticsCheckConfirm(analytics::BoolText(result));
}

void EventManager::AnalyticsRegister() {
  if (firebase) firebase->AnalyticsRegister();
  if (chabokManager) chabokManager->AnalyticsRegister();
}

// Reported to firebase only, as the push wrapper has no such report; it learns of the user through
// ChabokLogin.
void EventManager::AnalyticsLogin() {
  if (firebase) firebase->AnalyticsLogin();
}

void EventManager::AnalyticsForget() {
  if (firebase) firebase->AnalyticsForget();
  if (chabokManager) chabokManager->AnalyticsForget();
}

void EventManager::AnalyticsPasswordReq(bool result) {
  if (firebase) firebase->AnalyticsPasswordReq(analytics::BoolText(result));
  if (chabokManager) chabokManager->AnalyticsPasswordReq(analytics::BoolText(result));
}

void EventManager::AnalyticsPasswordCheckConfirm(bool result) {
  if (firebase) firebase->AnalyticsPasswordCheckConfirm(analytics::BoolText(result));
  if (chabokManager) chabokManager->AnalyticsPasswordCheckConfirm(analytics::BoolText(result));
}

void EventManager::AnalyticsPasswordUpdate(bool result) {
  if (firebase) firebase->AnalyticsPasswordUpdate(analytics::BoolText(result));
  if (chabokManager) chabokManager->AnalyticsPasswordUpdate(analytics::BoolText(result));
}

// ---- ad events --------------------------------------------------------------------------------------------------

void EventManager::OnAdLoadedInterstitial() {
  if (firebase) firebase->OnAdLoadedInterstitial();
}
void EventManager::OnAdFailedToLoadInterstitial() {
  if (firebase) firebase->OnAdFailedToLoadInterstitial();
}
void EventManager::OnAdOpeningInterstitial() {
  if (firebase) firebase->OnAdOpeningInterstitial();
}
void EventManager::OnAdClosedInterstitial() {
  if (firebase) firebase->OnAdClosedInterstitial();
}
void EventManager::OnAdLeavingApplicationInterstitial() {
  if (firebase) firebase->OnAdLeavingApplicationInterstitial();
}

// ---- push service -----------------------------------------------------------------------------------------------

void EventManager::StartChabok() {
  // An unlinked adpPushDelay is passed on as null, which GetChabok accepts by skipping StartApp.
  if (chabokManager) chabokManager->GetChabok(adpPushDelay.Get());
}

void EventManager::ChabokLogin() {
  const Data::User::UserData* user = analytics::CurrentUserRecord();
  if (user == nullptr || !chabokManager) return;
  // The sign-in id is built from prefix and phone number. When none can be made, the push user is
  // not signed in.
  if (std::optional<std::string> id = analytics::PushSignInId(user->prefix, user->phoneNumber)) {
    chabokManager->Login(*id);
  }
}

// ---- ads --------------------------------------------------------------------------------------------------------

void EventManager::RequestAd() {
  // Needs a game manager, a selected child and the policy's consent; otherwise it ends silently.
  // The threshold plays no part yet: a Guest with isActiveGuestAd set gets a request whatever
  // activityTimeInGame is.
  GameManager* manager = GameManager::Instance();
  const Data::User::Player* child = analytics::SelectedChildOfCurrentUser();
  if (manager == nullptr || child == nullptr) return;
  if (!analytics::ShouldRequestAd(child->playerState, manager->appConfig)) return;
  if (GoogleAds* ads = GoogleAds::Instance()) {
    // The guard drops a failure of the ad call, so it does not disturb the level start that asked
    // for the ad.
    analytics::GuardSdkCall("RequestAndLoadInterstitialAd", [&] { ads->RequestAndLoadInterstitialAd(); });
  }
}

// Looks up the child and the configuration afresh, since either can have changed after RequestAd.
// Here the threshold counts: for a Customer with the ad active and adsCustomerConfig 10, an
// activityTimeInGame of 10 shows the ad and 9 does not.
void EventManager::ShoAd() {
  GameManager* manager = GameManager::Instance();
  const Data::User::Player* child = analytics::SelectedChildOfCurrentUser();
  if (manager == nullptr || child == nullptr) return;
  if (!analytics::ShouldShowAd(child->playerState, manager->appConfig, activityTimeInGame)) return;
  if (GoogleAds* ads = GoogleAds::Instance()) {
    analytics::GuardSdkCall("ShowInterstitial", [&] { ads->ShowInterstitial(); });
  }
}

// The level's details are ignored; a start only triggers the request for an ad that ShoAd may show
// later.
void EventManager::LevelStart(const std::string& /*levelName*/, int /*Levelindex*/, int /*itemIndex*/,
                              int /*termIndex*/, int /*classIndex*/) {
  RequestAd();
}

}  // namespace EventSender
