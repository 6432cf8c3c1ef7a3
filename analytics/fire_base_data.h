#pragma once
// FireBaseData: the wrapper of the app-analytics and messaging SDK (analytics::SdkServices::analytics()). The
// event dispatcher makes one when it starts and forwards the account and ad reports to it.
//
// Construction starts the SDK's dependency check. When it completes (a later frame's platform pump):
// dependencyStatus = the outcome, and only for "available" the messaging set-up (token and message listeners,
// the notification-permission request) and then the analytics set-up (collection on, sign-up method
// "PhoneNumber", "StoreName" = the game manager's store name, "UserType" = "Member" when the sign-in token is
// stored else "Guest", user id = stored prefix + stored phone number, session time-out 30 minutes). These run
// once and are not updated by a later sign-in. Reports made before the check, or after it failed, still go to
// the SDK.
//
// Every report is one event with text parameters (names in docs/analytics.md). A yes/no result is passed as
// "True" / "False". Each SDK call sits in its own guard: a failure is dropped and the next call runs. Each set-up
// stops at its first failure. A step that needs the game manager or its user record is skipped without them.
//
// A received push token is written to GameManager::Instance()->deviceConfig.fcmToken and sent to the server on
// the host behaviour (analytics/fcm_token_registration.h), for every report; an empty token is ignored. The
// token never goes into an event, a parameter or a log line.
//
// Destroying it (or OnDestroy()) removes its listeners; completions still queued for it are dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/sdk_services.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "platform/sdk/analytics.h"

class FireBaseData {
 public:
  // `mono`: the host behaviour that runs the token's server request. Uses the SDKs of mono's world.
  explicit FireBaseData(engine::Behaviour& mono);
  ~FireBaseData();
  FireBaseData(const FireBaseData&) = delete;
  FireBaseData& operator=(const FireBaseData&) = delete;

  void AnalyticsConfig();                                // "Config"
  void AnalyticsUserCheck();                             // "UserCheck"
  void AnalyticsReqOtp();                                // "RequestOtp"
  void AnalyticsCheckConfirm(std::string_view result);   // "CheckConfirmCode" {"checkConfirmCode_result"}
  // The user property "Sex" = the first child's gender name (skipped without a user or children), then the SDK's
  // sign-up event.
  void AnalyticsRegister();
  void AnalyticsLogin();                                 // the SDK's login event
  void AnalyticsOpenApp();                               // the SDK's app-open event
  void AnalyticsForget();                                // "ClickForget"
  void AnalyticsPasswordReq(std::string_view result);            // "PasswordReq" {"passwordReq_result"}
  void AnalyticsPasswordCheckConfirm(std::string_view result);   // "PasswordCheckConfirm" {..._result}
  void AnalyticsPasswordUpdate(std::string_view result);         // "PasswordPasswordUpdate" {..._result}
  void OnAdLoadedInterstitial();                         // "AdLoadedInterstitial"
  void OnAdFailedToLoadInterstitial();                   // "AdFailedToLoadInterstitial"
  void OnAdOpeningInterstitial();                        // "AdOpeningInterstitial"
  void OnAdClosedInterstitial();                         // "AdClosedInterstitial"
  void OnAdLeavingApplicationInterstitial();             // "AdLeavingApplicationInterstitial"
  // "LevelStart" / "LevelEnd" / "LevelExit" with "CourseName_<event>", "TermName_<event>", "ItemName_<event>",
  // "LevelName_<event>" in this order. Nothing calls them yet.
  void LevelStart(std::string_view className, std::string_view termName, std::string_view itemName,
                  std::string_view levelName);
  void LevelEnd(std::string_view className, std::string_view termName, std::string_view itemName,
                std::string_view levelName);
  void LevelExit(std::string_view className, std::string_view termName, std::string_view itemName,
                 std::string_view levelName);

  // The messaging SDK's token and message reports (called from its pump).
  void OnTokenReceived(const std::string& token);
  // Reads nothing further and does nothing: what the app does with a message is not decided yet.
  void OnMessageReceived(const platform::sdk::PushMessage& message);
  // Removes the token and message listeners (again: nothing).
  void OnDestroy();

  engine::Ref<engine::Behaviour> mono;
  platform::sdk::DependencyStatus dependencyStatus = platform::sdk::DependencyStatus::kUnavailableOther;

 private:
  void OnDependencyCheck(platform::sdk::DependencyStatus status);
  void InitializeFirebaseMessaging();
  void InitializeFirebaseAnalytics();
  void LogEvent(std::string_view name, const platform::sdk::TextPairs& parameters = {});
  void LogLevelEvent(std::string_view event, std::string_view className, std::string_view termName,
                     std::string_view itemName, std::string_view levelName);

  analytics::SdkServices& services_;
  std::uint64_t listenerGeneration_ = 0;
  platform::sdk::ListenerId tokenListener_ = 0;
  platform::sdk::ListenerId messageListener_ = 0;
  // Completions and listeners hold a weak copy: once this object is gone they do nothing.
  std::shared_ptr<FireBaseData*> self_;
};
