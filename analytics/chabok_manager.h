#pragma once
// ChabokManager: the wrapper of the push-notification and attribution SDK (analytics::SdkServices::push()). The
// event dispatcher makes one when it starts and forwards the account reports to it.
//
// Every report is one tracked event with a data map of texts (names in docs/analytics.md); a yes/no result is
// passed as "True" / "False". Each SDK call sits in its own guard: a failure is dropped and the next call runs.
// AnalyticsUserCheck also sets the user attribute "Sex" from the first child of the game manager's user record,
// and skips it without a user or children.
//
// Construction registers a referral listener that writes "<referral id> referralId" to the engine log. The
// listener is removed when the wrapper is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/adp_push_delay.h"
#include "analytics/sdk_services.h"
#include "platform/sdk/push.h"

class ChabokManager {
 public:
  explicit ChabokManager(analytics::SdkServices& services);
  ~ChabokManager();
  ChabokManager(const ChabokManager&) = delete;
  ChabokManager& operator=(const ChabokManager&) = delete;

  void AnalyticsConfig();                                      // "Config" {}
  void AnalyticsUserCheck();                                   // "UserCheck" {}, then attributes {"Sex"}
  void AnalyticsReqOtp();                                      // "Request Otp" {}
  void AnalyticsCheckConfirm(std::string_view result);         // "checkConfirmCode_result" {"CheckConfirmCode"}
  void AnalyticsRegister();                                    // "Register" {}
  void AnalyticsForget();                                      // "ClickForget" {}
  void AnalyticsPasswordReq(std::string_view result);          // "PasswordReq" {"passwordReq_result"}
  void AnalyticsPasswordCheckConfirm(std::string_view result);  // "PasswordCheckConfirm" {..._result}
  void AnalyticsPasswordUpdate(std::string_view result);       // "PasswordPasswordUpdate" {..._result}

  // While isActiveChabok: signs the push user in under `phoneNumber` (see analytics/push_sign_in_id.h).
  void Login(std::string_view phoneNumber);
  // Signs the push user out. Nothing calls it yet.
  void Logout();
  // Marks the push service started: isActiveChabok = true, adpPushDelay->StartApp() (when given), chabokPush =
  // the SDK again, isGetChabok = true.
  void GetChabok(AdpPushDelay* adpPushDelay);

  bool isActiveChabok = true;
  bool hasDataFromCampaign = false;     // not used
  bool hasDeepLinkDataInvalid = false;  // not used
  std::string invalidData;              // not used
  platform::sdk::PushSdk* chabokPush = nullptr;  // the SDK's shared client (owned by the service)
  bool isGetChabok = false;

 private:
  void Track(std::string_view event, const platform::sdk::TextPairs& data = {});

  analytics::SdkServices& services_;
  std::uint64_t listenerGeneration_ = 0;
  platform::sdk::ListenerId referralListener_ = 0;
};
