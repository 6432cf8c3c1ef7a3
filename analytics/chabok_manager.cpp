/*
 * Turns account reports into tracked events on the push SDK and signs the push user in and out.
 * Reports go through Track, which guards the call and fetches the client from services_ each time.
 * The constructor registers a referral listener and the destructor removes it, so the services
 * object, held by reference, must outlive the wrapper.
 */
#include "analytics/chabok_manager.h"

#include <string>

#include "analytics/sdk_guard.h"
#include "analytics/user_facts.h"
#include "engine/log.h"

ChabokManager::ChabokManager(analytics::SdkServices& services) : services_(services) {
  chabokPush = &services_.push();
  isActiveChabok = true;
  // Notes the generation the listener is registered under. The destructor compares it and leaves
  // the listener alone if the services have moved on, since the id belongs to the earlier
  // generation.
  listenerGeneration_ = services_.generation();
  analytics::GuardSdkCall("AddReferralListener", [&] {
    // The callback captures nothing, so it cannot reach a destroyed wrapper. If registration
    // fails, the id stays 0 and the destructor has nothing to remove.
    referralListener_ = chabokPush->AddReferralListener([](const platform::sdk::Referral& referral) {
      engine::Debug::Log(referral.referralId + " referralId");
    });
  });
}

ChabokManager::~ChabokManager() {
  if (referralListener_ == 0 || services_.generation() != listenerGeneration_) return;
  analytics::GuardSdkCall("RemoveListener", [&] { services_.push().RemoveListener(referralListener_); });
}

void ChabokManager::Track(std::string_view event, const platform::sdk::TextPairs& data) {
  analytics::GuardSdkCall("Track", [&] { services_.push().Track(event, data); });
}

void ChabokManager::AnalyticsConfig() { Track("Config"); }

void ChabokManager::AnalyticsUserCheck() {
  Track("UserCheck");
  analytics::GuardSdkCall("SetUserAttributes", [&] {
    if (const Data::User::Player* child = analytics::FirstChildOfCurrentUser()) {
      services_.push().SetUserAttributes({{"Sex", std::string(analytics::GenderName(child->gender))}});
    }
  });
}

void ChabokManager::AnalyticsReqOtp() { Track("Request Otp"); }
void ChabokManager::AnalyticsCheckConfirm(std::string_view result) {
  Track("checkConfirmCode_result", {{"CheckConfirmCode", std::string(result)}});
}
void ChabokManager::AnalyticsRegister() { Track("Register"); }
void ChabokManager::AnalyticsForget() { Track("ClickForget"); }
void ChabokManager::AnalyticsPasswordReq(std::string_view result) {
  Track("PasswordReq", {{"passwordReq_result", std::string(result)}});
}
void ChabokManager::AnalyticsPasswordCheckConfirm(std::string_view result) {
  Track("PasswordCheckConfirm", {{"passwordCheckConfirm_result", std::string(result)}});
}
void ChabokManager::AnalyticsPasswordUpdate(std::string_view result) {
  Track("PasswordPasswordUpdate", {{"passwordPasswordUpdate_result", std::string(result)}});
}

void ChabokManager::Login(std::string_view phoneNumber) {
  // Only Login heeds this flag; the reports and Logout are sent regardless of it.
  if (!isActiveChabok) return;
  analytics::GuardSdkCall("Login", [&] { services_.push().Login(phoneNumber); });
}

void ChabokManager::Logout() {
  analytics::GuardSdkCall("Logout", [&] { services_.push().Logout(); });
}

// Can be called again, as it sets the same flags each time. Refreshing chabokPush does not affect
// the reports, which ask services_ for the client themselves.
void ChabokManager::GetChabok(AdpPushDelay* adpPushDelay) {
  isActiveChabok = true;
  if (adpPushDelay != nullptr) adpPushDelay->StartApp();
  chabokPush = &services_.push();
  isGetChabok = true;
}
